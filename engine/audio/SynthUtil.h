#pragma once

// Small helpers shared by the sound recipes: envelopes, oscillators, loop seams, levels.

#include "engine/audio/SynthNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace engine::synth {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// A generated mono sound before it becomes an AudioClip.
struct SynthClip {
    std::vector<float> samples;
    int sampleRate = 44100;
};

inline std::size_t framesFor(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate + 0.5);
}

inline float expDecay(float t, float tau) {
    return t < 0.0f ? 0.0f : std::exp(-t / tau);
}

// Smooth rise over attack seconds, then exponential decay with time constant tau.
inline float attackDecay(float t, float attack, float tau) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) {
        const float x = std::sin(0.5f * std::numbers::pi_v<float> * t / attack);
        return x * x;
    }
    return std::exp(-(t - attack) / tau);
}

inline float smoothstep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

inline float softClip(float x) {
    return std::tanh(x);
}

// Band-limited sawtooth (polyBLEP). phase in [0, 1), increment = frequency / sampleRate.
inline float sawBlep(double phase, double increment) {
    double value = 2.0 * phase - 1.0;
    if (phase < increment) {
        const double t = phase / increment;
        value -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - increment) {
        const double t = (phase - 1.0) / increment;
        value -= t * t + t + t + 1.0;
    }
    return static_cast<float>(value);
}

// sin(2 pi phase) from a table: the long beds call it millions of times.
inline float sineTurn(double phase) {
    static const std::vector<float> table = [] {
        std::vector<float> t(4097);
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = std::sin(kTwoPi * static_cast<float>(i) / 4096.0f);
        return t;
    }();
    const double position = (phase - std::floor(phase)) * 4096.0;
    const std::size_t index = static_cast<std::size_t>(position);
    const float frac = static_cast<float>(position - static_cast<double>(index));
    return table[index] + (table[index + 1] - table[index]) * frac;
}

inline double advancePhase(double phase, double increment) {
    phase += increment;
    return phase - std::floor(phase);
}

// Rounds a frequency so a whole number of cycles fits the loop: tones then repeat seamlessly.
inline double loopFrequency(double hz, double loopSeconds) {
    return std::max(1.0, std::round(hz * loopSeconds)) / loopSeconds;
}

// A slowly wandering control signal in -1..1: about changesPerSecond random points a second,
// joined by cosine curves. With loop = true the curve's end meets its start exactly.
inline std::vector<float> wander(SynthNoise& noise, std::size_t frames, int sampleRate,
                                 float changesPerSecond, bool loop = false) {
    const double seconds = static_cast<double>(frames) / sampleRate;
    const std::size_t segments =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * changesPerSecond)));
    std::vector<float> knots(segments + 2);
    for (float& k : knots)
        k = noise.white();
    if (loop) knots[segments] = knots[0], knots[segments + 1] = knots[1];
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double position =
            static_cast<double>(i) * static_cast<double>(segments) / static_cast<double>(frames);
        const std::size_t k = static_cast<std::size_t>(position);
        const float t = static_cast<float>(position - static_cast<double>(k));
        const float blend = 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
        out[i] = knots[k] + (knots[k + 1] - knots[k]) * blend;
    }
    return out;
}

inline float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::abs(s));
    return peak;
}

inline void normalizePeak(std::vector<float>& samples, float peak) {
    const float current = peakOf(samples);
    if (current <= 1e-9f) return;
    const float gain = peak / current;
    for (float& s : samples)
        s *= gain;
}

inline void fadeIn(std::vector<float>& samples, std::size_t frames) {
    frames = std::min(frames, samples.size());
    for (std::size_t i = 0; i < frames; ++i)
        samples[i] *= static_cast<float>(i) / static_cast<float>(frames);
}

inline void fadeOut(std::vector<float>& samples, std::size_t frames) {
    frames = std::min(frames, samples.size());
    const std::size_t start = samples.size() - frames;
    for (std::size_t i = 0; i < frames; ++i)
        samples[start + i] *= 1.0f - static_cast<float>(i + 1) / static_cast<float>(frames);
}

// Makes a loop of loopFrames from a longer render: the overhang past loopFrames is faded into
// the start (equal power, for noise-like material whose two ends are unrelated).
inline std::vector<float> crossfadeLoop(const std::vector<float>& render, std::size_t loopFrames) {
    std::vector<float> loop(render.begin(), render.begin() + static_cast<std::ptrdiff_t>(loopFrames));
    const std::size_t overhang = std::min(render.size() - loopFrames, loopFrames);
    for (std::size_t i = 0; i < overhang; ++i) {
        const float angle =
            0.5f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(overhang);
        loop[i] = render[i] * std::sin(angle) + render[loopFrames + i] * std::cos(angle);
    }
    return loop;
}

// Adds an event into a loop, wrapping its tail round to the start.
inline void addWrapped(std::vector<float>& loop, std::size_t start, const std::vector<float>& event,
                       float gain) {
    if (loop.empty()) return;
    for (std::size_t i = 0; i < event.size(); ++i)
        loop[(start + i) % loop.size()] += event[i] * gain;
}

inline void addAt(std::vector<float>& target, std::size_t start, const std::vector<float>& event,
                  float gain) {
    for (std::size_t i = 0; i < event.size() && start + i < target.size(); ++i)
        target[start + i] += event[i] * gain;
}

} // namespace engine::synth
