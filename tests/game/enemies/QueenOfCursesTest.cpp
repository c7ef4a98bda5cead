/*
 * Checks in the real scene when the Queen of Curses wakes, how she scares, drains and moves, and
 * what hides the player from her. Each test calls dusk() first, because it fills the queen and
 * clock pointers the other helpers use; wake() then turns the clock to her hour and putGhost()
 * poses her ghost. Two signals matter throughout: the alert of her eyes, read by sees(), and the
 * alarm, which goes with the drain and also covers a close player she does not see. Losses are
 * summed by drainSeconds(), which refills the health each frame so that nobody dies.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NightFixture.h"
#include "engine/core/Mathf.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/curses/ClockSystem.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/curses/VoodooCurseBreakerSystem.h"
#include "game/curses/VoodooWhisperCurseSystem.h"
#include "game/enemies/TheQueenOfCursesGhostCameraSensor.h"
#include "game/enemies/TheQueenOfCursesSystem.h"
#include "game/interactables/Bed_Interaction.h"

using namespace game;
using engine::Vec3;

namespace {

// The Queen of Curses in the real house: she is there from the start, and the night clock is set
// to the hour a test needs.
class QueenTest : public NightFixture {
protected:
    // Must run before any other helper here. It never calls release(); the huge starter time keeps
    // the starter door from opening by itself during a test.
    void dusk(const std::string& mode, std::uint32_t seed) {
        night(mode, seed);
        queen = &enemy<TheQueenOfCursesSystem>("Enemies/The Queen of Curses");
        clock = &enemy<ClockSystem>("Night Clock");
        // The other enemies stay behind the starter door: only she acts.
        manager->StarterTimerRandom = 1e9f;
    }
    void setHour(int hour, float minutes = 0.0f) {
        clock->hours = hour;
        clock->minutes = minutes;
        step(2); // the clock publishes its hour, then she reads it
    }
    // Takes the hour from the queen herself, so it works on every difficulty. Calling it again
    // after setHour(12) wakes her a second time. A failed ASSERT leaves only this helper, not the
    // test that called it.
    void wake() {
        setHour(queen->TheQueenOfCursesActivateTime);
        ASSERT_TRUE(queen->TheQueenOfCursesActive);
    }
    engine::GameObject& ghost() { return *queen->TheQueenOfCurses_Ghost.get(); }
    engine::NavMeshAgent& agent() { return *queen->TheQueenOfCurses_Ghost_NavMeshAgent.get(); }
    // The ghost put on the mesh at `floor`, facing `facing`, standing still for a long while.
    void putGhost(const Vec3& floor, const Vec3& facing) {
        // warp() sets the agent down directly instead of letting it walk there, and answers false
        // when it cannot be placed on the mesh.
        ASSERT_TRUE(agent().warp(floor));
        ghost().transform().setForward(facing);
        // Idle with a fresh timer and an end of 1e6 seconds: she draws no destination of her own
        // while a test measures her. A test that wants her to move shortens IdleTimerEnd
        // afterwards.
        queen->TheQueenOfCurses_Ghost_Idle = true;
        queen->TheQueenOfCurses_Ghost_Move = false;
        queen->TheQueenOfCurses_Ghost_IdleTimer = 0.0f;
        queen->TheQueenOfCurses_Ghost_IdleTimerEnd = 1e6f;
    }
    // What her eyes report, not whether she harms the player: the alert can hold while the alarm
    // is off, as under the whisper curse, and the alarm can be on without it, as behind her back.
    bool sees() const { return queen->TheQueenOfCursesGhostSensorDetect->PlayerAlert; }
    TheQueenOfCursesSystem* queen = nullptr;
    ClockSystem* clock = nullptr;
};

// What one difficulty should give her: the clock hour she wakes at, the health she drains per
// second, and the distance within which her next destination is the player.
struct Hour {
    const char* mode;
    int hour;
    float power;
    float alarmDistance;
};

class QueenHourTest : public QueenTest, public ::testing::WithParamInterface<Hour> {};

TEST_P(QueenHourTest, SheWakesWhenTheClockFirstShowsHerHourAndIsAnnounced) {
    const Hour& h = GetParam();
    for (std::uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        dusk(h.mode, seed);
        EXPECT_EQ(queen->TheQueenOfCursesActivateTime, h.hour);
        EXPECT_FLOAT_EQ(queen->TheQueenOfCurses_Ghost_Power, h.power);
        EXPECT_FLOAT_EQ(queen->TheQueenOfCurses_Ghost_PlayerAlarmDistance, h.alarmDistance);
        // Twelve, and every hour before hers: dormant, nothing of her to see.
        for (int hour : {12, 1, h.hour - 1}) {
            // With Deadly's hour 2 the list is 12, 1, 1. The guard would only matter for an hour
            // of 1, where the hour before would be 0, which is not on the clock.
            if (hour < 1) continue;
            // Two minutes short of the next hour. The last pass leaves the clock just before her
            // own hour, so the loop below has only a short wait.
            setHour(hour, 58.0f);
            EXPECT_FALSE(queen->TheQueenOfCursesActive) << hour;
            EXPECT_FALSE(ghost().activeSelf());
            EXPECT_FALSE(queen->TheQueenOfCursesActiveSound_LightEffect->activeSelf());
        }
        // The clock turns to her hour by itself; she wakes within a frame of it.
        int frames = 0;
        // The clock now runs on its own; 5000 frames of 0.02 s cap the wait at 100 seconds.
        while (clock->hours != h.hour && frames < 5000) {
            step();
            ++frames;
            if (clock->hours != h.hour) {
                ASSERT_FALSE(queen->TheQueenOfCursesActivation) << "awake before her hour";
            }
        }
        // The hour may turn after she has already read the clock in that frame, so she gets one
        // more to react.
        step();
        EXPECT_TRUE(queen->TheQueenOfCursesActive);
        EXPECT_TRUE(queen->TheQueenOfCursesActivation);
        EXPECT_TRUE(ghost().activeSelf());
        EXPECT_TRUE(queen->TheQueenOfCurses_AllHorrorActions->activeSelf());
        EXPECT_TRUE(queen->TheQueenOfCursesActiveSound->IsPlaying());
        EXPECT_TRUE(queen->TheQueenOfCursesActiveSound_LightEffect->activeSelf());
        // Despite its name, the flag is true while the announcement plays and false once it is
        // over, as the end of this test checks.
        EXPECT_TRUE(TheQueenOfCursesSystem::TheQueenOfCursesActiveSoundFinish);
        // The light goes out with the announcement's last sound.
        frames = 0;
        while (queen->TheQueenOfCursesActiveSound->IsPlaying() && frames < 1000) {
            step();
            ++frames;
        }
        // One more frame for her to notice that the sound has stopped and switch the light off.
        step();
        EXPECT_GT(frames, 100) << "a sound of some seconds";
        EXPECT_FALSE(queen->TheQueenOfCursesActiveSound_LightEffect->activeSelf());
        EXPECT_FALSE(TheQueenOfCursesSystem::TheQueenOfCursesActiveSoundFinish);
    }
}

// Each row is mode, hour, power and alarm distance. Harder modes wake her earlier and make her
// stronger: Easy is 5 o'clock, 3 health a second and 6 units, Deadly 2 o'clock, 6 and 12.
INSTANTIATE_TEST_SUITE_P(Difficulties, QueenHourTest,
                         ::testing::Values(Hour{"Easy", 5, 3, 6}, Hour{"Normal", 4, 4, 8}, Hour{"Hard", 3, 5, 10},
                                           Hour{"Deadly", 2, 6, 12}, Hour{"", 4, 4, 14}),
                         [](const auto& info) { return std::string(*info.param.mode ? info.param.mode : "NoMode"); });

TEST_F(QueenTest, TheFirstActiveFrameFlashesAScareThenTheDrawsComeTenToThirtySecondsApart) {
    dusk("Normal", 4);
    const auto& scares = queen->TheQueenOfCurses_HorrorActions;
    ASSERT_EQ(scares.size(), 3u);
    auto shown = [&] {
        int n = 0;
        for (const auto& s : scares) n += s->activeSelf() ? 1 : 0;
        return n;
    };
    const float firstGap = queen->TheQueenOfCurses_HorrorActions_Timer_End;
    EXPECT_GE(firstGap, 10.0f);
    EXPECT_LE(firstGap, 30.0f);
    wake();
    // Her first frame showed the first scare and the panel; the next hides them (the show lasted 0 s).
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(queen->TheQueenOfCursesGateViewPanel->activeSelf());
    // Dormant again at twelve: her timers wait.
    const float waited = queen->TheQueenOfCurses_HorrorActions_Timer;
    // Twelve counts as before her hour, so she goes dormant. The five seconds that follow must not
    // add anything to the scare timer.
    setHour(12);
    seconds(5.0);
    EXPECT_FLOAT_EQ(queen->TheQueenOfCurses_HorrorActions_Timer, waited);
    wake();
    // The draw: one scare, the panel, and the view fading in at one unit of alpha a second.
    while (queen->TheQueenOfCurses_HorrorActions_Timer + 0.03f < queen->TheQueenOfCurses_HorrorActions_Timer_End) step();
    // The loop stops with at most 0.03 s left, and two frames add 0.04 s, so the draw has surely
    // happened by now.
    step(2);
    const float length = queen->TheQueenOfCurses_HorrorActions_Show_Timer_End;
    EXPECT_GE(length, 4.0f);
    EXPECT_LE(length, 6.0f);
    EXPECT_EQ(shown(), 1);
    EXPECT_TRUE(queen->TheQueenOfCursesGateViewPanel->activeSelf());
    EXPECT_GE(queen->TheQueenOfCurses_HorrorActions_Timer_End, 10.0f);
    EXPECT_LE(queen->TheQueenOfCurses_HorrorActions_Timer_End, 30.0f);
    const float a0 = queen->TheQueenOfCursesGateView->Color.a;
    seconds(0.5);
    EXPECT_NEAR(queen->TheQueenOfCursesGateView->Color.a - a0, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(queen->TheQueenOfCursesGateView_Color.a, queen->TheQueenOfCursesGateView->Color.a);
    // Half a second of the show has already passed, so waiting its full length again runs safely
    // past its end.
    seconds(length);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(queen->TheQueenOfCursesGateViewPanel->activeSelf());
    const float a1 = queen->TheQueenOfCursesGateView->Color.a;
    seconds(0.5);
    EXPECT_NEAR(a1 - queen->TheQueenOfCursesGateView->Color.a, 0.5f, 0.03f) << "fading out between shows";
}

TEST_F(QueenTest, ThePlayerBehindHerBackWithinThreeUnitsIsFeltAndDrained) {
    for (std::uint32_t seed : {6u, 7u}) {
        SCOPED_TRACE(seed);
        dusk("Deadly", seed);
        wake();
        place({7.6f, 0.0f, 2.0f});
        // Even counting the 1.15 units of height that place() adds, the gap is sqrt(2.5² + 1.15²),
        // about 2.75, still under three. She looks away, so the alarm can only come from
        // closeness.
        putGhost({7.6f, 0.0f, 4.5f}, {0.0f, 0.0f, 1.0f}); // 2.5 units away, looking the other way
        step(3);
        EXPECT_FALSE(sees());
        EXPECT_TRUE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
        EXPECT_TRUE(queen->TheQueenOfCurses_Ghost_Audio->enabled());
        // Deadly's power is 6 a second, so 12 health in two seconds. One frame is worth 0.12,
        // which the tolerance of 0.2 covers.
        EXPECT_NEAR(drainSeconds(2.0), 6.0f * 2.0f, 0.2f);
        // Set by her draining alone: the health was refilled each frame, so the player has not
        // died.
        EXPECT_TRUE(PlayerManager::QueenOfCursesKilled);
        // A step back to 3.5 units: no longer felt.
        place({7.6f, 0.0f, 1.0f});
        step(2);
        EXPECT_FALSE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
        EXPECT_FALSE(queen->TheQueenOfCurses_Ghost_Audio->enabled());
        EXPECT_FLOAT_EQ(drainSeconds(1.0), 0.0f);
    }
}

TEST_F(QueenTest, SheDrainsWhileSheSeesThePlayerFarOffAndTwoSecondsAfter) {
    dusk("Hard", 3);
    wake();
    // Across the hall, face to face.
    putGhost({7.6f, 0.0f, 0.8f}, {0.0f, 0.0f, 1.0f});
    // About 6.1 units apart, twice the distance at which she feels a player unseen, so this drain
    // depends on her eyes.
    place({7.9f, 0.0f, 6.9f});
    step(3);
    ASSERT_TRUE(sees());
    EXPECT_TRUE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
    EXPECT_NEAR(drainSeconds(1.0), 5.0f, 0.15f);
    // Behind the hall's back wall, still before her eyes but out of their sight: two seconds more,
    // then nothing.
    place({8.4f, 0.0f, 9.0f});
    step();
    // Three seconds are measured but only the first two should cost health: 5 a second for 2
    // seconds is 10. Any drain beyond her eyes' two seconds of memory would push the sum over.
    const float after = drainSeconds(3.0);
    EXPECT_NEAR(after, 5.0f * 2.0f, 0.3f);
    EXPECT_FALSE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
}

TEST_F(QueenTest, TheWhisperCurseHidesThePlayerStandingRightByHer) {
    dusk("Deadly", 9);
    wake();
    auto& whisper = enemy<VoodooWhisperCurseSystem>(
        "Player/PlayerJoystick/PlayerTools_Joystick/PlayerTools/Voodoo Whisper Curse Tool");
    const Vec3 floor{7.6f, 0.0f, 3.0f};
    place(floor);
    step(3);
    // Set down as the book's page sets it down: at the player's feet, the player inside it.
    whisper.VoodooWhisperCurseStart();
    // The curse's start operation comes first, then its object is shown. Active needs the player
    // inside the volume, which the frames below let it find out.
    whisper.gameObject().setActive(true);
    step(3);
    ASSERT_TRUE(whisper.Active);
    putGhost(floor + Vec3(0.0f, 0.0f, 1.5f), {0.0f, 0.0f, -1.0f}); // face to face, 1.5 units away
    step(3);
    EXPECT_TRUE(sees()) << "her eyes see the player; the curse keeps the alarm off";
    EXPECT_FALSE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
    EXPECT_FLOAT_EQ(drainSeconds(3.0), 0.0f);
    EXPECT_FALSE(PlayerManager::QueenOfCursesKilled);
    // Her next destination is never the player while the curse hides the player.
    const Vec3 body = PlayerManager::MyPlayer->transform().position();
    // At 1.5 units the player is well within Deadly's alarm distance of 12, so without the curse
    // each reset would pick the player. Resets draw at random, hence the repeats.
    for (int n = 0; n < 20; ++n) {
        queen->TheQueenOfCurses_Ghost_Reset();
        EXPECT_GT(engine::mathf::distance(queen->TheQueenOfCurses_Ghost_NavMeshAgentDestination, body), 1e-3f);
    }
    // Out of the volume: felt at once.
    place(floor + Vec3(0.0f, 0.0f, -2.2f));
    // Now 1.5 + 2.2 = 3.7 units away, too far to be felt by closeness; she faces the player, so
    // the alarm comes back through her eyes.
    step(3);
    EXPECT_FALSE(whisper.Active);
    EXPECT_TRUE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
}

TEST_F(QueenTest, HerNextDestinationIsThePlayerWithinTheAlarmDistanceElseARandomPoint) {
    dusk("Normal", 11); // alarm distance 8
    wake();
    place({7.6f, 0.0f, 1.0f});
    step(2);
    const Vec3 body = PlayerManager::MyPlayer->transform().position();
    putGhost({7.6f, 0.0f, 7.0f}, {0.0f, 0.0f, 1.0f}); // 6 units
    step();
    // Six units is inside Normal's 8, so the destination must be the player on every reset, while
    // speed and standing time are drawn anew and must stay in their ranges.
    for (int n = 0; n < 10; ++n) {
        queen->TheQueenOfCurses_Ghost_Reset();
        EXPECT_LT(engine::mathf::distance(queen->TheQueenOfCurses_Ghost_NavMeshAgentDestination, body), 1e-3f);
        EXPECT_GE(queen->TheQueenOfCurses_Ghost_MoveSpeed, 5.0f);
        EXPECT_LE(queen->TheQueenOfCurses_Ghost_MoveSpeed, 15.0f);
        EXPECT_GE(queen->TheQueenOfCurses_Ghost_IdleTimerEnd, 5.0f);
        EXPECT_LE(queen->TheQueenOfCurses_Ghost_IdleTimerEnd, 30.0f);
    }
    putGhost({13.5f, 0.0f, 11.0f}, {0.0f, 0.0f, 1.0f}); // in the kitchen, 11.7 units
    step();
    for (int n = 0; n < 10; ++n) {
        queen->TheQueenOfCurses_Ghost_Reset();
        // The random point itself is not fixed; it only has to differ from the player's position.
        EXPECT_GT(engine::mathf::distance(queen->TheQueenOfCurses_Ghost_NavMeshAgentDestination, body), 1e-3f);
    }
}

TEST_F(QueenTest, SheStandsThenGlidesToHerDestinationAtHerSpeed) {
    dusk("Easy", 13);
    wake();
    place({1.5f, 3.0f, 1.5f}); // upstairs, in the master bedroom: far from her path
    putGhost({7.6f, 0.0f, 1.2f}, {0.0f, 0.0f, 1.0f});
    // Replaces the endless stand from putGhost(). The two frames below use 0.04 s of it, so she is
    // still standing; the 0.6 s after them take her past the end.
    queen->TheQueenOfCurses_Ghost_IdleTimerEnd = 0.5f;
    step(2);
    EXPECT_FLOAT_EQ(agent().Speed, 0.0f);
    const Vec3 start = ghost().transform().position();
    seconds(0.6);
    ASSERT_TRUE(queen->TheQueenOfCurses_Ghost_Move);
    const float speed = queen->TheQueenOfCurses_Ghost_MoveSpeed;
    // Her agent's speed follows her state: zero while she stands, the drawn move speed while she
    // glides.
    EXPECT_FLOAT_EQ(agent().Speed, speed);
    seconds(2.0);
    const float moved = engine::mathf::distance(start, ghost().transform().position());
    EXPECT_GT(moved, 1.0f) << "she glides";
    // She arrives within three units and stands again.
    for (int i = 0; i < 3000 && queen->TheQueenOfCurses_Ghost_Move; ++i) step();
    // The loop above allows 3000 frames, one minute, for her to arrive.
    EXPECT_TRUE(queen->TheQueenOfCurses_Ghost_Idle);
}

TEST_F(QueenTest, AHiddenPlayerNearHerIsStillFeltAndNoShieldStopsHer) {
    dusk("Normal", 15);
    wake();
    const auto beds = engine::SceneManager::activeScene()->findObjectsOfType<Bed_Interaction>(true);
    ASSERT_FALSE(beds.empty());
    Bed_Interaction& b = *beds.front();
    engine::Transform& rig = b.CinematicCamera->transform().parent()->gameObject().transform();
    const Vec3 top = b.transform().transformPoint({0.0f, 0.5f, 0.3f});
    stand(rig.position() + rig.forward() * 0.8f, top);
    lookAway();
    lookAt(top);
    ASSERT_EQ(refused("hide"), "");
    seconds(1.5);
    ASSERT_TRUE(b.PlayerInside);
    // Hiding switches the player object off, but its transform still gives the position that the
    // distances below are measured from.
    ASSERT_FALSE(PlayerManager::MyPlayer->activeInHierarchy());
    const Vec3 body = PlayerManager::MyPlayer->transform().position();
    // The body lies on the bed, so the search for a mesh point starts one unit lower and reaches
    // 2.5 units. The point found must still be within three units of the body, or she would not
    // feel the player.
    const auto near = engine::NavMesh::samplePosition(body + Vec3(0.0f, -1.0f, 0.0f), 2.5f);
    ASSERT_TRUE(near);
    ASSERT_LE(engine::mathf::distance(*near, body), 3.0f);
    putGhost(*near, {1.0f, 0.0f, 0.0f});
    // The flags are set directly, without casting the spells. Were either of them to stop her, the
    // alarm and the drain of 4 a second would fail below.
    CrossShieldSpellSystem::CrossShieldSpellActive = true;
    JohnWakeUpSystem::JohnWakeUpActive = true;
    step(2);
    EXPECT_TRUE(queen->TheQueenOfCurses_Ghost_PlayerAlarm);
    EXPECT_NEAR(drainSeconds(1.0), 4.0f, 0.1f);
}

TEST_F(QueenTest, OnceTheCurseBreakerWokeForHerGhostHerExtraObjectShows) {
    dusk("Hard", 17);
    wake();
    auto& breaker = enemy<VoodooCurseBreakerSystem>(
        "Player/PlayerJoystick/PlayerTools_Joystick/PlayerTools/Voodoo Curse Breaker Tool");
    EXPECT_EQ(breaker.TheQueenOfCurses_Ghost.get(), &ghost());
    place({2.5f, 0.0f, 2.5f});
    step(2);
    breaker.VoodooCurseBreakerStart();
    breaker.gameObject().setActive(true);
    step(2);
    EXPECT_FALSE(queen->TheQueenOfCurses_GhostShow->activeSelf());
    const Vec3 doll = breaker.transform().position();
    // At 5.5 units from the doll her ghost does not set the breaker off; at the second spot,
    // sqrt(2.5² + 0.5²) or about 2.55 units away, it does. Her extra object follows the breaker's
    // Active.
    putGhost(doll + Vec3(5.5f, 0.0f, 0.0f), {1.0f, 0.0f, 0.0f});
    step(2);
    EXPECT_FALSE(breaker.Active);
    EXPECT_FALSE(queen->TheQueenOfCurses_GhostShow->activeSelf());
    putGhost(doll + Vec3(2.5f, 0.0f, 0.5f), {1.0f, 0.0f, 0.0f});
    step(2);
    EXPECT_TRUE(breaker.Active);
    EXPECT_TRUE(queen->TheQueenOfCurses_GhostShow->activeSelf());
}

TEST_F(QueenTest, PutToSleepByTheGhostPoisonHerScareAndOverlayGoWithHer) {
    dusk("Normal", 19);
    wake();
    // Brings the next scare forward to now instead of waiting out the 10 to 30 seconds drawn. In
    // the second after it the view fades in past the 0.5 asserted.
    queen->TheQueenOfCurses_HorrorActions_Timer = queen->TheQueenOfCurses_HorrorActions_Timer_End;
    seconds(1.0);
    ASSERT_TRUE(queen->TheQueenOfCursesGateViewPanel->activeSelf());
    ASSERT_GT(queen->TheQueenOfCursesGateView->Color.a, 0.5f);
    // What the poison does to her while it works (GhostPoisonSystem.TheQueenOfCurses).
    queen->gameObject().setActive(false);
    step();
    for (const auto& scare : queen->TheQueenOfCurses_HorrorActions) EXPECT_FALSE(scare->activeSelf());
    EXPECT_FALSE(queen->TheQueenOfCursesGateViewPanel->activeSelf());
    EXPECT_LE(queen->TheQueenOfCursesGateView->Color.a, 0.0f);
    seconds(2.0);
    EXPECT_FALSE(queen->TheQueenOfCursesGateViewPanel->activeSelf()) << "nothing of hers shows while she sleeps";
    // Awake again, her show goes on where it was.
    queen->gameObject().setActive(true);
    step();
    // The panel returns without a new draw, so putting her to sleep hides the show but must not
    // reset its state.
    EXPECT_TRUE(queen->TheQueenOfCursesGateViewPanel->activeSelf());
}

} // namespace
