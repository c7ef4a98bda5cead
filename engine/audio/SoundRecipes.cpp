/*
 * Synthesises short effects sample by sample, from struck bells and wooden creaks to heartbeats
 * and musical stings. A recipe seeds one noise stream, builds its dry signal from oscillators,
 * filtered noise and decays, adds a room where it wants one, and sets the peak level last. The
 * order of draws from the noise stream is part of the result, so moving or adding a draw changes
 * the sound a given seed produces. One-shots fade out at the end, while the looping clock and
 * heartbeat do not, since a fade would leave a gap at the seam.
 */
#include "engine/audio/SoundRecipes.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthReverb.h"

#include <array>

namespace engine {
namespace {

using synth::SynthClip;
using Type = Biquad::Type;

// The rate of every recipe here except heartbeat(), which sets its own.
constexpr int kRate = 44100;

float timeOf(std::size_t i, int rate) {
    return static_cast<float>(i) / static_cast<float>(rate);
}

// Adds reverb to a buffer in place (the buffer should already hold room for the tail).
void addRoom(std::vector<float>& samples, int rate, float size, float damping, float wet) {
    // The wet signal is added on top of the dry one, so the level can rise; callers normalise
    // afterwards. The buffer never grows, and a tail that is longer than the space left is cut
    // off, which the callers' fade hides.
    SynthReverb reverb(rate, size, damping);
    for (float& s : samples)
        s += wet * reverb.process(s);
}

// Loops stay seamless when the room runs over them twice and the second pass is kept: the tail
// from the end is then already ringing at the start.
void addRoomLooped(std::vector<float>& loop, int rate, float size, float damping, float wet) {
    SynthReverb reverb(rate, size, damping);
    // This pass only fills the reverb's memory. Its output is dropped and the loop stays
    // untouched, so the second pass starts from the same dry signal with the ending still ringing.
    for (float s : loop)
        reverb.process(s);
    for (float& s : loop)
        s += wet * reverb.process(s);
}

// A struck metal/glass bar: inharmonic partials, each decaying on its own, slightly detuned pairs.
std::vector<float> bell(float frequency, float seconds, float decayScale, int rate) {
    constexpr std::array<float, 5> ratios = {1.0f, 2.0f, 2.76f, 4.07f, 5.43f};
    constexpr std::array<float, 5> levels = {1.0f, 0.5f, 0.35f, 0.18f, 0.1f};
    // Higher partials die sooner, so the strike is bright and the ring that remains is close to
    // the fundamental.
    constexpr std::array<float, 5> decays = {0.7f, 0.45f, 0.3f, 0.18f, 0.1f};
    std::vector<float> out(synth::framesFor(seconds, rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i, rate);
        float v = 0.0f;
        for (std::size_t p = 0; p < ratios.size(); ++p) {
            const float f = frequency * ratios[p];
            // Keeps partials clear of half the sample rate, where they would fold back as false
            // tones. At 44100 Hz the limit is 19845 Hz.
            if (f > 0.45f * rate) continue;
            const float env = synth::attackDecay(t, 0.0015f, decays[p] * decayScale);
            // Each partial is a pair of sines 0.15% either side of its frequency. For 1318.5 Hz
            // they lie about 4 Hz apart, which makes the ring shimmer; the 0.5 keeps the pair
            // within the partial's level.
            v += levels[p] * env * 0.5f *
                 (std::sin(synth::kTwoPi * f * 0.9985f * t) + std::sin(synth::kTwoPi * f * 1.0015f * t));
        }
        out[i] = v;
    }
    return out;
}

// Stick-slip friction: a pulse train whose rate follows `rateHz` (per sample), ringing a bank of
// wooden resonances. This is what makes hinges and floorboards creak.
std::vector<float> creak(SynthNoise& noise, const std::vector<float>& rateHz,
                         const std::vector<float>& envelope, const std::array<float, 5>& modes, int rate) {
    constexpr std::array<float, 5> qs = {18.0f, 22.0f, 20.0f, 16.0f, 12.0f};
    constexpr std::array<float, 5> gains = {1.0f, 0.8f, 0.55f, 0.35f, 0.2f};
    std::array<Biquad, 5> resonators;
    for (std::size_t m = 0; m < modes.size(); ++m)
        resonators[m].set(Type::BandPass, modes[m], qs[m], rate);
    Biquad body(Type::LowPass, 2600.0f, 0.7f, rate);
    Biquad hissBand(Type::BandPass, 2200.0f, 1.2f, rate);
    // The length of rateHz sets the length of the result, and envelope must have at least as many
    // entries because it is read at the same index.
    const std::size_t frames = rateHz.size();
    const std::vector<float> drift = synth::wander(noise, frames, rate, 2.0f);
    std::vector<float> out(frames);
    double phase = 0.0;
    double period = 1.0;
    for (std::size_t i = 0; i < frames; ++i) {
        // Moves the resonances together by 4% of the drift every 32 samples, about 0.7 ms, so the
        // wood does not ring at fixed pitches.
        if ((i & 31u) == 0) {
            const float shift = 1.0f + 0.04f * drift[i];
            for (std::size_t m = 0; m < modes.size(); ++m)
                resonators[m].set(Type::BandPass, modes[m] * shift, qs[m], rate);
        }
        // Phase counts slips, and period stretches or shortens the wait for the next one. At 80 Hz
        // with a period of 1.15 the pulses come at about 70 per second.
        phase += rateHz[i] / rate / period;
        float excitation = 0.0f;
        if (phase >= 1.0) {
            // Keeps the fraction left over, so that rounding to whole samples does not slow the
            // pulse train down.
            phase -= std::floor(phase);
            period = 1.0 + 0.3 * noise.white(); // slips are never quite regular
            // Slips vary in strength, and now and then one is cut to 30%, as if the surfaces had
            // barely caught.
            excitation = noise.range(0.6f, 1.0f) * (noise.unit() < 0.08f ? 0.3f : 1.0f);
        }
        // A little steady noise keeps the resonators sounding between slips.
        excitation += 0.02f * noise.white();
        float ring = 0.0f;
        for (std::size_t m = 0; m < modes.size(); ++m)
            ring += gains[m] * resonators[m].process(excitation);
        const float hiss = 0.03f * hissBand.process(noise.white());
        // The envelope comes after the filters, so it silences their ringing as well as the
        // pulses.
        out[i] = (body.process(ring * 6.0f) + hiss) * envelope[i];
    }
    return out;
}

} // namespace

// Two snaps make the click: the press at time zero and a weaker, higher release 12 to 17 ms later.
SynthClip SoundRecipes::click(uint64_t seed) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples.assign(synth::framesFor(0.08, kRate), 0.0f);
    Biquad high(Type::HighPass, 2000.0f, 0.7f, kRate);
    const float tune = noise.range(0.95f, 1.05f);
    const float release = noise.range(0.012f, 0.017f);
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float t = timeOf(i, kRate);
        // Returns silence before its own start time, so both snaps can be summed for every sample.
        // A pitch of 1.15 moves the 1850 Hz mode to about 2128 Hz before tuning.
        auto snap = [&](float at, float level, float pitch) {
            const float u = t - at;
            if (u < 0.0f) return 0.0f;
            const float f = tune * pitch;
            return level * (0.55f * std::sin(synth::kTwoPi * 1850.0f * f * u) * synth::expDecay(u, 0.006f) +
                            0.30f * std::sin(synth::kTwoPi * 3300.0f * f * u) * synth::expDecay(u, 0.003f) +
                            0.35f * std::sin(synth::kTwoPi * 610.0f * f * u) * synth::expDecay(u, 0.012f));
        };
        // One filtered noise signal serves both bursts. The comparison at the end keeps the second
        // burst out until the release time.
        const float transient = high.process(noise.white()) *
                                (synth::expDecay(t, 0.0012f) + 0.35f * synth::expDecay(t - release, 0.0009f) *
                                                                   (t >= release ? 1.0f : 0.0f));
        clip.samples[i] = 0.9f * transient + snap(0.0f, 1.0f, 1.0f) + snap(release, 0.35f, 1.15f);
    }
    synth::fadeOut(clip.samples, synth::framesFor(0.005, kRate));
    synth::normalizePeak(clip.samples, 0.8f);
    return clip;
}

