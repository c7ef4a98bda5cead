/*
 * Synthesises three long beds of samples from a seed and, for the drone, a length. Each recipe
 * first fixes its length in whole frames, tunes its sustained oscillators to that exact length and
 * renders them into a tonal buffer, then renders noise through noiseBed and mixes both into a clip
 * scaled to a set peak. The random values come from one SynthNoise per call, so adding, dropping
 * or reordering a draw changes what later draws give for the same seed. Moving filters are set
 * every 16 samples, counted from sample 0, so they are set before their first use.
 */
#include "engine/audio/AmbienceRecipes.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthReverb.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

using synth::SynthClip;
using Type = Biquad::Type;

constexpr int kRate = 22050; // beds are dark; half the rate keeps them small

// A phase-accumulating oscillator; with a loop-tuned frequency it comes back to its start exactly
// once per loop.
struct Osc {
    // Counted in turns, not radians: 0.25 is a quarter cycle. The increment is turns per sample,
    // so 55 Hz at 22050 Hz adds about 0.0025 each step.
    double phase = 0.0;
    double increment = 0.0;
    Osc() = default;
    Osc(double hz, double startPhase = 0.0) : phase(startPhase), increment(hz / kRate) {}
    float sine() const { return synth::sineTurn(phase); }
    float saw() const { return synth::sawBlep(phase, increment); }
    void step() { phase = synth::advancePhase(phase, increment); }
};

// 0..1, whole cycles per loop.
float lfo(int cyclesPerLoop, double t, double loopSeconds, float phase = 0.0f) {
    // The phase argument is in radians and is turned into turns here. The cycle count has to be an
    // integer, or the value at the end of the loop would not meet the one at the start.
    return 0.5f + 0.5f * synth::sineTurn(cyclesPerLoop * t / loopSeconds + phase / synth::kTwoPi);
}

// Four breaths per loop, each bowing harder and harder and then letting go quickly: 0..1,
// continuous across the breaths and the seam.
float bowing(double t, double loopSeconds) {
    // In an 8 s loop a breath lasts 2 s: 1.7 s of rise and 0.3 s of release. At 0.85 s within is
    // 0.425, x is 0.5 and the result 0.25; squaring keeps the start of the breath gentle and puts
    // the push near its end.
    const double within = std::fmod(t * 4.0 / loopSeconds, 1.0);
    const double x = within < 0.85 ? within / 0.85 : 1.0 - (within - 0.85) / 0.15;
    return static_cast<float>(x * x);
}

// Noise material for a loop: rendered past the end by `overhang` and folded back over the start.
template <class Generate>
std::vector<float> noiseBed(std::size_t loopFrames, std::size_t overhang, Generate generate) {
    std::vector<float> render(loopFrames + overhang);
    // Generate is called once per frame in rising order, so it may carry filter and noise state
    // from one call to the next. It is also called for the overhang, so any table it indexes needs
    // loopFrames + overhang entries.
    for (std::size_t i = 0; i < render.size(); ++i)
        render[i] = generate(i);
    return synth::crossfadeLoop(render, loopFrames);
}

} // namespace

