/*
 * Runs one night on Hard and compares what the enemy console command answers with the enemies' own
 * state: first held back, then released, then with Kotil beside the player, and last with the
 * clock at three. The steps share that night and build on one another, so their order matters.
 */
#include <gtest/gtest.h>

#include "NightFixture.h"
#include "game/curses/CursesConsoleCommands.h"
#include "game/enemies/EnemyConsoleCommands.h"
#include "game/enemies/KotilSystem.h"

using namespace game;

namespace {

class EnemyCommandsTest : public NightFixture {
protected:
    void SetUp() override {
        NightFixture::SetUp();
        registerEnemyCommands(console_);
        registerCursesCommands(console_);
    }
};

TEST_F(EnemyCommandsTest, EachEnemyAnswersItsStateTimersSpotAndWhetherItHasThePlayer) {
    night("Hard", 3);
    EXPECT_EQ(run("enemy loli")["state"], "asleep") << "behind the starter door";
    EXPECT_EQ(run("enemy queen")["state"], "dormant");
    EXPECT_EQ(run("enemy queen")["hour"], 3);
    release();
    step();
    const engine::Json loli = run("enemy loli");
    // Which state she takes up after release isn't fixed here, so three are accepted and a failure
    // prints the whole answer.
    EXPECT_TRUE(loli["state"] == "idle" || loli["state"] == "crawl" || loli["state"] == "attack") << loli.dump();
    for (const char* key : {"position", "destination", "idleTimer", "idleTime", "seesPlayer", "maidCalled", "animation"})
        EXPECT_TRUE(loli.contains(key)) << key;
    // Kotil brought out onto the player.
    auto& kotil = enemy<KotilSystem>("Enemies/Kotil");
    EXPECT_EQ(run("enemy kotil")["state"], "hidden");
    place(kotil.MyKotilPlace->transform().position());
    step(3);
    // Making the two values equal ends his wait within the next three steps.
    kotil.KotilAttackTime = kotil.KotilAttackTimer;
    step(3);
    const engine::Json k = run("enemy kotil");
    EXPECT_EQ(k["state"], "out");
    EXPECT_EQ(k["spot"], kotil.MyKotilPlace->path());
    EXPECT_EQ(k["playerInside"], true);
    EXPECT_TRUE(k["bodyAnimation"].is_string());
    EXPECT_EQ(run("enemy merged")["state"], "hidden");
    run("clock set 3 0");
    step(3);
    const engine::Json q = run("enemy queen");
    EXPECT_TRUE(q["announced"].get<bool>());
    EXPECT_NE(q["state"], "dormant");
    EXPECT_TRUE(q["scare"].is_string());
    // Both calls must be refused with some text; its wording is left open.
    EXPECT_NE(refused("enemy maid"), "");
    EXPECT_NE(refused("enemy"), "");
}

} // namespace