// Builds a 2 s loop with a tick at the start and a lower, softer tock one second in.
SynthClip SoundRecipes::clockTick(uint64_t seed) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples.assign(synth::framesFor(2.0, kRate), 0.0f);
    // Draws from the shared noise on every call, so tick and tock differ in detail as well as in
    // pitch.
    auto tick = [&](float scale) {
        std::vector<float> out(synth::framesFor(0.12, kRate));
        Biquad band(Type::BandPass, 5000.0f * scale, 1.0f, kRate);
        // Each row holds frequency in Hz, level and decay time in seconds. Scale multiplies the
        // frequency: at 0.86 the 2950 Hz mode sounds at 2537 Hz.
        constexpr std::array<std::array<float, 3>, 4> modes = {{{2950.0f, 1.0f, 0.010f},
                                                                {4420.0f, 0.6f, 0.007f},
                                                                {6900.0f, 0.35f, 0.004f},
                                                                {1730.0f, 0.4f, 0.015f}}};
        const float detune = noise.range(0.99f, 1.01f);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = timeOf(i, kRate);
            float v = 1.2f * band.process(noise.white()) * synth::expDecay(t, 0.0015f);
            for (const auto& m : modes)
                v += m[1] * std::sin(synth::kTwoPi * m[0] * scale * detune * t) * synth::expDecay(t, m[2]);
            v += 0.25f * std::sin(synth::kTwoPi * 880.0f * scale * t) * synth::expDecay(t, 0.03f); // the case
            out[i] = v;
        }
        return out;
    };
    synth::addWrapped(clip.samples, 0, tick(1.0f), 1.0f);
    // The tock ends at 1.12 s, well inside the loop, so only the room's tail has to cross the
    // seam; addRoomLooped() takes care of that.
    synth::addWrapped(clip.samples, synth::framesFor(1.0, kRate), tick(0.86f), 0.8f);
    addRoomLooped(clip.samples, kRate, 0.25f, 0.5f, 0.12f);
    synth::normalizePeak(clip.samples, 0.7f);
    return clip;
}