SynthClip AmbienceRecipes::drone(uint64_t seed, float seconds) {
    SynthNoise noise(seed);
    const double loop = std::clamp(static_cast<double>(seconds), 4.0, 120.0);
    const std::size_t frames = synth::framesFor(loop, kRate);
    // Tuning uses the length after rounding to whole frames, not the requested seconds; otherwise
    // the oscillators would miss their start by a fraction of a sample's worth of phase.
    const double loopExact = static_cast<double>(frames) / kRate;
    auto tune = [&](double hz) { return synth::loopFrequency(hz, loopExact); };

    // Tonal part: periodic by construction. The sweeping filter runs over two loops and the second
    // is kept, so its state at the seam matches too.
    std::array<Osc, 3> roots = {Osc(tune(55.0)), Osc(tune(55.18)), Osc(tune(54.81))};
    // Whole-cycle frequencies lie 1 / loop apart, so a 4 s loop offers steps of 0.25 Hz and a 120
    // s loop much finer ones. The detuning between the roots therefore shifts a little with the
    // length.
    Osc fifth(tune(82.41)), tritone(tune(77.78)), sub(tune(27.5));
    constexpr std::array<double, 4> metalHz = {311.1, 466.2, 587.3, 739.9};
    std::array<Osc, 4> metal;
    std::array<int, 4> metalCycles{};
    std::array<float, 4> metalPhase{};
    for (std::size_t k = 0; k < metal.size(); ++k) {
        // The random detune of up to one percent goes in before tuning, so the partial still
        // closes its last cycle at the seam.
        metal[k] = Osc(tune(metalHz[k] * noise.range(0.99f, 1.01f)));
        // The cast drops the fraction, which keeps the count whole as lfo needs: a draw of 0.5
        // gives 1 + 1 = 2 swells per loop.
        metalCycles[k] = 1 + static_cast<int>(noise.unit() * 3.0f);
        metalPhase[k] = noise.range(0.0f, synth::kTwoPi);
    }
    const float sweepPhase = noise.range(0.0f, synth::kTwoPi);
    std::vector<float> tonal(frames);
    Biquad sweep;
    std::array<float, 4> swells{};
    float tritoneLevel = 0.0f;
    // The oscillators run on from the first pass into the second without a reset, as they are back
    // at their start phase by then.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            if ((i & 15u) == 0) {
                // Slow controls, refreshed every 16 samples.
                const double t = static_cast<double>(i) / kRate;
                sweep.set(Type::LowPass, 220.0f + 500.0f * lfo(3, t, loopExact, sweepPhase), 1.2f, kRate);
                tritoneLevel = 0.2f * lfo(2, t, loopExact, 1.3f);
                for (std::size_t k = 0; k < metal.size(); ++k) {
                    const float x = lfo(metalCycles[k], t, loopExact, metalPhase[k]);
                    // Cubing keeps each partial nearly silent for most of its cycle and lets it
                    // ring out briefly: x = 0.5 gives 0.006, against 0.05 at the top.
                    swells[k] = 0.05f * x * x * x;
                }
            }
            float saws = 0.25f * fifth.saw();
            for (const Osc& root : roots)
                saws += 0.5f * root.saw();
            // Only the saws go through the sweep; the tritone and the sub are plain sines and keep
            // their level while the filter moves.
            float v = sweep.process(saws) + tritoneLevel * tritone.sine() + 0.5f * sub.sine();
            for (std::size_t k = 0; k < metal.size(); ++k)
                v += swells[k] * metal[k].sine();
            // The filter has to process the first pass as well, though its output is dropped: that
            // is what brings its state to the seam.
            if (pass == 1) tonal[i] = v;
            for (Osc& root : roots)
                root.step();
            fifth.step(), tritone.step(), sub.step();
            for (Osc& m : metal)
                m.step();
        }
    }

    // Wind through the house: brown and pink noise in a wandering band, swelling.
    const std::size_t overhang = synth::framesFor(2.0, kRate);
    // As long as the noise render, overhang included, because the generator below reads gusts[i]
    // for every frame it makes.
    const std::vector<float> gusts = synth::wander(noise, frames + overhang, kRate, 0.2f);
    Biquad band, rumble(Type::LowPass, 90.0f, 0.7f, kRate);
    std::vector<float> wind = noiseBed(frames, overhang, [&](std::size_t i) {
        const double t = static_cast<double>(i) / kRate;
        // In the overhang t runs past the loop length, but lfo repeats there, so the faded-in tail
        // has the same band position as the start it is laid over.
        if ((i & 15u) == 0) band.set(Type::BandPass, 250.0f + 250.0f * lfo(2, t, loopExact), 1.4f, kRate);
        const float air = band.process(0.7f * noise.brown() + 0.5f * noise.pink());
        return 0.35f * air * (0.6f + 0.4f * gusts[i]) + 0.6f * rumble.process(noise.brown());
    });

    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        clip.samples[i] = synth::softClip(1.2f * (tonal[i] + 2.0f * wind[i]));
    // Scaling comes after the soft clip, so the clip's drive shapes the sound while the final peak
    // stays at 0.7.
    synth::normalizePeak(clip.samples, 0.7f);
    return clip;
}

