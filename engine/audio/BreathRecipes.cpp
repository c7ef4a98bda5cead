/*
 * Synthesises a loop of breathing from filtered noise, with an optional sawtooth voice under it.
 * An intensity picks a Style, which gives the timing, levels and voicing; breathing() then spreads
 * slightly uneven breaths over a loop of fixed length. For each breath, inhale() and exhale()
 * render separate buffers that are mixed into the loop at their start times. One noise generator
 * supplies all the randomness, so adding, removing or reordering a draw changes everything drawn
 * after it.
 */
#include "engine/audio/BreathRecipes.h"

#include "engine/audio/Biquad.h"

#include <algorithm>

namespace engine {
namespace {

using synth::SynthClip;
using Type = Biquad::Type;

constexpr int kRate = 32000;

// Filled by position in styleFor(), so the order of the fields matters. Times describe an average
// breath and are stretched for each one; a voiced level of 0 leaves the voice out, and its pitch
// is then unused.
struct Style {
    float cycle;  // seconds per breath
    int cycles;   // breaths per loop
    float inhale; // seconds
    float exhale; // seconds
    float inLevel;
    float outLevel;
    float voicedIn;  // a whimper or gasp on the way in
    float voicedOut; // a groan on the way out
    float pitchIn;   // Hz of the voice on the way in
    float pitchOut;
    float shake; // 0..1: the inhale stutters
    float peak;  // final level: louder as it climbs
};

Style styleFor(BreathRecipes::Intensity intensity) {
    switch (intensity) {
    case BreathRecipes::Intensity::Calm:
        // Three breaths of 4.2 s make a loop of 12.6 s.
        return {4.2f, 3, 1.5f, 2.0f, 0.55f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.45f};
    case BreathRecipes::Intensity::Tired:
        return {2.4f, 5, 0.8f, 1.2f, 0.8f, 1.0f, 0.0f, 0.12f, 0.0f, 120.0f, 0.05f, 0.6f};
    case BreathRecipes::Intensity::Scared:
        return {1.5f, 8, 0.55f, 0.7f, 1.0f, 0.8f, 0.18f, 0.05f, 260.0f, 160.0f, 0.5f, 0.7f};
    case BreathRecipes::Intensity::Panicked:
        return {0.9f, 12, 0.33f, 0.42f, 1.0f, 1.0f, 0.25f, 0.2f, 300.0f, 180.0f, 0.3f, 0.85f};
    }
    // Handles a value outside the enum; the call ends at once because Calm has its own case.
    return styleFor(BreathRecipes::Intensity::Calm);
}

// Air drawn in through the mouth: hiss in two bands that rise as the air speeds up, swelling
// towards the end; a frightened voice catches on it.
std::vector<float> inhale(SynthNoise& noise, const Style& style, float seconds, float level) {
    std::vector<float> out(synth::framesFor(seconds, kRate));
    Biquad mouth, palate, lowCut(Type::HighPass, 250.0f, 0.7f, kRate);
    Biquad voiceA, voiceB;
    const float shakeHz = noise.range(9.0f, 12.0f);
    const float shakePhase = noise.range(0.0f, synth::kTwoPi);
    double voicePhase = noise.unit();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(out.size());
        const float t = static_cast<float>(i) / kRate;
        // The filters are retuned every 16 samples, half a millisecond at this rate, to spare the
        // trigonometry in set(). Sample 0 is included, so the filters declared without settings
        // are tuned before their first use.
        if ((i & 15u) == 0) {
            mouth.set(Type::BandPass, 1100.0f + 300.0f * u, 2.5f, kRate);
            palate.set(Type::BandPass, 2600.0f + 400.0f * u, 3.0f, kRate);
            voiceA.set(Type::BandPass, 800.0f + 150.0f * u, 5.0f, kRate);
            voiceB.set(Type::BandPass, 1300.0f + 200.0f * u, 6.0f, kRate);
        }
        // The inner power moves the peak ahead of the middle, to about 42% of the breath, and the
        // outer one makes the start and end softer.
        float env = std::pow(std::sin(std::numbers::pi_v<float> * std::pow(u, 0.8f)), 1.5f);
        // A shake of 0.5 makes the level swing between 75% and 100%, 9 to 12 times a second.
        env *= 1.0f - style.shake * 0.5f * (0.5f + 0.5f * std::sin(synth::kTwoPi * shakeHz * t + shakePhase));
        const float air = lowCut.process(noise.white());
        float v = 1.4f * mouth.process(air) + 0.9f * palate.process(air);
        if (style.voicedIn > 0.0f) {
            // Cycles per sample, with the pitch rising by 15% over the breath: 260 Hz ends near
            // 299 Hz. The same increment goes to sawBlep() so that the saw matches the phase step.
            const double increment = style.pitchIn * (1.0f + 0.15f * u) / kRate;
            voicePhase = synth::advancePhase(voicePhase, increment);
            const float buzz = synth::sawBlep(voicePhase, increment);
            // The voice fades in between 20% and 60% of the breath, so it starts as air alone.
            v += style.voicedIn * 4.0f * (voiceA.process(buzz) + 0.6f * voiceB.process(buzz)) *
                 synth::smoothstep(0.2f, 0.6f, u);
        }
        out[i] = level * env * v;
    }
    return out;
}

// Air let out: a broader, darker "haaa" that starts quickly and trails off; a tired or panicked
// breath groans a little.
std::vector<float> exhale(SynthNoise& noise, const Style& style, float seconds, float level) {
    std::vector<float> out(synth::framesFor(seconds, kRate));
    Biquad throat, soft(Type::LowPass, 2000.0f, 0.7f, kRate), lowCut(Type::HighPass, 150.0f, 0.7f, kRate);
    Biquad voiceA, voiceB;
    double voicePhase = noise.unit();
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(out.size());
        if ((i & 15u) == 0) {
            throat.set(Type::BandPass, 800.0f - 250.0f * u, 1.2f, kRate);
            voiceA.set(Type::BandPass, 600.0f - 60.0f * u, 5.0f, kRate);
            voiceB.set(Type::BandPass, 1100.0f - 100.0f * u, 6.0f, kRate);
        }
        // Rises over the first tenth, then decays to about 5% by the end. The last factor closes
        // the remaining 15% down towards zero, so the breath does not stop with a click.
        const float env = synth::smoothstep(0.0f, 0.1f, u) * std::exp(-3.0f * u) *
                          (1.0f - synth::smoothstep(0.85f, 1.0f, u));
        // Pink noise adds weight to the low end, which makes this darker than the white noise used
        // in inhale().
        const float air = lowCut.process(0.8f * noise.white() + 0.6f * noise.pink());
        float v = 1.6f * throat.process(air) + 0.5f * soft.process(air);
        if (style.voicedOut > 0.0f) {
            // The groan sinks by 10%, so 120 Hz ends near 108 Hz.
            const double increment = style.pitchOut * (1.0f - 0.1f * u) / kRate;
            voicePhase = synth::advancePhase(voicePhase, increment);
            const float buzz = synth::sawBlep(voicePhase, increment);
            v += style.voicedOut * 4.0f * (voiceA.process(buzz) + 0.6f * voiceB.process(buzz));
        }
        out[i] = level * env * v;
    }
    return out;
}

} // namespace

