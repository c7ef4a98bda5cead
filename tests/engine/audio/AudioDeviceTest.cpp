/*
 * Takes the device backend through a simulated loss and the automatic reopening after it, with one
 * voice playing throughout. While the device is gone the system reports the null backend, voice
 * clocks keep advancing, and what was playing becomes audible again after the reopening. Machines
 * where the device backend can't start skip these tests.
 */
#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

#include <cstdlib>

namespace engine::test {
namespace {

// These tests must not need a sound card: OpenAL Soft's silent real-time "null" driver stands in
// for one (ctest sets the same). It has to be chosen before the first OpenAL call in the process.
const bool kNullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 0) == 0; }();

class DeviceTest : public AudioSystemTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(kNullDriver);
        if (!AudioSystem::initialise(AudioBackendKind::Device)) GTEST_SKIP() << "no OpenAL device";
    }
};

TEST_F(DeviceTest, LosingTheDeviceKeepsClocksAndReopensWithThePlayingVoices) {
    EXPECT_EQ(AudioSystem::backend(), AudioBackendKind::Device);
    AudioVoice music = AudioSystem::createVoice();
    music.setClip(sineClip(10.0f));
    music.play();
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::stats().realLayers, 1);

    LogCapture log;
    ASSERT_TRUE(AudioSystem::simulateDeviceLoss());
    EXPECT_TRUE(log.contains("device lost"));
    EXPECT_TRUE(AudioSystem::isDeviceLost());
    EXPECT_EQ(AudioSystem::backend(), AudioBackendKind::Null);
    EXPECT_EQ(AudioSystem::backendName(), "null");

    // With the 0.02 s update before the loss the voice has now played 1.92 s, while the time since
    // the loss is still under the 2 s retry interval.
    run(1.9f);
    EXPECT_TRUE(AudioSystem::isDeviceLost()) << "retries every 2 s, not sooner";
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(music.time(), 1.92f, 1e-4) << "the clock ran on without a device";
    EXPECT_EQ(AudioSystem::stats().realLayers, 0);
    EXPECT_EQ(log.lines().size(), 1u) << "the loss is logged once, failed retries are not";

    // This brings the time since the loss to 2.1 s, just past the first retry.
    run(0.2f);
    EXPECT_FALSE(AudioSystem::isDeviceLost());
    EXPECT_EQ(AudioSystem::backend(), AudioBackendKind::Device);
    EXPECT_EQ(AudioSystem::stats().deviceReopens, 1);
    AudioSystem::update(0.02f);
    EXPECT_EQ(AudioSystem::stats().realLayers, 1) << "what was playing plays again";
    // The clock adds up every step, with and without a device: 0.02 + 1.9 + 0.2 + 0.02 = 2.14 s.
    EXPECT_NEAR(music.time(), 2.14f, 1e-4);
}

TEST_F(DeviceTest, SimulatedLossNeedsTheDeviceBackend) {
    // This replaces the device backend that the fixture started.
    AudioSystem::initialise(AudioBackendKind::Null);
    EXPECT_FALSE(AudioSystem::simulateDeviceLoss());
    EXPECT_FALSE(AudioSystem::isDeviceLost());
}

} // namespace
} // namespace engine::test