SynthClip AmbienceRecipes::menuAmbience(uint64_t seed) {
    SynthNoise noise(seed);
    const std::size_t frames = synth::framesFor(16.0, kRate);
    const double loop = static_cast<double>(frames) / kRate;
    auto tune = [&](double hz) { return synth::loopFrequency(hz, loop); };

    // A minor with a second on top, each note a pair of soft voices drifting apart.
    constexpr std::array<double, 4> chord = {110.0, 130.81, 164.81, 246.94};
    constexpr std::array<int, 4> breathCycles = {1, 2, 1, 3};
    std::array<Osc, 4> voiceA, voiceB;
    std::array<float, 4> notePhase{}, noteLevel{};
    for (std::size_t n = 0; n < chord.size(); ++n) {
        voiceA[n] = Osc(tune(chord[n]));
        // A quarter hertz higher gives a slow beat: over 16 s the A makes 1760 cycles against
        // 1764, four beats per loop.
        voiceB[n] = Osc(tune(chord[n] + 0.25));
        notePhase[n] = noise.range(0.0f, synth::kTwoPi);
    }
    // A soft voice: the fundamental with a little second and third harmonic.
    auto voice = [](const Osc& o) {
        // Whole multiples of the phase stay continuous when the phase wraps from 1 to 0, and they
        // close at the seam along with the fundamental.
        return o.sine() + 0.3f * synth::sineTurn(2.0 * o.phase) + 0.12f * synth::sineTurn(3.0 * o.phase);
    };
    std::vector<float> tonal(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        if ((i & 15u) == 0) {
            const double t = static_cast<double>(i) / kRate;
            // With the breaths at their top, eight voices at 0.125 bring the fundamentals to a sum
            // of at most 1.
            for (std::size_t n = 0; n < chord.size(); ++n)
                noteLevel[n] = 0.125f * lfo(breathCycles[n], t, loop, notePhase[n]);
        }
        float v = 0.0f;
        for (std::size_t n = 0; n < chord.size(); ++n) {
            v += noteLevel[n] * (voice(voiceA[n]) + voice(voiceB[n]));
            voiceA[n].step();
            voiceB[n].step();
        }
        tonal[i] = v;
    }
    // Two distant bells, heard through walls.
    for (double at : {2.5, 10.5}) {
        std::vector<float> strike(synth::framesFor(6.0, kRate));
        Biquad distance(Type::LowPass, 1500.0f, 0.7f, kRate);
        const double f = 220.0 * noise.range(0.995f, 1.005f);
        constexpr std::array<double, 4> ratios = {1.0, 2.0, 2.76, 4.07};
        constexpr std::array<float, 4> levels = {1.0f, 0.4f, 0.3f, 0.12f};
        std::array<Osc, 4> partials;
        // Not tuned to the loop, since a strike is a single event and not a tone held across the
        // seam.
        for (std::size_t p = 0; p < ratios.size(); ++p)
            partials[p] = Osc(f * ratios[p]);
        for (std::size_t i = 0; i < strike.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            float v = 0.0f;
            for (std::size_t p = 0; p < ratios.size(); ++p) {
                // Higher partials get shorter decays, 3, 1.5, 1 and 0.75 s, so the bell starts
                // bright and ends on its fundamental.
                v += levels[p] * partials[p].sine() *
                     synth::attackDecay(t, 0.004f, 3.0f / static_cast<float>(p + 1));
                partials[p].step();
            }
            strike[i] = distance.process(v);
        }
        synth::addWrapped(tonal, synth::framesFor(at, kRate), strike, 0.3f);
    }
    SynthReverb hall(kRate, 0.9f, 0.5f);
    // This run only fills the reverb. The next one then begins with the tail of the loop's end
    // already sounding, and tonal must stay dry until then so that both runs hear the same input.
    for (float s : tonal)
        hall.process(s);
    for (float& s : tonal)
        s += 0.45f * hall.process(s);

    const std::size_t overhang = synth::framesFor(2.0, kRate);
    const std::vector<float> sweep = synth::wander(noise, frames + overhang, kRate, 0.15f);
    const std::vector<float> gusts = synth::wander(noise, frames + overhang, kRate, 0.1f);
    Biquad band;
    std::vector<float> wind = noiseBed(frames, overhang, [&](std::size_t i) {
        // Sweep and gusts are separate wanders, so the wind's pitch and loudness move
        // independently. Neither repeats with the loop; the cross-fade in noiseBed hides that. A
        // sweep value of 0 centres the band on 850 Hz.
        if ((i & 15u) == 0) band.set(Type::BandPass, 500.0f + 350.0f * (1.0f + sweep[i]), 2.0f, kRate);
        return 0.25f * band.process(noise.pink()) * (0.5f + 0.5f * gusts[i]);
    });

    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
        clip.samples[i] = tonal[i] + 2.0f * wind[i];
    synth::normalizePeak(clip.samples, 0.55f);
    return clip;
}