SynthClip BreathRecipes::breathing(Intensity intensity, uint64_t seed) {
    SynthNoise noise(seed);
    const Style style = styleFor(intensity);
    SynthClip clip;
    clip.sampleRate = kRate;
    const float loopSeconds = style.cycle * static_cast<float>(style.cycles);
    // The length is fixed before the random breaths are drawn, so it depends on the style and not
    // on the seed.
    clip.samples.assign(synth::framesFor(loopSeconds, kRate), 0.0f);

    // Irregular breaths that still add up to the loop exactly.
    std::vector<float> lengths(static_cast<std::size_t>(style.cycles));
    float total = 0.0f;
    // Each breath is first varied by up to 12% either way, and the sum is kept for the correction
    // below.
    for (float& l : lengths)
        total += (l = style.cycle * noise.range(0.88f, 1.12f));
    // If three Calm breaths came to 12.9 s, each is multiplied by 12.6 / 12.9 and they fill 12.6 s
    // again.
    for (float& l : lengths)
        l *= loopSeconds / total;

    float at = 0.0f;
    for (float length : lengths) {
        // A breath that is 10% longer gets an inhale and exhale that are 10% longer too, before
        // their own variation.
        const float scale = length / style.cycle;
        const float in = style.inhale * scale * noise.range(0.92f, 1.08f);
        const float out = style.exhale * scale * noise.range(0.92f, 1.08f);
        // Between 30% and 60% of the spare time goes between inhale and exhale, and the rest is
        // the pause before the next breath. A Calm breath of 4.2 s with 1.5 s in and 2.0 s out has
        // 0.7 s to spare, so the gap is 0.21 to 0.42 s. The floor at zero keeps the exhale from
        // starting before the inhale ends if a style leaves no spare time.
        const float gap = std::max(0.0f, (length - in - out) * noise.range(0.3f, 0.6f));
        const float levelIn = style.inLevel * noise.range(0.85f, 1.0f);
        const float levelOut = style.outLevel * noise.range(0.85f, 1.0f);
        synth::addWrapped(clip.samples, synth::framesFor(at, kRate), inhale(noise, style, in, levelIn), 1.0f);
        synth::addWrapped(clip.samples, synth::framesFor(at + in + gap, kRate),
                          exhale(noise, style, out, levelOut), 1.0f);
        // Advances by the whole breath, not by the sound rendered, so the starts keep to the
        // corrected lengths.
        at += length;
    }
    // Done once over the finished loop: inLevel and outLevel set only the balance between breaths,
    // while peak sets the loudness.
    synth::normalizePeak(clip.samples, style.peak);
    return clip;
}

} // namespace engine