// A step is a heel strike followed by a softer toe strike, both exciting the same bank of board
// resonances. The creak makes its draws after the step is built, so a seed gives the same dry step
// with or without it.
SynthClip SoundRecipes::footstepWood(uint64_t seed, bool withCreak) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    const std::size_t frames = synth::framesFor(0.5, kRate);
    clip.samples.assign(frames, 0.0f);

    const float thumpHz = noise.range(85.0f, 120.0f);
    const std::array<float, 4> modes = {noise.range(210, 260), noise.range(480, 560), noise.range(1050, 1250),
                                        noise.range(2100, 2500)};
    constexpr std::array<float, 4> modeQ = {9.0f, 11.0f, 14.0f, 10.0f};
    constexpr std::array<float, 4> modeGain = {1.0f, 0.7f, 0.4f, 0.15f};
    // The toe lands 65 to 110 ms after the heel.
    const float toeAt = noise.range(0.065f, 0.11f);
    const float toeLevel = noise.range(0.35f, 0.6f);

    std::array<Biquad, 4> boards;
    for (std::size_t m = 0; m < boards.size(); ++m)
        boards[m].set(Type::BandPass, modes[m], modeQ[m], kRate);
    Biquad low(Type::LowPass, 300.0f, 0.7f, kRate);
    Biquad scuff(Type::HighPass, 3000.0f, 0.7f, kRate);
    double thumpPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = timeOf(i, kRate);
        const float toeT = t - toeAt;
        // Only these short bursts drive the boards; the longer sound comes from the filters
        // ringing on.
        float excitation = noise.white() * (synth::expDecay(t, 0.003f) +
                                            (toeT >= 0.0f ? toeLevel * synth::expDecay(toeT, 0.002f) : 0.0f));
        // The chance is per sample: 0.12 s holds 5292 samples, so a step gets about 21 specks of
        // grit.
        if (t < 0.12f && noise.unit() < 0.004f) excitation += 0.3f * noise.white(); // grit under the sole
        float ring = 0.0f;
        for (std::size_t m = 0; m < boards.size(); ++m)
            ring += modeGain[m] * boards[m].process(excitation);
        // The heel's thud drops in pitch as the board gives.
        const float bend = 1.0f + 0.5f * synth::expDecay(t, 0.012f);
        // The frequency changes from sample to sample, so the phase is accumulated; computing it
        // from t would bend the pitch wrongly. A 100 Hz thud starts at 150 Hz and settles back.
        thumpPhase = synth::advancePhase(thumpPhase, thumpHz * bend / kRate);
        const float thumpLevel =
            synth::expDecay(t, 0.05f) + (toeT >= 0.0f ? 0.5f * synth::expDecay(toeT, 0.035f) : 0.0f);
        const float thump = std::sin(synth::kTwoPi * static_cast<float>(thumpPhase)) * thumpLevel;
        clip.samples[i] =
            0.55f * thump + 3.0f * ring + 0.5f * low.process(excitation) + 0.1f * scuff.process(excitation);
    }
    // The creak spans 0.05 to 0.27 s, under the step and well inside the 0.5 s clip.
    if (withCreak) {
        const std::size_t creakFrames = synth::framesFor(0.22, kRate);
        std::vector<float> rateHz(creakFrames), envelope(creakFrames);
        const float base = noise.range(55.0f, 85.0f);
        for (std::size_t i = 0; i < creakFrames; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(creakFrames);
            // The slip rate climbs by 40% over the creak, for example from 70 towards 98 Hz, while
            // a half sine brings the level up from zero and back.
            rateHz[i] = base * (1.0f + 0.4f * u);
            envelope[i] = std::sin(std::numbers::pi_v<float> * u);
        }
        const std::array<float, 5> creakModes = {noise.range(650, 760), noise.range(1350, 1500), 2100.0f,
                                                 2900.0f, 3800.0f};
        synth::addAt(clip.samples, synth::framesFor(0.05, kRate),
                     creak(noise, rateHz, envelope, creakModes, kRate), 0.25f);
    }
    addRoom(clip.samples, kRate, 0.3f, 0.6f, 0.15f);
    synth::fadeOut(clip.samples, synth::framesFor(0.03, kRate));
    synth::normalizePeak(clip.samples, 0.9f);
    return clip;
}

