/*
 * Runs the game clock frame by frame and checks its rate per difficulty, its text, the turn of the
 * hour, the health drain from six o'clock and the testers' console command. Both fixtures build a
 * bare scene with one ClockSystem, the first with a label to read, the second with a console and
 * no label. Tests write hours and minutes straight into the clock, run 0.02 s frames and read the
 * results back.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/ui/Label.h"
#include "game/curses/CursesConsoleCommands.h"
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
    // The hour turns at 59 minutes, not 60: 59 / 0.15 = 393.3 s. After 392 s the clock holds 58.8,
    // shown as 59; two seconds more pass the turn.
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
    // This frame adds 0.2 * 0.02 = 0.004 minutes, a small lead that lets the 250 frames after the
    // pause end at 59.004, past the turn rather than right on it.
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
    // Ten seconds at 0.1 give about one minute; the second ten would add another if the clock
    // ignored the time scale.
    seconds(10.0);
    const float m = clock.minutes;
    engine::Time::setTimeScale(0.0f);
    seconds(10.0);
    EXPECT_FLOAT_EQ(clock.minutes, m);
}

} // namespace

namespace {

// The testers' `clock` command on the scene's clock.
class ClockConsoleTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Clock"));
        clock = s.createObject("Night Clock")->addComponent<ClockSystem>();
        step();
        game::registerCursesCommands(console);
    }
    std::string run(const char* line) { return console.run(line)->line(); }
    engine::Console console;
    ClockSystem* clock = nullptr;
};

TEST_F(ClockConsoleTest, ReadsAndMovesTheClock) {
    EXPECT_EQ(run("clock"), "ok \"12:00 hours=12 minutes=0.00\"");
    EXPECT_EQ(run("clock set 5 58"), "ok \"5:58 hours=5 minutes=58.00\"");
    EXPECT_EQ(clock->hours, 5);
    EXPECT_FLOAT_EQ(clock->minutes, 58.0f);
    EXPECT_FLOAT_EQ(clock->MyHours, 5.0f) << "published at once for the scheduler";
    EXPECT_EQ(run("clock set 1 7.4"), "ok \"1:07 hours=1 minutes=7.40\"");
    // Hours 13 and 0 and minutes 59 (where the hour turns) and -1 are out of range; the others
    // fail on a word, trailing characters, an unknown verb or a missing number.
    for (const char* bad : {"clock set 13 0", "clock set 0 0", "clock set 5 59", "clock set 5 -1", "clock set five 3",
                            "clock set 5 3x", "clock reset", "clock set 5"}) {
        SCOPED_TRACE(bad);
        // Searching backwards from position 0 can match just at the start, so this is a
        // starts-with test.
        EXPECT_EQ(run(bad).rfind("error ", 0), 0u);
    }
    EXPECT_EQ(clock->hours, 1) << "a refused command changes nothing";
}

} // namespace
