#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <span>
#include <vector>

namespace engine::test {

// A mono float sine, exact length: timing and level tests need a clip whose every property is known.
inline AudioClipPtr sineClip(float seconds, float hz = 440.0f, float amplitude = 0.5f, int rate = 48000,
                             int channels = 1) {
    const auto frames = static_cast<std::size_t>(std::lround(seconds * rate));
    std::vector<float> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const float v =
            amplitude * std::sin(2.0f * std::numbers::pi_v<float> * hz * static_cast<float>(i) / rate);
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return AudioClip::fromFloat("sine", std::move(samples), channels, rate);
}

// RMS of one channel of an interleaved block.
inline double channelRms(std::span<const float> block, int channels, int channel) {
    if (channels <= 0 || block.size() < static_cast<std::size_t>(channels)) return 0.0;
    double sum = 0.0;
    const std::size_t frames = block.size() / static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const double v = block[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

inline double blockRms(std::span<const float> block, int channels) {
    double l = channelRms(block, channels, 0), r = channels > 1 ? channelRms(block, channels, 1) : l;
    return std::sqrt(0.5 * (l * l + r * r));
}

// Every test starts from a fresh system and leaves none behind.
class AudioSystemTest : public ::testing::Test {
protected:
    void TearDown() override { AudioSystem::shutdown(); }

    // Steps the audio clock in whole frames of dt, as the engine does once per frame.
    static void run(float seconds, float dt = 0.02f) {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            AudioSystem::update(dt);
    }
};

} // namespace engine::test
