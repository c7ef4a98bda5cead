/*
 * Builds knocks and curse sounds by modal synthesis: a hit is a set of decaying sines over a short
 * noise click. The knocks mix such hits into one buffer, either through a Tumble description or by
 * placing them directly, then pass it through a room reverb and a final fade and normalisation.
 * The hum is the exception: it has to loop, so it skips the reverb and the fade. One noise
 * generator per clip feeds every step in turn, so changing how many values one step draws alters
 * all that follows it.
 */
#include "engine/audio/ImpactRecipes.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthReverb.h"

#include <array>
#include <vector>

namespace engine {
namespace {

using synth::SynthClip;
using Type = Biquad::Type;

constexpr int kRate = 44100;

struct Mode {
    float frequency; // Hz
    float level;
    float decay; // s, time constant
};

float timeOf(std::size_t i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// One strike of a resonant body: its modes ring from `at`, tuned by `tune`, over a short click
// of band-passed noise (the contact itself).
void strike(std::vector<float>& out, SynthNoise& noise, float at, float gain, float tune,
            const std::vector<Mode>& modes, float clickHz, float clickTau) {
    Biquad click(Type::BandPass, clickHz, 1.4f, kRate);
    const std::size_t start = synth::framesFor(at, kRate);
    // Rings until the slowest part has died down; after seven time constants an exponential is
    // below a thousandth of its start.
    float longest = clickTau * 6.0f;
    for (const Mode& m : modes) longest = std::max(longest, m.decay * 7.0f);
    // The inner min keeps the unsigned subtraction from wrapping: a strike that starts past the
    // end of the buffer gets 0 frames and writes nothing, and one near the end is cut short. The
    // levels and phases below are drawn in either case.
    const std::size_t frames = std::min(out.size() - std::min(out.size(), start), synth::framesFor(longest, kRate));
    // Each strike hits the modes a little differently.
    std::vector<float> levels, phases;
    for (const Mode& m : modes) {
        levels.push_back(m.level * noise.range(0.6f, 1.0f));
        phases.push_back(noise.unit());
    }
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = timeOf(i);
        float v = 0.6f * click.process(noise.white()) * synth::expDecay(t, clickTau);
        for (std::size_t k = 0; k < modes.size(); ++k) {
            const float f = modes[k].frequency * tune;
            // Modes above 0.45 of the sample rate (19845 Hz) are left out, because past half the
            // rate they would fold back as false lower tones.
            if (f > 0.45f * kRate) continue;
            v += levels[k] * synth::attackDecay(t, 0.0008f, modes[k].decay) *
                 synth::sineTurn(phases[k] + static_cast<double>(f) * t);
        }
        out[start + i] += gain * v;
    }
}

// Bounces: each after the last by a shrinking gap, each softer.
template <class Hit>
void bounces(SynthNoise& noise, int count, float firstGap, float shrink, float fade, Hit hit) {
    float at = 0.0f, gap = firstGap, gain = 1.0f;
    for (int b = 0; b < count; ++b) {
        hit(at, gain);
        // The jitter moves this one hit but is not kept in gap, so the gaps shrink evenly
        // underneath. The gain jitter below does build up. Without jitter the glass bottle's
        // values give hits at 0, 0.16, 0.248 and 0.296 s with gains 1, 0.5, 0.25 and 0.125.
        at += gap * noise.range(0.8f, 1.2f);
        gap *= shrink;
        gain *= fade * noise.range(0.85f, 1.1f);
    }
}

void addRoom(std::vector<float>& samples, float size, float damping, float wet) {
    SynthReverb reverb(kRate, size, damping);
    // The reverb is fed the dry sample and its output is added on top. The buffer does not grow,
    // so the tail ends with the clip and finish fades what is left.
    for (float& s : samples) s += wet * reverb.process(s);
}

SynthClip finish(std::vector<float> samples, float peak) {
    // Fading first means the peak is measured on the samples that are kept. Without the fade, a
    // reverb tail cut off at the end could click.
    synth::fadeOut(samples, synth::framesFor(0.03, kRate));
    synth::normalizePeak(samples, peak);
    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples = std::move(samples);
    return clip;
}

// A thing knocked over that bounces a few times and stops: each bounce a strike of its modes.
struct Tumble {
    double seconds;
    float tuneLow, tuneHigh;
    std::vector<Mode> modes;
    int bounces;
    float firstGap, shrink, fade; // s between the first two bounces; how gaps and levels fall
    float clickHz, clickTau;
};

std::vector<float> tumble(SynthNoise& noise, const Tumble& t) {
    std::vector<float> out(synth::framesFor(t.seconds, kRate), 0.0f);
    // Drawn once, so all the bounces sound like the same object; strike varies only the balance of
    // its modes.
    const float tune = noise.range(t.tuneLow, t.tuneHigh);
    bounces(noise, t.bounces, t.firstGap, t.shrink, t.fade,
            [&](float at, float gain) { strike(out, noise, at, gain, tune, t.modes, t.clickHz, t.clickTau); });
    return out;
}

} // namespace

SynthClip ImpactRecipes::glassKnock(uint64_t seed) {
    SynthNoise noise(seed);
    std::vector<float> out = tumble(noise, {0.9, 0.9f, 1.12f,
                                            {{1480.0f, 0.5f, 0.05f}, {2650.0f, 1.0f, 0.09f}, {4120.0f, 0.7f, 0.06f},
                                             {5900.0f, 0.4f, 0.035f}, {7800.0f, 0.2f, 0.02f}},
                                            4, 0.16f, 0.55f, 0.5f, 5200.0f, 0.002f});
    // The roll: a faint gritty rumble with glints.
    Biquad grit(Type::BandPass, 3200.0f, 2.0f, kRate);
    // Starts about when the last of the four bounces lands (0.296 s without jitter), and t is
    // counted from there so that the envelope opens with the roll.
    for (std::size_t i = synth::framesFor(0.3, kRate); i < out.size(); ++i) {
        const float t = timeOf(i) - 0.3f;
        out[i] += 0.05f * grit.process(noise.white()) * synth::attackDecay(t, 0.05f, 0.2f);
    }
    addRoom(out, 0.35f, 0.5f, 0.18f);
    return finish(std::move(out), 0.75f);
}

SynthClip ImpactRecipes::tinKnock(uint64_t seed) {
    SynthNoise noise(seed);
    // Six hits close together make the rattle: the gaps add up to about 0.31 s without jitter, and
    // the last hit is down to about 0.08 of the first.
    std::vector<float> out = tumble(noise, {0.9, 0.92f, 1.08f,
                                            {{620.0f, 0.5f, 0.06f}, {1130.0f, 0.9f, 0.05f}, {1710.0f, 1.0f, 0.045f},
                                             {2480.0f, 0.7f, 0.04f}, {3390.0f, 0.5f, 0.03f}, {4870.0f, 0.3f, 0.02f}},
                                            6, 0.11f, 0.7f, 0.6f, 3000.0f, 0.003f});
    addRoom(out, 0.35f, 0.5f, 0.15f);
    return finish(std::move(out), 0.75f);
}

SynthClip ImpactRecipes::bucketKnock(uint64_t seed) {
    SynthNoise noise(seed);
    std::vector<float> out(synth::framesFor(1.6, kRate), 0.0f);
    const float tune = noise.range(0.94f, 1.06f);
    const std::vector<Mode> bucket = {{240.0f, 0.8f, 0.35f}, {387.0f, 1.0f, 0.3f},   {612.0f, 0.7f, 0.22f},
                                      {905.0f, 0.5f, 0.16f}, {1340.0f, 0.35f, 0.1f}, {2010.0f, 0.2f, 0.06f}};
    strike(out, noise, 0.0f, 1.0f, tune, bucket, 1400.0f, 0.006f);
    // The bucket rocking back: the same modes and tuning at about a third of the level, while the
    // first strike still rings.
    strike(out, noise, noise.range(0.28f, 0.36f), 0.35f, tune, bucket, 1400.0f, 0.006f);
    // The handle: small light clanks while it settles.
    const std::vector<Mode> handle = {{2900.0f, 1.0f, 0.02f}, {4700.0f, 0.6f, 0.012f}};
    bounces(noise, 5, 0.07f, 0.85f, 0.7f, [&](float at, float gain) {
        // The clanks run from 0.05 s to about 0.27 s, between the two strikes. The handle keeps a
        // tuning of 1, apart from the bucket's.
        strike(out, noise, 0.05f + at, 0.25f * gain, 1.0f, handle, 6000.0f, 0.001f);
    });
    addRoom(out, 0.45f, 0.45f, 0.2f);
    return finish(std::move(out), 0.8f);
}

SynthClip ImpactRecipes::toyKnock(uint64_t seed) {
    SynthNoise noise(seed);
    // Decays of 30 ms and less keep the knocks dry and wooden, with hardly any ring.
    std::vector<float> out = tumble(noise, {0.7, 0.85f, 1.15f,
                                            {{410.0f, 1.0f, 0.03f}, {930.0f, 0.7f, 0.02f}, {1790.0f, 0.45f, 0.012f},
                                             {2750.0f, 0.2f, 0.008f}},
                                            5, 0.13f, 0.65f, 0.55f, 1800.0f, 0.003f});
    addRoom(out, 0.3f, 0.6f, 0.15f);
    return finish(std::move(out), 0.75f);
}

SynthClip ImpactRecipes::curseHum(uint64_t seed) {
    constexpr double kLoop = 6.0;
    SynthNoise noise(seed);
    const std::size_t loopFrames = synth::framesFor(kLoop, kRate);
    const std::size_t frames = loopFrames + synth::framesFor(1.0, kRate); // overhang for the seam
    // A minor second and a tritone above a low root, each tone whole in the loop so it repeats
    // without a seam; their beating is the curse's pulse.
    constexpr std::array<double, 5> tones = {61.0, 61.7, 65.0, 86.5, 122.4};
    constexpr std::array<float, 5> level = {1.0f, 0.8f, 0.5f, 0.35f, 0.2f};
    std::array<double, 5> hz{};
    // A tone that is whole in 6 s is a multiple of 1/6 Hz: 61.0 Hz makes 366 cycles and 61.7 comes
    // to about 61.67 for 370. Those two then beat four times per loop, so the pulse repeats in
    // step as well.
    for (std::size_t k = 0; k < tones.size(); ++k) hz[k] = synth::loopFrequency(tones[k], kLoop);
    const std::vector<float> breath = synth::wander(noise, frames, kRate, 1.3f);
    Biquad whisper(Type::BandPass, 2300.0f, 3.5f, kRate);
    Biquad whisperLow(Type::BandPass, 900.0f, 2.5f, kRate);
    std::vector<float> tone(loopFrames), air(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        // The tones repeat exactly and need no overhang. The noise does not, so only the air runs
        // on past the loop, for crossfadeLoop to blend over the seam.
        if (i < loopFrames) {
            const double t = static_cast<double>(i) / kRate;
            float sum = 0.0f;
            for (std::size_t k = 0; k < tones.size(); ++k) sum += level[k] * synth::sineTurn(hz[k] * t);
            tone[i] = sum;
        }
        // Whispers: air that swells and dies in breaths.
        const float gate = std::max(0.0f, breath[i]);
        air[i] = (whisper.process(noise.white()) + 0.6f * whisperLow.process(noise.white())) * gate * gate;
    }
    const std::vector<float> airLoop = synth::crossfadeLoop(air, loopFrames);
    std::vector<float> out(loopFrames);
    for (std::size_t i = 0; i < loopFrames; ++i) out[i] = 0.35f * tone[i] + 2.2f * airLoop[i];
    // Scaling by one factor keeps the seam intact; the fade in finish would leave a gap at every
    // repeat.
    synth::normalizePeak(out, 0.6f);
    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples = std::move(out);
    return clip;
}

SynthClip ImpactRecipes::curseBreak(uint64_t seed) {
    SynthNoise noise(seed);
    std::vector<float> out(synth::framesFor(2.6, kRate), 0.0f);
    // The snap: a hard crack and the splinters after it.
    const std::vector<Mode> bone = {{850.0f, 1.0f, 0.012f}, {1650.0f, 0.8f, 0.008f}, {3100.0f, 0.5f, 0.005f}};
    const float tune = noise.range(0.9f, 1.1f);
    strike(out, noise, 0.0f, 1.0f, tune, bone, 2500.0f, 0.004f);
    bounces(noise, 4, 0.035f, 0.8f, 0.45f, [&](float at, float gain) {
        // The splinters reuse the bone modes tuned 1.3 times higher, at half level or less, all
        // within about 0.1 s of the snap.
        strike(out, noise, 0.02f + at, 0.5f * gain, tune * 1.3f, bone, 4000.0f, 0.002f);
    });
    // The curse leaving: a hiss that fades while a low groan falls away.
    Biquad hiss(Type::BandPass, 3000.0f, 0.9f, kRate);
    Biquad body(Type::LowPass, 400.0f, 0.8f, kRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i) - 0.05f;
        // The hiss and groan wait 0.05 s so that the crack stands alone. Their filters are built
        // with usable settings, because the first retuning comes only at the next multiple of 64.
        if (t < 0.0f) continue;
        if (i % 64 == 0) hiss.set(Type::BandPass, 3000.0f - 2200.0f * synth::smoothstep(0.0f, 2.2f, t), 0.9f, kRate);
        // The phase is added up step by step because the pitch falls from 110 to 40 Hz;
        // multiplying the current frequency by t would bend the pitch further than intended.
        phase = synth::advancePhase(phase, (110.0f - 70.0f * synth::smoothstep(0.0f, 2.0f, t)) / kRate);
        const float groan = body.process(synth::sawBlep(phase, 110.0 / kRate)) * synth::attackDecay(t, 0.15f, 0.7f);
        out[i] += 0.25f * hiss.process(noise.white()) * synth::attackDecay(t, 0.05f, 0.6f) + 0.5f * groan;
    }
    addRoom(out, 0.5f, 0.4f, 0.25f);
    return finish(std::move(out), 0.85f);
}

} // namespace engine
