// The `horror` console command: what a tester reads of the events, and the developer's arm.
#include <gtest/gtest.h>

#include <string>

#include "game/horror/HorrorFixture.h"

namespace {

using engine::Json;

// Runs the `horror` command as a tester types it and checks the JSON report or the refusal that
// comes back. The player is first moved out of the events' areas, so an armed event stays asleep
// and its state changes through the console alone. `clock set` picks the moment from which the
// next arm window is worked out, and `horror arm` shifts an event from the pending list to the
// armed one.
class HorrorConsoleTest : public HorrorFixture {
protected:
    void SetUp() override {
        HorrorFixture::SetUp();
        loadGame(2);
        leave();
        step(3);
    }
};

TEST_F(HorrorConsoleTest, TheReportListsEveryEventPendingAndTheNextArmWindow) {
    run("clock set 12 5");
    const Json r = run("horror");
    EXPECT_EQ(r["active"], true);
    EXPECT_EQ(r["pending"].size(), 11u);
    EXPECT_TRUE(r["armed"].empty());
    EXPECT_TRUE(r["done"].empty());
    EXPECT_EQ(r["next"]["at"], "12:20");
    // At 0.1 game minutes a second, the way from 12:05 to 12:20 takes 150 real seconds.
    EXPECT_NEAR(r["next"]["inSeconds"].get<double>(), 15.0 / 0.1, 0.5) << "15 game minutes on \"Normal\"";
    EXPECT_EQ(r["next"]["ready"], true);
    EXPECT_TRUE(r["next"]["member"].is_string());
    for (const Json& e : r["events"]) {
        EXPECT_EQ(e["state"], "pending") << e.dump();
        EXPECT_TRUE(e["area"].get<std::string>().starts_with("House/Horror Actions/")) << e.dump();
    }
    // Minute 45 lies past both windows of the hour (20 and 40), so the next one is minute 20 of
    // the following hour, and 12 wraps to 1.
    run("clock set 12 45");
    EXPECT_EQ(run("horror")["next"]["at"], "1:20") << "an in-game hour has 59 minutes";
    run("clock set 12 30");
    EXPECT_EQ(run("horror")["next"]["at"], "12:40");
}

TEST_F(HorrorConsoleTest, ArmMovesAnEventFromPendingToArmedOnceAndRefusesWhatItCannotArm) {
    const Json r = run("horror arm \"Music Box\"");
    EXPECT_EQ(r["armed"], Json::array({"Music Box"}));
    EXPECT_EQ(r["pending"].size(), 10u);
    EXPECT_EQ(manager()->HorrorActions.size(), 10u) << "the scheduler will not draw it again";
    EXPECT_TRUE(areaObject("Music Box")->activeSelf());
    EXPECT_EQ(refused("horror arm \"Music Box\""), "'Music Box' is already armed");
    EXPECT_EQ(refused("horror arm \"Music Box Area\""), "'Music Box Area' is already armed");
    EXPECT_EQ(refused("horror arm Nobody"), "no horror event named 'Nobody' (see `horror`)");
    EXPECT_EQ(refused("horror arm"), "usage: horror [arm NAME]");
    EXPECT_EQ(refused("horror what"), "usage: horror [arm NAME]");
    // The refused calls above must have added nothing: the two armed are the Music Box and this
    // one.
    run("horror arm \"Ceiling Zombie Area\"");
    EXPECT_EQ(run("horror")["armed"].size(), 2u) << "an area's own name arms it too";
}

TEST_F(HorrorConsoleTest, ASceneWithoutHorrorEventsSaysSo) {
    load("Menu");
    step(2);
    EXPECT_EQ(refused("horror"), "no horror events in this scene");
}

} // namespace