SynthClip SoundRecipes::heartbeat(uint64_t seed) {
    SynthNoise noise(seed);
    // Half of kRate is plenty here, as the sound is low-passed at 260 Hz and lies far below the
    // 11025 Hz this rate can carry.
    constexpr int rate = 22050;
    // 62 beats per minute give a period of about 0.968 s, so the two-beat loop lasts about 1.94 s.
    const float period = 60.0f / 62.0f;
    SynthClip clip;
    clip.sampleRate = rate;
    clip.samples.assign(synth::framesFor(2.0 * period, rate), 0.0f);
    // One thump: a sine that starts at 1.8 times f0 and drops, such as 93.6 to 52 Hz, with a puff
    // of low noise that fades sooner than the tone.
    auto beat = [&](float f0, float tau) {
        std::vector<float> out(synth::framesFor(0.4, rate));
        Biquad thud(Type::LowPass, 120.0f, 0.7f, rate);
        double phase = 0.0;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const float t = timeOf(i, rate);
            phase = synth::advancePhase(phase, f0 * (1.0f + 0.8f * synth::expDecay(t, 0.02f)) / rate);
            out[i] =
                std::sin(synth::kTwoPi * static_cast<float>(phase)) * synth::attackDecay(t, 0.006f, tau) +
                2.0f * thud.process(noise.white()) * synth::attackDecay(t, 0.004f, tau * 0.6f);
        }
        return out;
    };
    // Two beats with their own random draws, the second slightly softer, make the repeat less
    // obvious. Each has a low first thump and a higher, weaker second one about 0.3 s later.
    for (int b = 0; b < 2; ++b) {
        const float level = b == 0 ? 1.0f : 0.94f;
        const std::size_t start = synth::framesFor(b * period, rate);
        synth::addWrapped(clip.samples, start, beat(noise.range(50.0f, 54.0f), 0.075f), level);
        synth::addWrapped(clip.samples, start + synth::framesFor(noise.range(0.29f, 0.31f), rate),
                          beat(noise.range(62.0f, 66.0f), 0.055f), 0.72f * level);
    }
    // Heard through the chest: dull, a little driven so small speakers still get harmonics.
    Biquad chest(Type::LowPass, 260.0f, 0.7f, rate);
    // softClip() is not linear, so the levels set above decide how much it distorts. Normalising
    // afterwards only scales the result and does not change its colour.
    for (float& s : clip.samples)
        s = synth::softClip(2.0f * chest.process(s));
    synth::normalizePeak(clip.samples, 0.95f);
    return clip;
}

