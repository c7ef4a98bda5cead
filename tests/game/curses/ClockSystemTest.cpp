#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/curses/ClockSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "support/GameFixture.h"

using game::ClockSystem;

namespace {

class ClockTest : public GameFixture {
protected:
    ClockSystem& clockIn(const char* mode) {
        game::GameManager::PlayMode = mode;
        auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Clock"));
        engine::GameObject* o = s.createObject("Clock");
        label = o->addComponent<engine::Label>();
        auto* c = o->addComponent<ClockSystem>();
        c->ClockText = label;
        return *c;
    }
    // Runs whole seconds of 0.02 s frames.
    void seconds(double s) { step(static_cast<int>(s / 0.02 + 0.5)); }
    engine::Label* label = nullptr;
};

TEST(ClockRate, FollowsTheDifficulty) {
    EXPECT_FLOAT_EQ(ClockSystem::Rate("Easy"), 0.075f);
    EXPECT_FLOAT_EQ(ClockSystem::Rate("Normal"), 0.1f);
    EXPECT_FLOAT_EQ(ClockSystem::Rate("Hard"), 0.15f);
    EXPECT_FLOAT_EQ(ClockSystem::Rate("Deadly"), 0.2f);
    EXPECT_FLOAT_EQ(ClockSystem::Rate(""), 0.1f);
    EXPECT_EQ(ClockSystem::Text(12, 0.0f), "12:00");
    EXPECT_EQ(ClockSystem::Text(1, 7.4f), "01:07");
}

TEST_F(ClockTest, OnHardTwelveTurnsToOneAfterAboutThreeHundredNinetyThreeSeconds) {
    ClockSystem& clock = clockIn("Hard");
    seconds(392.0);
    EXPECT_EQ(clock.hours, 12);
    EXPECT_EQ(label->text(), "12:59") << "rounded minutes show 59 just before the hour";
    seconds(2.0);
    EXPECT_EQ(clock.hours, 1) << "the hour after 12 is 1";
    EXPECT_FLOAT_EQ(clock.MyHours, 1.0f);
}

TEST_F(ClockTest, TheDrainStartsAtSixAndTheWatchStopsTheClock) {
    ClockSystem& clock = clockIn("Deadly");
    step(); // start sets 12:00
    clock.hours = 5;
    clock.minutes = 58.0f;
    step();
    game::PlayerManager::PlayerHealth = 100.0f;
    clock.ClockActive = false; // the Watch spell
    seconds(61.0);
    EXPECT_EQ(clock.hours, 5);
    EXPECT_FLOAT_EQ(game::PlayerManager::PlayerHealth, 100.0f);
    clock.ClockActive = true;
    seconds(5.0); // 1 game minute at 0.2 per second: 6:00
    EXPECT_EQ(clock.hours, 6);
    const float before = game::PlayerManager::PlayerHealth;
    seconds(10.0);
    EXPECT_NEAR(before - game::PlayerManager::PlayerHealth, 10.0f, 0.05f) << "one point a second";
}

TEST_F(ClockTest, AScaleOfZeroHoldsTheClock) {
    ClockSystem& clock = clockIn("Normal");
    seconds(10.0);
    const float m = clock.minutes;
    engine::Time::setTimeScale(0.0f);
    seconds(10.0);
    EXPECT_FLOAT_EQ(clock.minutes, m);
}

} // namespace
