/*
 * Measures what the OpenAL Soft mixer really outputs by rendering it into memory and taking the
 * RMS level of the last block. Each update renders as many frames as its time step covers, so a
 * test sets up voices, advances time and then reads the block. Most level checks compare against a
 * reference measured in the same test, which cancels out the clip's own loudness. Further tests
 * cover frame counts, voice clocks against the null backend, and which voices stay audible when
 * there are more than the mixer may play.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"

namespace engine::test {
namespace {

// The real OpenAL Soft mixer, rendering into memory at a fixed frame time.
class LoopbackTest : public AudioSystemTest {
protected:
    void SetUp() override { start(AudioSystemOptions{}); }

    void start(AudioSystemOptions options) {
        // The backend is forced here, so callers pass only the options they want to vary.
        options.backend = AudioBackendKind::Loopback;
        if (!AudioSystem::initialise(options)) GTEST_SKIP() << "OpenAL Soft loopback unavailable";
        ASSERT_EQ(AudioSystem::backend(), AudioBackendKind::Loopback);
        ASSERT_EQ(AudioSystem::outputChannels(), 2);
    }

    // RMS of the next frame's output, after a few frames for gain changes to settle.
    static double settledRms() {
        // Only the block of the last update is measured; the earlier ones give a changed volume or
        // position time to take effect.
        run(0.1f);
        return blockRms(AudioSystem::lastRenderedBlock(), 2);
    }

    static AudioVoice playing(AudioClipPtr clip, AudioGroup group = AudioGroup::Master) {
        AudioVoice voice = AudioSystem::createVoice();
        voice.setClip(std::move(clip));
        // Looping keeps a one-second clip sounding however long a test runs, so a drop in level
        // can't come from the clip ending.
        voice.setLoop(true);
        voice.setGroup(group);
        voice.play();
        return voice;
    }
};

TEST_F(LoopbackTest, PlayingVoiceProducesSignalAndSilenceOtherwise) {
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::lastRenderedBlock().size(), 960u * 2u) << "0.02 s at 48 kHz, stereo";
    EXPECT_LT(blockRms(AudioSystem::lastRenderedBlock(), 2), 1e-6);

    AudioVoice voice = playing(sineClip(1.0f));
    AudioSystem::update(0.02f);
    EXPECT_GT(blockRms(AudioSystem::lastRenderedBlock(), 2), 0.1);
    EXPECT_EQ(AudioSystem::stats().realLayers, 1);

    voice.stop();
    AudioSystem::update(0.02f);
    // The level is read after a second update, which leaves one block for the stop to take effect.
    AudioSystem::update(0.02f);
    EXPECT_LT(blockRms(AudioSystem::lastRenderedBlock(), 2), 1e-6);
}

TEST_F(LoopbackTest, MasterVolumeScalesAndZeroSilences) {
    AudioVoice voice = playing(sineClip(1.0f));
    const double full = settledRms();
    ASSERT_GT(full, 0.1);

    AudioSystem::setMasterVolume(0.5f);
    // Dividing by the level at full volume leaves just the volume factor, whatever the clip's
    // amplitude.
    EXPECT_NEAR(settledRms() / full, 0.5, 0.02);
    AudioSystem::setMasterVolume(0.0f);
    EXPECT_LT(settledRms(), 1e-5);
    EXPECT_TRUE(voice.isPlaying()) << "muting does not stop anything";
    AudioSystem::setMasterVolume(1.0f);
    EXPECT_NEAR(settledRms() / full, 1.0, 0.02);
}

TEST_F(LoopbackTest, GroupVolumesMultiplyWithMaster) {
    AudioVoice music = playing(sineClip(1.0f), AudioGroup::Music);
    const double full = settledRms();

    AudioSystem::setGroupVolume(AudioGroup::Music, 0.25f);
    EXPECT_NEAR(settledRms() / full, 0.25, 0.02);
    AudioSystem::setGroupVolume(AudioGroup::Master, 0.5f);
    // Both factors apply: 0.25 for the group times 0.5 for master is 0.125.
    EXPECT_NEAR(settledRms() / full, 0.125, 0.01);

    // Another group's factor leaves it alone.
    AudioSystem::setGroupVolume(AudioGroup::Master, 1.0f);
    // Music and master are both back at 1 before the unrelated group is muted, so any change in
    // level would have to come from that group.
    AudioSystem::setGroupVolume(AudioGroup::Music, 1.0f);
    AudioSystem::setGroupVolume(AudioGroup::Footsteps, 0.0f);
    EXPECT_NEAR(settledRms() / full, 1.0, 0.02);
}

TEST_F(LoopbackTest, DistantPositionalVoiceIsQuieter) {
    AudioVoice voice = playing(sineClip(1.0f));
    voice.setSpatialBlend(1.0f);
    voice.setMinDistance(1.0f);
    voice.setMaxDistance(40.0f);

    // Moving along +Z changes the distance without turning the source to one side, so panning does
    // not enter the comparison.
    auto levelAt = [&](float z) {
        voice.setPosition(Vec3(0.0f, 0.0f, z)); // straight ahead
        return settledRms();
    };
    const double near = levelAt(0.5f);
    EXPECT_NEAR(levelAt(1.0f) / near, 1.0, 0.03) << "full volume inside the min distance";
    // Beyond the min distance the gain is the min distance divided by the distance: 1 / 2 = 0.5
    // here and 1 / 20 = 0.05 below.
    EXPECT_NEAR(levelAt(2.0f) / near, 0.5, 0.03);
    EXPECT_NEAR(levelAt(20.0f) / near, 0.05, 0.01);
    // Both distances are held at the max of 40, so both give 1 / 40 and their ratio is 1.
    EXPECT_NEAR(levelAt(200.0f) / levelAt(40.0f), 1.0, 0.03) << "constant beyond the max distance";

    voice.setSpatialBlend(0.0f);
    // The 2D level gets its own reference, because it need not equal the level of the spatial
    // voice.
    const double flat = levelAt(0.5f);
    EXPECT_NEAR(levelAt(20.0f) / flat, 1.0, 0.02) << "a 2D voice ignores distance";
}

TEST_F(LoopbackTest, PanningFollowsTheListenersFrame) {
    AudioVoice voice = playing(sineClip(1.0f));
    voice.setSpatialBlend(1.0f);
    voice.setPosition(Vec3(3.0f, 0.0f, 0.0f)); // +X: to the right of a listener facing +Z

    struct Case {
        Vec3 forward;
        int louder; // channel expected louder, -1 = balanced
    };
    // The source stays at +X while the listener turns. Facing +Z puts it on the right (channel 1),
    // facing -Z on the left (channel 0), and facing +X straight ahead.
    for (const Case& c : {Case{{0, 0, 1}, 1}, Case{{0, 0, -1}, 0}, Case{{1, 0, 0}, -1}}) {
        AudioSystem::setListener({Vec3(0.0f), c.forward, Vec3(0, 1, 0)});
        run(0.1f);
        const double left = channelRms(AudioSystem::lastRenderedBlock(), 2, 0);
        const double right = channelRms(AudioSystem::lastRenderedBlock(), 2, 1);
        if (c.louder == 1) {
            EXPECT_GT(right, 2.0 * left) << "facing +Z";
        } else if (c.louder == 0) {
            EXPECT_GT(left, 2.0 * right) << "facing -Z";
        } else {
            EXPECT_NEAR(left / right, 1.0, 0.05) << "facing the source";
        }
    }
}

TEST_F(LoopbackTest, StereoClipsStayStereoIn2DAndAreDownMixedIn3D) {
    // Left channel only.
    std::vector<float> samples(48000 * 2, 0.0f);
    // Samples are interleaved, so the even positions written here are the left channel and the
    // right stays silent.
    for (std::size_t i = 0; i < 48000; ++i)
        samples[i * 2] = 0.5f * std::sin(2.0f * 3.14159265f * 440.0f * i / 48000.0f);
    AudioVoice voice = playing(AudioClip::fromFloat("left", std::move(samples), 2, 48000));

    run(0.1f);
    EXPECT_GT(channelRms(AudioSystem::lastRenderedBlock(), 2, 0), 0.1);
    // Any signal on the right would mean the stereo clip was mixed down although the voice is
    // still 2D.
    EXPECT_LT(channelRms(AudioSystem::lastRenderedBlock(), 2, 1), 1e-5);

    voice.setSpatialBlend(1.0f);
    voice.setPosition(Vec3(0.0f, 0.0f, 1.0f)); // ahead: the mono mix reaches both ears
    run(0.1f);
    const double left = channelRms(AudioSystem::lastRenderedBlock(), 2, 0);
    const double right = channelRms(AudioSystem::lastRenderedBlock(), 2, 1);
    EXPECT_GT(right, 0.05);
    EXPECT_NEAR(left / right, 1.0, 0.05);
}

TEST_F(LoopbackTest, OpenAlStartsAtTheVoicesPosition) {
    // Silent first half, tone in the second: only a voice really started at 0.5 s is heard at once.
    std::vector<float> samples(48000, 0.0f);
    // Sample 24000 is 0.5 s at 48 kHz. A step of 0.0576 radians per sample is a tone of about 440
    // Hz.
    for (std::size_t i = 24000; i < samples.size(); ++i)
        samples[i] = 0.5f * std::sin(0.0576f * static_cast<float>(i));
    const AudioClipPtr clip = AudioClip::fromFloat("half", std::move(samples), 1, 48000);

    AudioVoice voice = AudioSystem::createVoice();
    voice.setClip(clip);
    voice.play();
    AudioSystem::update(0.02f);
    EXPECT_LT(blockRms(AudioSystem::lastRenderedBlock(), 2), 1e-6);

    voice.stop();
    // The new position lies 0.1 s into the tone, so starting from the beginning would render
    // silence and fail the check.
    voice.setTime(0.6f);
    voice.play();
    AudioSystem::update(0.02f);
    EXPECT_GT(blockRms(AudioSystem::lastRenderedBlock(), 2), 0.1);

    // Pausing frees the source; unpausing resumes from the held position, not the start.
    voice.pause();
    // The voice was held at about 0.62 s of a 1 s clip that does not loop. Had its clock run on,
    // it would have reached the end during this half second and nothing would sound after the
    // unpause.
    run(0.5f);
    EXPECT_LT(blockRms(AudioSystem::lastRenderedBlock(), 2), 1e-6);
    voice.unpause();
    AudioSystem::update(0.02f);
    EXPECT_GT(blockRms(AudioSystem::lastRenderedBlock(), 2), 0.1);
}

TEST_F(LoopbackTest, RenderedFramesFollowTheFrameTimeExactly) {
    // The fixture has already started the system at its default rate, so it is shut down before
    // starting again with another one.
    AudioSystem::shutdown();
    AudioSystemOptions options;
    options.loopbackSampleRate = 44100;
    start(options);
    std::size_t frames = 0;
    for (int i = 0; i < 10; ++i) {
        AudioSystem::update(0.001f); // 44.1 frames each: the fractions carry over
        frames += AudioSystem::lastRenderedBlock().size() / 2;
    }
    // Ten steps of 44.1 frames make 441. Dropping the fraction in each step would give only 440.
    EXPECT_EQ(frames, 441u);
}

TEST_F(LoopbackTest, ClocksMatchTheNullBackend) {
    // Plays the same fixed sequence on whichever backend is active and records both clocks after
    // each update. It covers looping with a changed pitch, a seek, a pause and a distant 3D voice.
    auto script = [] {
        std::vector<float> times;
        AudioVoice a = AudioSystem::createVoice();
        AudioVoice b = AudioSystem::createVoice();
        a.setClip(sineClip(0.7f));
        a.setLoop(true);
        a.setPitch(1.3f);
        b.setClip(sineClip(2.0f));
        b.setSpatialBlend(1.0f);
        b.setPosition(Vec3(0, 0, 30));
        a.play();
        b.play();
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 40) b.setTime(1.5f);
            if (frame == 60) a.pause();
            if (frame == 75) a.unpause();
            AudioSystem::update(1.0f / 60.0f);
            times.push_back(a.time());
            // The second voice jumps to 1.5 s of a 2 s clip at frame 40 and so ends about 30
            // frames later. From then on -1 is recorded, which also compares the frame in which it
            // ended.
            times.push_back(b.isPlaying() ? b.time() : -1.0f);
        }
        return times;
    };
    const std::vector<float> loopback = script();
    AudioSystem::initialise(AudioBackendKind::Null);
    const std::vector<float> null = script();
    // The values must be equal to the last bit, so clocks have to come from the frame times alone
    // and not from the mixer's progress.
    EXPECT_EQ(loopback, null);
}

TEST_F(LoopbackTest, LeastImportantVoicesGoVirtualAndKeepTheirClocks) {
    AudioSystem::shutdown();
    AudioSystemOptions options;
    options.maxRealVoices = 3;
    start(options);

    std::vector<AudioVoice> voices;
    for (int i = 0; i < 5; ++i) {
        voices.push_back(playing(sineClip(1.0f)));
        // The volumes are 0.1, 0.3, 0.5, 0.7 and 0.9, so with three real voices the first two are
        // the ones left out.
        voices.back().setVolume(0.1f + 0.2f * static_cast<float>(i)); // voice 4 loudest
    }
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::stats().activeLayers, 5);
    EXPECT_EQ(AudioSystem::stats().realLayers, 3);
    // Only the three loudest are heard: 0.5 + 0.7 + 0.9 times the clip's level.
    const double heard = blockRms(AudioSystem::lastRenderedBlock(), 2);
    // Muting the two quietest must change nothing if they were already unheard. Had all five been
    // mixed, the level would fall from 2.5 to 2.1 times the clip's, a ratio of 0.84.
    voices[0].setVolume(0.0f);
    voices[1].setVolume(0.0f);
    run(0.1f);
    EXPECT_NEAR(blockRms(AudioSystem::lastRenderedBlock(), 2) / heard, 1.0, 0.02);

    // Priority beats loudness; the quiet voice's clock ran on while it was virtual.
    voices[0].setVolume(0.1f);
    voices[0].setPriority(0);
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::stats().realLayers, 3);
    // All five voices started together at the same pitch, so their clocks must agree whether a
    // voice was mixed or virtual.
    EXPECT_NEAR(voices[0].time(), voices[4].time(), 1e-5);
    for (AudioVoice& v : voices)
        EXPECT_TRUE(v.isPlaying());
}

} // namespace
} // namespace engine::test