SynthClip SoundRecipes::doorCreak(uint64_t seed) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    const float seconds = 1.7f;
    const std::size_t frames = synth::framesFor(seconds, kRate);
    // Two separate drifts: wobble unsettles the slip rate and swell the loudness, so the two do
    // not move in step.
    const std::vector<float> wobble = synth::wander(noise, frames, kRate, 8.0f);
    const std::vector<float> swell = synth::wander(noise, frames, kRate, 5.0f);
    std::vector<float> rateHz(frames), envelope(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = timeOf(i, kRate);
        // The hinge strains upwards as the door starts to move, then sags as it swings freely.
        const float rise = 28.0f + 67.0f * synth::smoothstep(0.0f, 0.9f, t);
        const float sag = 50.0f * synth::smoothstep(0.9f, 1.45f, t);
        // With no wobble the rate goes from 28 Hz at the start to 95 Hz at 0.9 s and falls to 45
        // Hz by 1.45 s. The floor keeps it positive however far the wobble dips.
        rateHz[i] = std::max(12.0f, (rise - sag) * (1.0f + 0.3f * wobble[i]));
        // Opens over 80 ms and closes over the last 250 ms; the swell only modulates the level in
        // between.
        envelope[i] = synth::smoothstep(0.0f, 0.08f, t) *
                      (1.0f - synth::smoothstep(seconds - 0.25f, seconds, t)) * (0.7f + 0.3f * swell[i]);
    }
    const std::array<float, 5> modes = {noise.range(500, 540), noise.range(1060, 1120),
                                        noise.range(1600, 1660), noise.range(2340, 2420),
                                        noise.range(3300, 3400)};
    std::vector<float> body = creak(noise, rateHz, envelope, modes, kRate);
    // Must come before addRoom(), which does not lengthen the buffer. The added 0.6 s takes the
    // clip from 1.7 to 2.3 s.
    body.resize(frames + synth::framesFor(0.6, kRate), 0.0f); // room for the hallway's tail
    addRoom(body, kRate, 0.5f, 0.4f, 0.2f);
    synth::fadeOut(body, synth::framesFor(0.15, kRate));
    synth::normalizePeak(body, 0.85f);
    clip.samples = std::move(body);
    return clip;
}

// Three bells enter 90 ms apart, each ending before the 1.6 s buffer does. The seed affects only
// the tuning.
SynthClip SoundRecipes::pickupChime(uint64_t seed) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    clip.samples.assign(synth::framesFor(1.6, kRate), 0.0f);
    // One factor for all three bells, so the chime shifts by up to about 5 cents while its
    // intervals stay true.
    const float tune = noise.range(0.997f, 1.003f);
    synth::addAt(clip.samples, 0, bell(1318.5f * tune, 1.5f, 1.0f, kRate), 1.0f); // E6
    synth::addAt(clip.samples, synth::framesFor(0.09, kRate), bell(1975.5f * tune, 1.4f, 1.0f, kRate),
                 0.8f); // B6
    synth::addAt(clip.samples, synth::framesFor(0.18, kRate), bell(2637.0f * tune, 1.3f, 0.8f, kRate),
                 0.4f); // E7
    addRoom(clip.samples, kRate, 0.55f, 0.3f, 0.3f);
    synth::fadeOut(clip.samples, synth::framesFor(0.2, kRate));
    synth::normalizePeak(clip.samples, 0.7f);
    return clip;
}

