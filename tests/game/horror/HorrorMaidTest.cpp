// The horror events and the maid's own brain in the real "Game" scene: while she is within reach
// of the player the scheduler arms nothing and the events' container rests, and a window missed
// that way is not made up for.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/curses/CursesConsoleCommands.h"
#include "game/horror/HorrorActionsManager.h"
#include "game/horror/HorrorConsoleCommands.h"
#include "game/enemies/MaidFixture.h"

namespace {

using engine::GameObject;
using game::HorrorActionsManager;

class HorrorMaidTest : public MaidFixture, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void SetUp() override {
        MaidFixture::SetUp();
        game::registerCursesCommands(console_);
        game::registerHorrorCommands(console_);
        startGame(GetParam());
        game::PlayerManager::GodMode = true; // she strikes while the player stands by her
        horror = find("Horror Actions Manager")->getComponent<HorrorActionsManager>();
        container = find("House/Horror Actions");
        // Three members far from where the player stands, so only the scheduler can wake them.
        members = {find("House/Horror Actions/Doll Toy Area"), find("House/Horror Actions/Music Box Area"),
                   find("House/Horror Actions/Ceremony Area")};
        horror->HorrorActions.assign(members.begin(), members.end());
        horror->start();
    }
    void TearDown() override {
        game::PlayerManager::GodMode = false;
        MaidFixture::TearDown();
    }
    void clockAt(int hours, float minutes, int frames) {
        std::ostringstream line;
        line << "clock set " << hours << " " << minutes;
        run(line.str());
        step(frames);
    }
    int armedCount() const {
        int n = 0;
        for (GameObject* m : members) n += m->activeSelf();
        return n;
    }
    // She idles in the west corridor; the player a few steps from her back, in the hall.
    void byHer() {
        game::PlayerManager::MyPlayerManager->FlashlightOff();
        keepIdling();
        placeMaid({3.0f, 0.0f, 6.75f}, -90.0f);
        standAt({5.5f, 0.0f, 6.75f}, -90.0f);
        step(2);
    }
    // The player far off in the dining room, she back in the corridor and calm again.
    void awayFromHer() {
        standAt({14.0f, 0.0f, 1.0f}, 0.0f);
        placeMaid({3.0f, 0.0f, 6.75f}, -90.0f);
        keepIdling();
        MaidSystem::MaidAttacking = false;
        maid->MaidSensorDetect->PlayerAlert = maid->MaidSensorDetect->InView = false;
        maid->PlayerLocalAlert = false;
        step(2);
    }

    HorrorActionsManager* horror = nullptr;
    GameObject* container = nullptr;
    std::vector<GameObject*> members;
};

TEST_P(HorrorMaidTest, StandingByTheMaidThroughWindowAArmsNothingUntilMinuteForty) {
    clockAt(12, 18.5f, 3);
    ASSERT_TRUE(HorrorActionsManager::HorrorActionsActive);
    byHer();
    ASSERT_LT(maid->PlayerMaidTempDistance, MaidSystem::kProximity);
    // Minute 19 to 23, frame after frame with the player within her reach.
    for (float minute = 19.0f; minute <= 23.0f; minute += 0.25f) {
        clockAt(12, minute, 2);
        ASSERT_LT(maid->PlayerMaidTempDistance, MaidSystem::kProximity) << "at minute " << minute;
        EXPECT_FALSE(HorrorActionsManager::HorrorActionsActive) << "her proximity switches the scheduler off";
        EXPECT_FALSE(container->activeSelf()) << "and rests the events";
        ASSERT_EQ(armedCount(), 0) << "at minute " << minute;
    }
    EXPECT_EQ(horror->HorrorActions.size(), 3u) << "no member used up";
    EXPECT_TRUE(horror->HorrorAction_Activate) << "still waiting to arm";

    awayFromHer();
    EXPECT_GT(maid->PlayerMaidTempDistance, MaidSystem::kProximity);
    EXPECT_TRUE(HorrorActionsManager::HorrorActionsActive) << "back on once she is out of reach";
    EXPECT_TRUE(container->activeSelf());
    clockAt(12, 23.5f, 3);
    EXPECT_EQ(armedCount(), 0) << "window A is over: not made up for";
    clockAt(12, 30.5f, 3);
    clockAt(12, 40.5f, 3);
    EXPECT_EQ(armedCount(), 1) << "minute 40 arms as usual";
    EXPECT_EQ(horror->HorrorActions.size(), 2u);
}

TEST_P(HorrorMaidTest, WithThePlayerOutOfHerReachTheWindowsArmAsUsual) {
    awayFromHer();
    clockAt(12, 20.5f, 10);
    EXPECT_TRUE(HorrorActionsManager::HorrorActionsActive);
    EXPECT_EQ(armedCount(), 1);
    EXPECT_EQ(run("horror")["active"], true);
}

INSTANTIATE_TEST_SUITE_P(Seeds, HorrorMaidTest, ::testing::Values(3u, 12u, 29u));

} // namespace
