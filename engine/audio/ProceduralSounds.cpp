/*
 * Turns a sound name and a seed into a mono 16-bit clip. A request looks the name up in one table,
 * runs that entry's recipe to get float samples, and toClip converts them. get() derives the seed
 * from the name and keeps the result in a cache, while generate() takes the caller's seed and
 * leaves the cache alone. Table and cache are function-local statics, so they are built on first
 * use and do not depend on the start-up order of other globals. The two Gate sounds are
 * synthesised here; the other entries forward to recipe classes.
 */
#include "engine/audio/ProceduralSounds.h"

#include "engine/audio/AmbienceRecipes.h"
#include "engine/audio/Biquad.h"
#include "engine/audio/BreathRecipes.h"
#include "engine/audio/HouseSoundRecipes.h"
#include "engine/audio/ImpactRecipes.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/audio/SynthUtil.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

using Recipe = std::function<synth::SynthClip(uint64_t)>;
using Intensity = BreathRecipes::Intensity;

// The name does double duty: it is the lookup key and, through defaultSeed(), the source of the
// seed. Renaming an entry therefore changes the samples get() returns for it.
struct Entry {
    std::string name;
    // Takes nothing but the seed, so any other setting a recipe needs is fixed inside the table's
    // lambda.
    Recipe recipe;
};

// Shared by the two Gate recipes only; toClip() reads the rate from each generated clip, so
// recipes may differ.
constexpr int kGateRate = 44100;

// The Gate's presence: a low, slowly beating chord over a breath of filtered wind, 8 s that
// loop without a seam (every tone fits the loop a whole number of times).
synth::SynthClip gateHum(uint64_t seed) {
    // A tone closes on itself after 8 s only if its frequency is a multiple of 1/8 Hz. 55.4 Hz
    // would make 443.2 cycles and jump at the seam, which is why the partials go through
    // loopFrequency() below.
    constexpr double kLoop = 8.0;
    SynthNoise noise(seed);
    const std::size_t loopFrames = synth::framesFor(kLoop, kGateRate);
    const std::size_t frames = loopFrames + synth::framesFor(1.0, kGateRate); // overhang for the noise seam
    // The first two partials lie about 0.4 Hz apart, which gives a slow beat of roughly one swell
    // every 2.5 s.
    constexpr std::array<double, 5> partials = {55.0, 55.4, 82.6, 110.0, 164.5};
    constexpr std::array<float, 5> level = {1.0f, 0.8f, 0.45f, 0.35f, 0.12f};
    std::array<double, 5> increment{};
    for (std::size_t k = 0; k < partials.size(); ++k)
        increment[k] = synth::loopFrequency(partials[k], kLoop) / kGateRate;
    const std::vector<float> swell = synth::wander(noise, frames, kGateRate, 0.4f, true);
    Biquad wind(Biquad::Type::BandPass, 320.0f, 1.2f, kGateRate);
    std::vector<float> tone(loopFrames), air(frames);
    // Noise cannot be tuned to fit the loop, so the air runs one second past its end to give
    // crossfadeLoop() material to blend. The tone needs no overhang and stops at loopFrames.
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i % loopFrames) / kGateRate;
        if (i < loopFrames) {
            float sum = 0.0f;
            for (std::size_t k = 0; k < partials.size(); ++k)
                sum += level[k] * std::sin(synth::kTwoPi * static_cast<float>(std::fmod(increment[k] * kGateRate * t, 1.0)));
            tone[i] = sum;
        }
        air[i] = wind.process(noise.white()) * (0.6f + 0.4f * swell[i]);
    }
    std::vector<float> airLoop = synth::crossfadeLoop(air, loopFrames);
    synth::SynthClip clip;
    clip.sampleRate = kGateRate;
    clip.samples.resize(loopFrames);
    for (std::size_t i = 0; i < loopFrames; ++i) clip.samples[i] = 0.5f * tone[i] + 1.6f * airLoop[i];
    synth::normalizePeak(clip.samples, 0.7f);
    return clip;
}

