#include "engine/audio/ProceduralSounds.h"

#include "engine/audio/AmbienceRecipes.h"
#include "engine/audio/BreathRecipes.h"
#include "engine/audio/SoundRecipes.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace engine {
namespace {

using Recipe = std::function<synth::SynthClip(uint64_t)>;
using Intensity = BreathRecipes::Intensity;

struct Entry {
    std::string name;
    Recipe recipe;
};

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
    };
    return table;
}

const Entry* findRecipe(std::string_view name) {
    for (const Entry& e : recipes())
        if (e.name == name) return &e;
    return nullptr;
}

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
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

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
    if (clip) clips.emplace(std::string(name), clip);
    return clip;
}

void ProceduralSounds::clearCache() {
    cache().clear();
}

} // namespace engine