// Layers a falling boom, a dissonant string cluster and a rising band of noise, all starting at
// once.
SynthClip SoundRecipes::stinger(uint64_t seed) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    const std::size_t frames = synth::framesFor(3.2, kRate);
    clip.samples.assign(frames, 0.0f);

    // The lowest three notes lie a semitone apart, as do the fourth and fifth; the beating between
    // such neighbours makes the chord harsh.
    constexpr std::array<float, 6> cluster = {698.5f, 740.0f, 784.0f, 1046.5f, 1108.7f, 1480.0f};
    constexpr std::array<float, 6> clusterLevel = {1.0f, 0.9f, 0.85f, 0.6f, 0.55f, 0.35f};
    std::array<float, 6> vibratoHz{}, vibratoPhase{};
    std::array<double, 6> phase{};
    // Each voice gets its own vibrato speed and starting points, so the six sound like separate
    // players and do not peak together.
    for (std::size_t k = 0; k < cluster.size(); ++k) {
        vibratoHz[k] = noise.range(5.5f, 7.5f);
        vibratoPhase[k] = noise.range(0.0f, synth::kTwoPi);
        phase[k] = noise.unit();
    }
    const std::vector<float> bowing = synth::wander(noise, frames, kRate, 12.0f);
    Biquad stringsLow(Type::LowPass, 4200.0f, 0.7f, kRate);
    Biquad stringsHigh(Type::HighPass, 300.0f, 0.7f, kRate);
    Biquad slamBody(Type::LowPass, 600.0f, 0.7f, kRate);
    Biquad shriek(Type::BandPass, 2000.0f, 4.0f, kRate);
    double boomPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = timeOf(i, kRate);
        // The boom falls from 92 Hz at the start towards 32 Hz.
        boomPhase = synth::advancePhase(boomPhase, (32.0f + 60.0f * synth::expDecay(t, 0.15f)) / kRate);
        const float boom =
            std::sin(synth::kTwoPi * static_cast<float>(boomPhase)) * synth::attackDecay(t, 0.004f, 0.8f) +
            1.5f * slamBody.process(noise.white()) * synth::expDecay(t, 0.1f);

        // The strings tighten: the whole cluster bends up as it screams.
        const float tension = 1.0f + 0.03f * synth::smoothstep(0.0f, 2.5f, t);
        float strings = 0.0f;
        for (std::size_t k = 0; k < cluster.size(); ++k) {
            const float vibrato =
                1.0f + 0.006f * std::sin(synth::kTwoPi * vibratoHz[k] * t + vibratoPhase[k]);
            // The same increment must advance the phase and go to sawBlep(), which needs the step
            // size to smooth the saw's jump. The tension reaches 1.03, a rise of about half a
            // semitone.
            const double increment = cluster[k] * tension * vibrato / kRate;
            phase[k] = synth::advancePhase(phase[k], increment);
            strings += clusterLevel[k] * synth::sawBlep(phase[k], increment);
        }
        // The strings enter within 12 ms, drop from the opening accent towards 55% and are gone by
        // 3.0 s, where the closing 0.2 s fade begins.
        const float stringsEnv = synth::smoothstep(0.0f, 0.012f, t) *
                                 (0.55f + 0.45f * synth::expDecay(t, 0.25f)) *
                                 (1.0f - synth::smoothstep(1.6f, 3.0f, t)) * (0.85f + 0.15f * bowing[i]);
        strings = stringsHigh.process(stringsLow.process(strings)) * stringsEnv;

        // The noise band climbs from 2000 to 5000 Hz in 1.2 s, retuned every 32 samples.
        if ((i & 31u) == 0)
            shriek.set(Type::BandPass, 2000.0f + 3000.0f * synth::smoothstep(0.0f, 1.2f, t), 4.0f, kRate);
        const float scream =
            shriek.process(noise.white()) * synth::expDecay(t, 0.6f) * synth::smoothstep(0.0f, 0.01f, t);

        clip.samples[i] = 0.9f * boom + 0.3f * strings + 0.35f * scream;
    }
    addRoom(clip.samples, kRate, 0.85f, 0.35f, 0.35f);
    // Clipping after the reverb squeezes boom, strings and room together, which makes the whole
    // denser and louder for the same peak.
    for (float& s : clip.samples)
        s = synth::softClip(1.4f * s);
    synth::fadeOut(clip.samples, synth::framesFor(0.2, kRate));
    synth::normalizePeak(clip.samples, 0.95f);
    return clip;
}

