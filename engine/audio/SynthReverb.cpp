/*
 * Feeds each input sample to four parallel feedback delay lines, sums their outputs and passes the
 * sum through two more lines in series. The constructor sizes every buffer once; process() then
 * moves each line on by one sample, so the tail lives in the buffers between calls and samples
 * must arrive in order.
 */
#include "engine/audio/SynthReverb.h"

#include <algorithm>

namespace engine {
namespace {

// Mutually prime delay lengths in samples at 44.1 kHz (the classic Schroeder spacing).
constexpr int kCombLengths[4] = {1116, 1188, 1277, 1356};
constexpr int kAllpassLengths[2] = {556, 441};

std::size_t scaled(int length, int sampleRate, float stretch) {
    // The floor of 8 keeps the buffer from being empty, since process() takes the index modulo its
    // size.
    return std::max<std::size_t>(8, static_cast<std::size_t>(length * stretch * sampleRate / 44100.0f));
}

} // namespace

SynthReverb::SynthReverb(int sampleRate, float size, float damping) {
    size = std::clamp(size, 0.0f, 1.0f);
    const float stretch = 0.6f + 0.8f * size; // bigger rooms, longer lines
    for (int i = 0; i < 4; ++i)
        combs_[i].buffer.assign(scaled(kCombLengths[i], sampleRate, stretch), 0.0f);
    for (int i = 0; i < 2; ++i)
        allpasses_[i].buffer.assign(scaled(kAllpassLengths[i], sampleRate, 1.0f), 0.0f);
    // Runs from 0.70 to 0.97; staying below 1 makes the tail die away.
    feedback_ = 0.70f + 0.27f * size;
    damping_ = std::clamp(damping, 0.0f, 1.0f) * 0.6f;
}

float SynthReverb::process(float x) {
    float sum = 0.0f;
    for (Line& comb : combs_) {
        const float out = comb.buffer[comb.index];
        // One-pole low-pass inside the loop: highs lose more on each pass than lows.
        comb.filter = out * (1.0f - damping_) + comb.filter * damping_;
        comb.buffer[comb.index] = x * 0.25f + comb.filter * feedback_;
        comb.index = (comb.index + 1) % comb.buffer.size();
        sum += out;
    }
    for (Line& allpass : allpasses_) {
        const float delayed = allpass.buffer[allpass.index];
        const float out = delayed - sum * 0.5f;
        allpass.buffer[allpass.index] = sum + delayed * 0.5f;
        allpass.index = (allpass.index + 1) % allpass.buffer.size();
        sum = out;
    }
    return sum;
}

} // namespace engine