// The Gate waking: a noise swell that rises in pitch for 2.5 s and breaks into a deep boom.
synth::SynthClip gateOpen(uint64_t seed) {
    SynthNoise noise(seed);
    const std::size_t frames = synth::framesFor(4.5, kGateRate);
    Biquad sweep(Biquad::Type::BandPass, 200.0f, 3.0f, kGateRate);
    Biquad body(Biquad::Type::LowPass, 500.0f, 0.7f, kGateRate);
    synth::SynthClip clip;
    clip.sampleRate = kGateRate;
    clip.samples.resize(frames);
    double boomPhase = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = static_cast<float>(i) / kGateRate;
        // The filter is retuned every 64 samples, about 1.5 ms, which spares computing new
        // coefficients for each sample.
        if (i % 64 == 0) // the swell's centre climbs from 200 Hz to 2.4 kHz
            sweep.set(Biquad::Type::BandPass, 200.0f + 2200.0f * synth::smoothstep(0.0f, 2.5f, t), 3.0f, kGateRate);
        // The swell reaches full level at 2.4 s, holds until 2.5 s and then dies away under the
        // boom.
        const float rise = synth::smoothstep(0.0f, 2.4f, t) * (t < 2.5f ? 1.0f : synth::expDecay(t - 2.5f, 0.12f));
        // Seconds since the boom, negative during the swell. The boom is held at zero until then,
        // and its noise filter is not run either.
        const float hit = t - 2.5f;
        boomPhase = synth::advancePhase(boomPhase, (30.0f + 50.0f * synth::expDecay(hit, 0.2f)) / kGateRate);
        const float boom = hit < 0.0f ? 0.0f
                                      : std::sin(synth::kTwoPi * static_cast<float>(boomPhase)) * synth::attackDecay(hit, 0.005f, 0.7f) +
                                            body.process(noise.white()) * synth::expDecay(hit, 0.15f);
        clip.samples[i] = 0.8f * sweep.process(noise.white()) * rise + boom;
    }
    // Comes before the normalising so that the peak is measured on what is really kept.
    synth::fadeOut(clip.samples, synth::framesFor(0.05, kGateRate));
    synth::normalizePeak(clip.samples, 0.85f);
    return clip;
}

// The one list of known sounds; names() follows its order. Numbered variants may share a recipe
// and differ only by seed: footstep_wood_1, _2 and _4 make the same call, and their different
// names give different steps.
const std::vector<Entry>& recipes() {
    static const std::vector<Entry> table = {
        {"drone", [](uint64_t s) { return AmbienceRecipes::drone(s, 24.0f); }},
        {"menu_ambience", [](uint64_t s) { return AmbienceRecipes::menuAmbience(s); }},
        {"click", [](uint64_t s) { return SoundRecipes::click(s); }},
        {"stinger", [](uint64_t s) { return SoundRecipes::stinger(s); }},
        {"logo_sting", [](uint64_t s) { return SoundRecipes::logoSting(s); }},
        {"footstep_wood_1", [](uint64_t s) { return SoundRecipes::footstepWood(s, false); }},
        {"footstep_wood_2", [](uint64_t s) { return SoundRecipes::footstepWood(s, false); }},
        {"footstep_wood_3", [](uint64_t s) { return SoundRecipes::footstepWood(s, true); }},
        {"footstep_wood_4", [](uint64_t s) { return SoundRecipes::footstepWood(s, false); }},
        {"breath_calm", [](uint64_t s) { return BreathRecipes::breathing(Intensity::Calm, s); }},
        {"breath_tired", [](uint64_t s) { return BreathRecipes::breathing(Intensity::Tired, s); }},
        {"breath_scared", [](uint64_t s) { return BreathRecipes::breathing(Intensity::Scared, s); }},
        {"breath_panicked", [](uint64_t s) { return BreathRecipes::breathing(Intensity::Panicked, s); }},
        {"heartbeat", [](uint64_t s) { return SoundRecipes::heartbeat(s); }},
        {"door_creak", [](uint64_t s) { return SoundRecipes::doorCreak(s); }},
        {"pickup_chime", [](uint64_t s) { return SoundRecipes::pickupChime(s); }},
        {"clock_tick", [](uint64_t s) { return SoundRecipes::clockTick(s); }},
        {"gate_hum", gateHum},
        {"gate_open", gateOpen},
        {"house_creak", [](uint64_t s) { return HouseSoundRecipes::floorCreak(s); }},
        {"distant_knock", [](uint64_t s) { return HouseSoundRecipes::distantKnock(s); }},
        {"wind_gust", [](uint64_t s) { return HouseSoundRecipes::windGust(s); }},
        {"knock_glass_1", [](uint64_t s) { return ImpactRecipes::glassKnock(s); }},
        {"knock_glass_2", [](uint64_t s) { return ImpactRecipes::glassKnock(s); }},
        {"knock_tin_1", [](uint64_t s) { return ImpactRecipes::tinKnock(s); }},
        {"knock_tin_2", [](uint64_t s) { return ImpactRecipes::tinKnock(s); }},
        {"knock_bucket", [](uint64_t s) { return ImpactRecipes::bucketKnock(s); }},
        {"knock_toy_1", [](uint64_t s) { return ImpactRecipes::toyKnock(s); }},
        {"knock_toy_2", [](uint64_t s) { return ImpactRecipes::toyKnock(s); }},
        {"curse_hum", [](uint64_t s) { return ImpactRecipes::curseHum(s); }},
        {"curse_break", [](uint64_t s) { return ImpactRecipes::curseBreak(s); }},
    };
    return table;
}