SynthClip AmbienceRecipes::huntedTension(uint64_t seed) {
    SynthNoise noise(seed);
    const std::size_t frames = synth::framesFor(8.0, kRate);
    const double loop = static_cast<double>(frames) / kRate;
    auto tune = [&](double hz) { return synth::loopFrequency(hz, loop); };

    // D, E flat and A flat low: a semitone grinding against a tritone, two voices each.
    constexpr std::array<double, 3> cluster = {73.42, 77.78, 103.83};
    std::array<Osc, 3> bowA, bowB;
    for (std::size_t n = 0; n < cluster.size(); ++n) {
        // Random start phases keep the saws from all jumping together at the first sample. They
        // don't disturb the loop, because a whole number of cycles returns to any start phase.
        bowA[n] = Osc(tune(cluster[n]), noise.unit());
        // Detuned by 0.4 percent: about 0.29 Hz at 73.42 Hz, before tuning moves it to a whole
        // number of cycles.
        bowB[n] = Osc(tune(cluster[n] * 1.004), noise.unit());
    }
    // The whine: two close high partials that beat, with a slow vibrato of their own.
    Osc whineA(tune(1864.7)), whineB(tune(1975.5)), vibrato(tune(5.0));
    Biquad bow;
    std::vector<float> tonal(frames);
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < frames; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const float press = bowing(t, loop);
            // The cutoff opens with the bow pressure, from 180 Hz at the start of a breath to 1580
            // Hz at its peak, so harder bowing is brighter as well as louder.
            if ((i & 15u) == 0) bow.set(Type::LowPass, 180.0f + 1400.0f * press, 1.6f, kRate);
            float saws = 0.0f;
            for (std::size_t n = 0; n < cluster.size(); ++n)
                saws += 0.45f * (bowA[n].saw() + bowB[n].saw());
            // Moves the level of the upper partial between 0 and 1; the pitch of both stays fixed.
            const float wobble = 0.5f + 0.5f * vibrato.sine();
            const float whine = (0.05f + 0.05f * lfo(2, t, loop)) * (whineA.sine() + wobble * whineB.sine());
            if (pass == 1) tonal[i] = (0.35f + 0.65f * press) * bow.process(saws) + whine;
            for (std::size_t n = 0; n < cluster.size(); ++n) {
                bowA[n].step();
                bowB[n].step();
            }
            whineA.step(), whineB.step(), vibrato.step();
        }
    }
    // Rosin on the strings: hiss that follows the bowing.
    const std::size_t overhang = synth::framesFor(1.0, kRate);
    Biquad rosin;
    std::vector<float> hiss = noiseBed(frames, overhang, [&](std::size_t i) {
        // The modulo gives the overhang the same pressure as the loop's start, so both sides of
        // the cross-fade swell together. Pressure is 0 at each breath's start, which silences the
        // hiss there.
        const float press = bowing(static_cast<double>(i % frames) / kRate, loop);
        if ((i & 15u) == 0) rosin.set(Type::BandPass, 900.0f + 1500.0f * press, 2.0f, kRate);
        return 0.25f * press * rosin.process(noise.white());
    });
    SynthReverb room(kRate, 0.7f, 0.5f);
    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float dry = tonal[i] + hiss[i];
        // The strings and the hiss share one room, and the soft clip comes after the reverb, so it
        // squeezes the dry and wet sound together.
        clip.samples[i] = synth::softClip(1.4f * (dry + 0.35f * room.process(dry)));
    }
    synth::normalizePeak(clip.samples, 0.9f);
    return clip;
}

} // namespace engine
