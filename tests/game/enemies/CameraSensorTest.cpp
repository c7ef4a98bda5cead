#include "enemies/EnemiesFixture.h"

#include "engine/core/Mathf.h"
#include "game/enemies/LoliCameraSensor.h"
#include "game/enemies/MaidCameraSensor.h"
#include "game/enemies/TheQueenOfCursesGhostCameraSensor.h"
#include "game/player/PlayerActionSystem.h"
#include "game/player/PlayerManager.h"

using game::EnemyCameraSensor;
using game::PlayerActionSystem;
using game::PlayerManager;

namespace {

// tests/fixtures/scenes/EnemySenses.json: the maid's and the girl ghost's eyes look down +Z at
// the player 6 m away through a trigger (the veil); a screen that blocks the view can be put up
// between them; the Queen's ghost's eyes look the other way and have no player set.
class CameraSensorTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        loadFixture("EnemySenses");
        // The lantern is on when a game starts; here it is off, and nobody aims at the maid.
        PlayerManager::FlashlightActive = false;
        PlayerActionSystem::MaidCameraSensor = false;
    }
    EnemyCameraSensor& maid() { return component<game::MaidCameraSensor>("Maid Eyes"); }
    EnemyCameraSensor& loli() { return component<game::LoliCameraSensor>("Loli Eyes"); }
    EnemyCameraSensor& queen() { return component<game::TheQueenOfCursesGhostCameraSensor>("Queen Eyes"); }
    void turn(const std::string& eyes, float yaw) { find(eyes)->transform().setRotation(engine::mathf::euler(0, yaw, 0)); }
    void screen(bool up) { find("Screen")->setActive(up); }
};

TEST_F(CameraSensorTest, SeesThePlayerInItsConeThroughTriggersButNotThroughWalls) {
    step();
    EXPECT_TRUE(maid().InView) << "the veil between them is a trigger, which the sight ray ignores";
    EXPECT_TRUE(maid().PlayerAlert);
    EXPECT_TRUE(loli().PlayerAlert) << "2 m to the side: within its 90 degree cone";
    EXPECT_EQ(maid().CoolDownTimer, 0.0f);

    screen(true);
    step();
    EXPECT_FALSE(maid().InView);
    EXPECT_TRUE(maid().PlayerAlert) << "the alert outlives the sighting";
}

TEST_F(CameraSensorTest, TheAlertLastsTwoSecondsAfterTheLastSighting) {
    step();
    ASSERT_TRUE(maid().PlayerAlert);
    screen(true);
    step(99); // 1.98 s without a sighting
    EXPECT_TRUE(maid().PlayerAlert);
    EXPECT_NEAR(maid().CoolDownTimer, 1.98f, 1e-3f);
    step(2); // 2.02 s (2.00 may land a rounding error short of the cool-down)
    EXPECT_FALSE(maid().PlayerAlert);
    EXPECT_LT(maid().CoolDownTimer, 0.03f) << "the timer starts over";
    screen(false);
    step();
    EXPECT_TRUE(maid().PlayerAlert) << "seen again at once";
}

TEST_F(CameraSensorTest, LeavingTheConeKeepsTheLastAnswer) {
    step();
    ASSERT_TRUE(maid().InView);
    turn("Maid Eyes", 90); // the player is now 90 degrees off her gaze: outside the 45 degree half-cone
    screen(true);          // and would be hidden anyway
    step(200);
    EXPECT_TRUE(maid().InView) << "outside the cone nothing is tested";
    EXPECT_TRUE(maid().PlayerAlert) << "so the alert stays on";

    turn("Maid Eyes", 40); // back inside the cone: the test fails on the screen
    step();
    EXPECT_FALSE(maid().InView);
    step(99);
    EXPECT_TRUE(maid().PlayerAlert);
    step(2);
    EXPECT_FALSE(maid().PlayerAlert) << "2 s after the test inside the cone failed";
}

TEST_F(CameraSensorTest, TheLanternWithTheAimAtTheMaidAlertsEverySensor) {
    screen(true);
    step(); // the last test inside the cone fails on the screen
    turn("Maid Eyes", 180);
    turn("Loli Eyes", 180);
    step(150);
    ASSERT_FALSE(maid().PlayerAlert);
    ASSERT_FALSE(loli().PlayerAlert);
    ASSERT_FALSE(queen().PlayerAlert);

    struct Case {
        bool lantern, aim, alerted;
    };
    for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, true}}) {
        SCOPED_TRACE(std::to_string(c.lantern) + " " + std::to_string(c.aim));
        PlayerManager::FlashlightActive = c.lantern;
        PlayerActionSystem::MaidCameraSensor = c.aim;
        step();
        for (EnemyCameraSensor* s : {&maid(), &loli(), &queen()}) {
            EXPECT_EQ(s->PlayerAlert, c.alerted) << s->gameObject().name();
            EXPECT_FALSE(s->InView) << s->gameObject().name();
        }
    }
    PlayerManager::FlashlightActive = false;
    step(99);
    EXPECT_TRUE(queen().PlayerAlert);
    step(2);
    EXPECT_FALSE(queen().PlayerAlert) << "the flashlight rule's alert also lasts 2 s";
}

TEST_F(CameraSensorTest, WithoutAPlayerSetOnlyTheFlashlightRuleAlerts) {
    turn("Queen Eyes", 0); // looking straight at where the player stands
    step(10);
    EXPECT_FALSE(queen().InView);
    EXPECT_FALSE(queen().PlayerAlert);
    maid().MyPlayer = nullptr;
    maid().InView = false;
    step(150);
    EXPECT_FALSE(maid().PlayerAlert);
}

TEST_F(CameraSensorTest, AHiddenPlayerIsNotSeen) {
    step();
    ASSERT_TRUE(maid().InView);
    find("Player")->setActive(false); // hiding deactivates the player's body
    step();
    EXPECT_FALSE(maid().InView) << "an inactive collider answers no ray";
}

} // namespace