// A chord glides up to its final pitch at 1.4 s, where a low boom and a bell mark the arrival.
SynthClip SoundRecipes::logoSting(uint64_t seed) {
    SynthNoise noise(seed);
    SynthClip clip;
    clip.sampleRate = kRate;
    const std::size_t frames = synth::framesFor(2.9, kRate);
    clip.samples.assign(frames, 0.0f);

    constexpr std::array<float, 5> notes = {146.83f, 220.0f, 293.66f, 349.23f,
                                            659.25f}; // D minor, add 9 on top
    constexpr std::array<float, 5> levels = {0.8f, 0.7f, 0.6f, 0.5f, 0.3f};
    constexpr float glideSeconds = 1.4f;
    constexpr float startRatio = 0.749f; // a fourth below
    constexpr float cents7 = 1.00405f;
    // Three oscillators for each note: two saws and a sine. Random starting phases keep them from
    // lining up in one spike at the first sample.
    std::array<std::array<double, 3>, 5> phase{};
    for (auto& p : phase)
        for (double& v : p)
            v = noise.unit();
    Biquad tone(Type::LowPass, 350.0f, 0.9f, kRate);
    double boomPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = timeOf(i, kRate);
        const float u = std::min(t / glideSeconds, 1.0f);
        // A cubic ease-out, quick at first and gentle on arrival. Halfway, at 0.7 s, the ratio is
        // already 0.749 + 0.251 * 0.875, about 0.969.
        const float glide = startRatio + (1.0f - startRatio) * (1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u));
        float chord = 0.0f;
        for (std::size_t n = 0; n < notes.size(); ++n) {
            const double f = notes[n] * glide;
            // One saw sits 7 cents above the note and the other 7 cents below, with the sine on
            // the note itself, so the chord sounds wide but stays in tune.
            const double i0 = f * cents7 / kRate, i1 = f / cents7 / kRate, i2 = f / kRate;
            phase[n][0] = synth::advancePhase(phase[n][0], i0);
            phase[n][1] = synth::advancePhase(phase[n][1], i1);
            phase[n][2] = synth::advancePhase(phase[n][2], i2);
            chord +=
                levels[n] * (0.5f * synth::sawBlep(phase[n][0], i0) + 0.5f * synth::sawBlep(phase[n][1], i1) +
                             0.6f * std::sin(synth::kTwoPi * static_cast<float>(phase[n][2])));
        }
        if ((i & 31u) == 0) {
            // The cutoff opens from 350 to 3950 Hz by 1.5 s, then closes to 1950 Hz by 2.6 s, so
            // the chord darkens as it fades.
            const float open = 350.0f + 3600.0f * synth::smoothstep(0.0f, 1.5f, t) -
                               2000.0f * synth::smoothstep(1.8f, 2.6f, t);
            tone.set(Type::LowPass, open, 0.9f, kRate);
        }
        const float swell =
            std::pow(synth::smoothstep(0.0f, 0.9f, t), 1.2f) * (1.0f - synth::smoothstep(2.0f, 2.45f, t));
        const float arrival = t - glideSeconds;
        float boom = 0.0f;
        // The phase does not move before the arrival, so the boom starts from a zero crossing. Its
        // pitch drops from 82.5 to 55 Hz.
        if (arrival >= 0.0f) {
            boomPhase = synth::advancePhase(
                boomPhase, (55.0f * (1.0f + 0.5f * synth::expDecay(arrival, 0.05f))) / kRate);
            boom = std::sin(synth::kTwoPi * static_cast<float>(boomPhase)) *
                   synth::attackDecay(arrival, 0.01f, 0.4f);
        }
        clip.samples[i] = 0.25f * tone.process(chord) * swell + 0.5f * boom;
    }
    // The bell lands with the boom, two octaves above the chord's 293.66 Hz note, and ends at 2.8
    // s, inside the 2.9 s clip.
    synth::addAt(clip.samples, synth::framesFor(glideSeconds, kRate), bell(1174.66f, 1.4f, 1.2f, kRate),
                 0.35f); // D6
    addRoom(clip.samples, kRate, 0.8f, 0.3f, 0.3f);
    // The fade starts at 2.5 s, just after the dry chord has gone at 2.45 s, so it mainly shapes
    // the bell and the room's tail.
    synth::fadeOut(clip.samples, synth::framesFor(0.4, kRate));
    synth::normalizePeak(clip.samples, 0.85f);
    return clip;
}

} // namespace engine
