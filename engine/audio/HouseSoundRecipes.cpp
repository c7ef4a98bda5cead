/*
 * Synthesises three mono ambience clips sample by sample from seeded noise, filters and envelopes.
 * Each recipe makes its own generator and filters, so nothing is shared between calls, and the
 * random draws come from one sequence: adding, removing or moving a draw changes what the later
 * ones return for the same seed. Peak normalisation comes last, after echoes and fades, so the
 * stated peak holds for the finished samples.
 */
#include "engine/audio/HouseSoundRecipes.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/Biquad.h"
#include "engine/audio/SynthNoise.h"

namespace engine {
namespace {

using Type = Biquad::Type;
constexpr int kRate = 44100;

float timeOf(std::size_t i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// A short, dull echo of the room the sound is heard from: two taps of a delay line.
void addEcho(std::vector<float>& samples, float delaySeconds, float gain) {
    const std::size_t delay = synth::framesFor(delaySeconds, kRate);
    // Walks backwards so that samples[i - delay] is still dry and one call adds one tap. Going
    // forwards would read samples already echoed and repeat the tap over and over. A clip no
    // longer than the delay is left as it is.
    for (std::size_t i = samples.size(); i-- > delay;) samples[i] += gain * samples[i - delay];
}

} // namespace

synth::SynthClip HouseSoundRecipes::floorCreak(uint64_t seed) {
    SynthNoise noise(seed);
    const float seconds = 0.9f;
    const std::size_t frames = synth::framesFor(seconds, kRate);
    const std::vector<float> wobble = synth::wander(noise, frames, kRate, 6.0f);
    // Stick-slip: a train of clicks whose rate rises as the board takes the weight, exciting the
    // board's few wooden resonances.
    std::array<Biquad, 3> modes = {Biquad(Type::BandPass, noise.range(420, 480), 14.0f, kRate),
                                   Biquad(Type::BandPass, noise.range(880, 960), 12.0f, kRate),
                                   Biquad(Type::BandPass, noise.range(1500, 1620), 10.0f, kRate)};
    // The extra 0.3 s gives the resonances and the echo room to die away after the last click.
    // wobble was made for the shorter length, hence the i < frames test below.
    std::vector<float> out(frames + synth::framesFor(0.3, kRate), 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = timeOf(i);
        const float rate = (22.0f + 40.0f * synth::smoothstep(0.0f, 0.6f, t)) * (1.0f + 0.25f * (i < frames ? wobble[i] : 0.0f));
        // phase counts clicks: at 22 per second it gains 22 / 44100 a sample and passes 1 about
        // every 2000 samples. After 0.9 s it keeps growing but sets off no more pulses.
        phase += rate / kRate;
        float pulse = 0.0f;
        if (phase >= 1.0 && t < seconds) {
            phase -= 1.0;
            pulse = 0.6f + 0.4f * noise.unit();
        }
        const float excite = pulse + 0.02f * noise.white() * (t < seconds ? 1.0f : 0.0f);
        const float env = synth::smoothstep(0.0f, 0.05f, t) * (1.0f - synth::smoothstep(seconds - 0.2f, seconds + 0.2f, t));
        out[i] = env * (modes[0].process(excite) + 0.7f * modes[1].process(excite) + 0.4f * modes[2].process(excite));
    }
    addEcho(out, 0.07f, 0.3f);
    synth::fadeOut(out, synth::framesFor(0.1, kRate));
    synth::normalizePeak(out, 0.7f);
    return {std::move(out), kRate};
}

synth::SynthClip HouseSoundRecipes::distantKnock(uint64_t seed) {
    SynthNoise noise(seed);
    std::vector<float> out(synth::framesFor(1.6, kRate), 0.0f);
    const float gap = noise.range(0.28f, 0.36f);
    for (int k = 0; k < 3; ++k) {
        // Knuckles on wood: a low thump and a short burst of noise, both muffled by the wall.
        Biquad wall(Type::LowPass, 700.0f, 0.7f, kRate);
        const float pitch = noise.range(95.0f, 120.0f);
        // One gap for all three knocks keeps the rhythm; the small shift makes it uneven. The
        // latest start is 0.05 + 2 * 0.36 + 0.02 = 0.79 s, which leaves time for the echoes inside
        // 1.6 s.
        const std::size_t start = synth::framesFor(0.05 + k * gap + noise.range(-0.02f, 0.02f), kRate);
        const float loud = k == 1 ? 1.0f : 0.8f;
        for (std::size_t i = 0; i < synth::framesFor(0.25, kRate) && start + i < out.size(); ++i) {
            const float t = timeOf(i);
            const float thump = std::sin(2.0f * std::numbers::pi_v<float> * pitch * t) * synth::expDecay(t, 0.04f);
            const float tap = noise.white() * synth::expDecay(t, 0.008f);
            out[start + i] += loud * wall.process(thump + 0.6f * tap);
        }
    }
    addEcho(out, 0.11f, 0.35f);
    // This pass echoes the first tap too: a knock of 1 comes back as 0.35 at 0.11 s, 0.2 at 0.23 s
    // and 0.07 at 0.34 s.
    addEcho(out, 0.23f, 0.2f);
    synth::normalizePeak(out, 0.6f);
    return {std::move(out), kRate};
}

synth::SynthClip HouseSoundRecipes::windGust(uint64_t seed) {
    SynthNoise noise(seed);
    const float seconds = 4.0f;
    const std::size_t frames = synth::framesFor(seconds, kRate);
    const std::vector<float> drift = synth::wander(noise, frames, kRate, 1.5f);
    Biquad band;
    Biquad whistle;
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = timeOf(i);
        const float swell = std::sin(std::numbers::pi_v<float> * t / seconds);
        // Retuning every 64 samples (about 1.5 ms) saves working out coefficients for each one. It
        // must also run at i = 0, since both filters are default-constructed and get their first
        // tuning here.
        if (i % 64 == 0) {
            band.set(Type::BandPass, 320.0f + 380.0f * swell + 120.0f * drift[i], 1.2f, kRate);
            whistle.set(Type::BandPass, 900.0f + 250.0f * drift[i], 18.0f, kRate);
        }
        const float n = noise.pink();
        // The whistle grows with the cube of the swell and the wind with its square, so the
        // whistle is heard mainly at the height of the gust: at swell 0.5 the factors are 0.031
        // and 0.25.
        out[i] = swell * swell * (band.process(n) + 0.25f * swell * whistle.process(n));
    }
    synth::fadeIn(out, synth::framesFor(0.2, kRate));
    synth::fadeOut(out, synth::framesFor(0.3, kRate));
    synth::normalizePeak(out, 0.5f);
    return {std::move(out), kRate};
}

} // namespace engine
