#pragma once

#include <cstdint>

namespace engine {

// Seeded noise for the sound synthesis: the same seed gives the same samples on every run and
// platform (integer generator, no library randomness).
class SynthNoise {
public:
    explicit SynthNoise(uint64_t seed) {
        // splitmix64 spreads small seeds over the whole state.
        uint64_t z = seed + 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        state_ = (z ^ (z >> 31)) | 1u;
    }

    uint64_t next() {
        // xorshift64*
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }

    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) * (1.0f / 16777216.0f); }
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
    // White noise in [-1, 1).
    float white() { return unit() * 2.0f - 1.0f; }

    // Pink (-3 dB/octave), roughly unit peak.
    float pink() {
        const float w = white();
        b0_ = 0.99765f * b0_ + w * 0.0990460f;
        b1_ = 0.96300f * b1_ + w * 0.2965164f;
        b2_ = 0.57000f * b2_ + w * 1.0526913f;
        return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
    }

    // Brown (-6 dB/octave), leaky so it never drifts off.
    float brown() {
        brown_ = 0.996f * brown_ + 0.06f * white();
        return brown_ * 1.5f;
    }

private:
    uint64_t state_ = 1;
    float b0_ = 0, b1_ = 0, b2_ = 0;
    float brown_ = 0;
};

} // namespace engine