// A linear scan in which the first match wins, so a duplicate name further down would never be
// reached. The pointer stays valid because the table is static and never changes.
const Entry* findRecipe(std::string_view name) {
    for (const Entry& e : recipes())
        if (e.name == name) return &e;
    return nullptr;
}

// std::less<> lets find() compare a string_view directly, so a cache hit builds no temporary
// string.
std::map<std::string, AudioClipPtr, std::less<>>& cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

AudioClipPtr toClip(const std::string& name, const synth::SynthClip& generated) {
    std::vector<int16_t> pcm(generated.samples.size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(generated.samples[i], -1.0f, 1.0f) * 32767.0f));
    return AudioClip::fromInt16(name, std::move(pcm), 1, generated.sampleRate);
}

} // namespace

const std::vector<std::string>& ProceduralSounds::names() {
    // Copied from the table once; later calls return the same vector, so references to it stay
    // valid.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> out;
        for (const Entry& e : recipes())
            out.push_back(e.name);
        return out;
    }();
    return list;
}

bool ProceduralSounds::has(std::string_view name) {
    return findRecipe(name) != nullptr;
}

uint64_t ProceduralSounds::defaultSeed(std::string_view name) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : name) {
        // Without the cast, a char above 127 would be sign-extended where char is signed, and the
        // hash would then differ between platforms.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// Runs the recipe on every call, even for a seed used before. The clip carries the table's own
// copy of the name, not the caller's view.
AudioClipPtr ProceduralSounds::generate(std::string_view name, uint64_t seed) {
    const Entry* entry = findRecipe(name);
    if (!entry) {
        Log::warning("procedural sound '" + std::string(name) + "' does not exist");
        return nullptr;
    }
    return toClip(entry->name, entry->recipe(seed));
}

AudioClipPtr ProceduralSounds::get(std::string_view name) {
    auto& clips = cache();
    if (auto found = clips.find(name); found != clips.end()) return found->second;
    AudioClipPtr clip = generate(name, defaultSeed(name));
    // Only successes are stored, so an unknown name is looked up again and logs its warning on
    // each call.
    if (clip) clips.emplace(std::string(name), clip);
    return clip;
}

// A later get() makes a new clip object with the same samples, because the seed depends on the
// name alone.
void ProceduralSounds::clearCache() {
    cache().clear();
}

} // namespace engine
