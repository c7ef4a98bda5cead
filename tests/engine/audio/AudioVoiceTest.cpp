/*
 * Checks the timing and state rules of voices on the null backend, where a position moves with
 * AudioSystem::update() and not with real time, so results are repeatable. A typical test creates
 * a voice, gives it a generated sine of known length, advances the clock with run() or update(),
 * and compares position and playing state. The system's stats show how many voices exist and how
 * many layers sound. Voices are handles into one shared system, which the base fixture shuts down
 * after each test.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <limits>
#include <string>

namespace engine::test {
namespace {

class NullTimingTest : public AudioSystemTest {
protected:
    void SetUp() override { ASSERT_TRUE(AudioSystem::initialise(AudioBackendKind::Null)); }
};

// The expected duration is written out by hand instead of being computed in the test: a 1 s clip
// at pitch 2 sounds for 0.5 s.
struct PitchCase {
    float pitch;
    float audibleSeconds; // clip length / pitch
};

class PitchTimingTest : public NullTimingTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(PitchTimingTest, ClipSoundsForItsLengthOverPitchThenStops) {
    const PitchCase c = GetParam();
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.setPitch(c.pitch);
    voice.play();

    // This ends two 0.02 s frames before the clip does. At pitch 2 that is 0.46 s of clock time
    // and a position of 0.92 s.
    run(c.audibleSeconds - 0.04f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), (c.audibleSeconds - 0.04f) * c.pitch, 1e-4);

    // Two frames would land right on the end; the third keeps rounding in the summed frame times
    // from deciding the result.
    run(0.06f);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.time(), 0.0f) << "a clip that ran out rewinds";
}

INSTANTIATE_TEST_SUITE_P(Pitches, PitchTimingTest,
                         ::testing::Values(PitchCase{1.0f, 1.0f}, PitchCase{2.0f, 0.5f},
                                           PitchCase{0.5f, 2.0f}),
                         [](const ::testing::TestParamInfo<PitchCase>& info) {
                             // Test names may not contain a decimal point, so the pitch is given
                             // in whole percent: 0.5 becomes "pitch50".
                             return "pitch" + std::to_string(static_cast<int>(info.param.pitch * 100));
                         });

TEST_F(NullTimingTest, LoopWrapsAndKeepsPlaying) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.setLoop(true);
    voice.play();
    run(2.5f);
    EXPECT_TRUE(voice.isPlaying());
    // After 2.5 s a 1 s loop has made two full passes and is halfway through the third.
    EXPECT_NEAR(voice.time(), 0.5f, 1e-4);

    // Turning the loop off lets it run to the end of the current pass.
    voice.setLoop(false);
    // From 0.5 s this reaches 0.94 s, still inside the pass; the next 0.1 s crosses the end at 1.0
    // s.
    run(0.44f);
    EXPECT_TRUE(voice.isPlaying());
    run(0.1f);
    EXPECT_FALSE(voice.isPlaying());
}

TEST_F(NullTimingTest, TimeOnlyMovesWithTheUpdateClock) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.play();
    EXPECT_FLOAT_EQ(voice.time(), 0.0f);
    AudioSystem::update(0.25f);
    EXPECT_NEAR(voice.time(), 0.25f, 1e-6);
    AudioSystem::update(0.0f);
    AudioSystem::update(-1.0f);
    AudioSystem::update(std::nanf(""));
    EXPECT_NEAR(voice.time(), 0.25f, 1e-6) << "zero, negative and NaN frame times do not move clocks";
}

TEST_F(NullTimingTest, SetTimeSeeksClampsAndWraps) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));

    // A stopped voice starts where it was put.
    voice.setTime(0.3f);
    // Playing a stopped voice respects the position set before it, so 0.3 s plus 0.2 s gives 0.5
    // s. On a voice that is already playing, play() goes back to zero instead.
    voice.play();
    run(0.2f);
    EXPECT_NEAR(voice.time(), 0.5f, 1e-4);

    // A seek near the end of a playing clip ends it soon.
    voice.setTime(0.9f);
    run(0.12f);
    EXPECT_FALSE(voice.isPlaying());

    // Without looping a seek is held between 0 and the clip's length of 1 s. With looping it
    // wraps, so 2.25 s becomes 0.25 s.
    voice.setTime(-2.0f);
    EXPECT_FLOAT_EQ(voice.time(), 0.0f);
    voice.setTime(5.0f);
    EXPECT_FLOAT_EQ(voice.time(), 1.0f);
    voice.setLoop(true);
    voice.setTime(2.25f);
    EXPECT_NEAR(voice.time(), 0.25f, 1e-5);
}

TEST_F(NullTimingTest, PauseHoldsPlayRestartsStopRewinds) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(2.0f));
    voice.play();
    run(0.5f);

    voice.pause();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_TRUE(voice.isPaused());
    run(1.0f);
    EXPECT_NEAR(voice.time(), 0.5f, 1e-4);

    // The second that passed during the pause is not made up: the position goes on from 0.5 s and
    // reaches 1.0 s.
    voice.unpause();
    run(0.5f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 1.0f, 1e-4);

    voice.play(); // from the start again
    EXPECT_FLOAT_EQ(voice.time(), 0.0f);
    run(0.2f);
    EXPECT_NEAR(voice.time(), 0.2f, 1e-4);

    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FALSE(voice.isPaused());
    EXPECT_FLOAT_EQ(voice.time(), 0.0f);
}

TEST_F(NullTimingTest, ZeroPitchFreezesTheClock) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.play();
    run(0.2f);
    voice.setPitch(0.0f);
    // Five seconds is far longer than the clip, yet the voice still counts as playing because its
    // position never gets to the end.
    run(5.0f);
    EXPECT_TRUE(voice.isPlaying());
    EXPECT_NEAR(voice.time(), 0.2f, 1e-4);
}

TEST_F(NullTimingTest, OneShotsSoundOnTheirOwnClockAndStopWithTheVoice) {
    AudioVoice voice = AudioSystem::createVoice();
    const AudioClipPtr shot = sineClip(0.3f);

    voice.playOneShot(shot, 0.5f);
    EXPECT_TRUE(voice.isPlaying()) << "a one-shot alone counts as playing";
    EXPECT_FLOAT_EQ(voice.time(), 0.0f) << "one-shots do not move the main clip's position";
    // The 0.3 s shot is still sounding at 0.26 s and is over by 0.32 s.
    run(0.26f);
    EXPECT_TRUE(voice.isPlaying());
    run(0.06f);
    EXPECT_FALSE(voice.isPlaying());

    // Pitch applies to one-shots too; stop() silences them.
    voice.setPitch(2.0f);
    voice.playOneShot(shot);
    // At pitch 2 the 0.3 s shot lasts 0.15 s, so 0.16 s is enough to finish it.
    run(0.16f);
    EXPECT_FALSE(voice.isPlaying());
    voice.playOneShot(shot);
    voice.stop();
    EXPECT_FALSE(voice.isPlaying());
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::stats().activeLayers, 0);
}

TEST_F(NullTimingTest, OneShotsAreCappedPerVoice) {
    AudioVoice voice = AudioSystem::createVoice();
    const AudioClipPtr shot = sineClip(1.0f);
    for (int i = 0; i < 40; ++i)
        voice.playOneShot(shot);
    // The shots last 1 s, so after one frame none has ended by itself and the 16 layers left of 40
    // requests are the cap.
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::stats().activeLayers, 16);
}

TEST_F(NullTimingTest, DisabledVoiceIsSilentAndIgnoresPlay) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.play();
    voice.setEnabled(false);
    EXPECT_FALSE(voice.isPlaying());
    // Requests made while the voice is disabled have no effect, neither for the main clip nor for
    // one-shots; after enabling it again the test calls play() anew.
    voice.play();
    voice.playOneShot(sineClip(0.5f));
    EXPECT_FALSE(voice.isPlaying());
    voice.setEnabled(true);
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
}

TEST_F(NullTimingTest, NewClipStopsTheOldOne) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.play();
    run(0.4f);
    // The new clip has the same length as the old one, so it is the change of clip that stops and
    // rewinds the voice, not a position beyond the end.
    voice.setClip(sineClip(1.0f));
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FLOAT_EQ(voice.time(), 0.0f);
    voice.play();
    EXPECT_TRUE(voice.isPlaying());
}

// Finite values out of range go to the nearest limit, while non-finite ones are dropped and the
// last value stays. For a position, one infinite component rejects the whole vector.
TEST_F(NullTimingTest, SettersClampAndRejectNonFiniteValues) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setVolume(3.0f);
    EXPECT_FLOAT_EQ(voice.volume(), 1.0f);
    voice.setVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(voice.volume(), 1.0f);
    voice.setSpatialBlend(-1.0f);
    EXPECT_FLOAT_EQ(voice.spatialBlend(), 0.0f);
    voice.setPosition(Vec3(1.0f, 2.0f, 3.0f));
    voice.setPosition(Vec3(std::numeric_limits<float>::infinity(), 0.0f, 0.0f));
    EXPECT_EQ(voice.position(), Vec3(1.0f, 2.0f, 3.0f));
    voice.setPriority(1000);
    EXPECT_EQ(voice.priority(), 255);
    AudioSystem::setMasterVolume(-0.5f);
    EXPECT_FLOAT_EQ(AudioSystem::masterVolume(), 0.0f);
}

TEST_F(NullTimingTest, IdleVoicesCostNoUpdateWork) {
    const AudioClipPtr clip = sineClip(0.5f);
    std::vector<AudioVoice> idle;
    for (int i = 0; i < 5000; ++i) {
        idle.push_back(AudioSystem::createVoice());
        idle.back().setClip(clip);
    }
    idle[1234].play();
    AudioSystem::update(0.02f);
    // The voice count covers all live handles; the layer count covers only what is sounding, here
    // the one voice that was played.
    EXPECT_EQ(AudioSystem::stats().voices, 5000);
    EXPECT_EQ(AudioSystem::stats().activeLayers, 1);
    // Destroying the handles gives their voices back at once, with no update in between.
    idle.clear();
    EXPECT_EQ(AudioSystem::stats().voices, 0);
}

TEST_F(NullTimingTest, HandlesAreSafeAfterMoveDestroyAndShutdown) {
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(1.0f));
    voice.setVolume(0.25f);
    AudioVoice moved = std::move(voice);
    // Reading a moved-from handle is intended here: a move must leave it invalid, so that two
    // handles never own one voice.
    EXPECT_FALSE(voice.valid());
    EXPECT_TRUE(moved.valid());
    EXPECT_FLOAT_EQ(moved.volume(), 0.25f);

    AudioSystem::shutdown();
    EXPECT_FALSE(moved.valid());
    moved.play();
    EXPECT_FALSE(moved.isPlaying());
    EXPECT_FLOAT_EQ(moved.volume(), 1.0f) << "a dead handle answers the defaults";

    // A new voice in the recycled slot is not reachable through the old handle.
    AudioVoice fresh = AudioSystem::createVoice();
    fresh.setVolume(0.5f);
    EXPECT_FALSE(moved.valid());
    moved = AudioVoice{}; // releasing the dead handle must not touch the new voice
    EXPECT_TRUE(fresh.valid());
    EXPECT_FLOAT_EQ(fresh.volume(), 0.5f);
}

TEST_F(NullTimingTest, ClipAtPointCleansUpWhenDone) {
    AudioSystem::playClipAtPoint(sineClip(0.1f), Vec3(1.0f, 0.0f, 0.0f));
    // The caller holds no handle, so the system keeps this voice alive itself and releases it once
    // the 0.1 s clip has ended.
    EXPECT_EQ(AudioSystem::stats().voices, 1);
    run(0.2f);
    EXPECT_EQ(AudioSystem::stats().voices, 0);
}

TEST_F(NullTimingTest, GroupsByName) {
    EXPECT_TRUE(AudioSystem::setGroupVolume("Footsteps", 0.3f));
    EXPECT_FLOAT_EQ(AudioSystem::groupVolume(AudioGroup::Footsteps), 0.3f);
    EXPECT_FLOAT_EQ(AudioSystem::groupVolume("Footsteps").value(), 0.3f);
    // The capture has to exist before the failing call to catch its message.
    LogCapture log;
    EXPECT_FALSE(AudioSystem::setGroupVolume("footsteps", 0.3f)) << "names are case-sensitive";
    EXPECT_TRUE(log.contains("unknown mixer group"));
    EXPECT_FALSE(AudioSystem::groupVolume("Voices").has_value());
}

TEST(AudioSystemWithoutInitialise, KeepsNullTiming) {
    // There is no fixture here, so this clears whatever an earlier test may have left, and
    // createVoice() meets a system nobody initialised.
    AudioSystem::shutdown();
    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(sineClip(0.5f));
    voice.play();
    AudioSystem::update(0.3f);
    EXPECT_NEAR(voice.time(), 0.3f, 1e-5);
    EXPECT_EQ(AudioSystem::backend(), AudioBackendKind::Null);
    AudioSystem::update(0.3f);
    EXPECT_FALSE(voice.isPlaying());
}

} // namespace
} // namespace engine::test
