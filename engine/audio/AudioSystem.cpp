/*
 * Keeps sounds as plain records in one process-wide state and lends the backend's limited sources
 * to the most important of them. Voice handles hold an index and a generation, which find() turns
 * into a record or null. Starting a playback files its voice in the listed set, and update() walks
 * only that set: it ranks the playbacks, syncs the leading ones to the backend, renders, advances
 * the clocks and drops voices that have gone quiet. Volume and listener setters store values for
 * the next update() to read. The state has no lock, so calls must not overlap between threads.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioVoiceState.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SpatialAudio.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// Below this a voice counts as 2D: no position, the clip as it is (stereo stays stereo).
constexpr float kPositionalBlend = 0.001f;
// Voices already holding a source keep it against slightly louder newcomers, so sources do not
// flip between two voices of nearly equal level every frame.
constexpr float kHoldBonus = 1.25f;

// A reusable place for one voice. The slot outlives its voice, and the generation tells a handle
// to the present voice from one to an earlier voice at the same index.
struct VoiceSlot {
    AudioVoiceState state;
    uint32_t generation = 1;
    bool alive = false;
    bool transient = false; // playClipAtPoint: released when it falls silent
    bool listed = false;    // in State::listed
};

// One playback competing for a source in this frame. The pointer leads into a slot's state, so no
// voice may be allocated or released between gathering the candidates and writing the results
// back.
struct Candidate {
    AudioPlayback* playback;
    int priority;
    float importance;
    AudioRenderLayer layer;
};

struct State {
    std::vector<VoiceSlot> slots;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> listed; // voices that may be sounding; everything else is idle
    int liveVoices = 0;
    uint64_t nextPlaybackId = 1;

    bool initialised = false;
    AudioSystemOptions options;
    std::unique_ptr<OpenAlBackend> backend;

    AudioListenerPose listener;
    float master = 1.0f;
    std::array<float, kAudioGroupCount> groups{1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

    // Working lists kept between frames so that their storage is reused; candidates and layers are
    // emptied at the end of each update.
    std::vector<Candidate> candidates;
    std::vector<AudioRenderLayer> layers;
    std::vector<bool> real;
    AudioStats stats;
};

// Never destroyed: voices owned by static objects may be released after main() returns.
State& state() {
    static State* s = new State();
    return *s;
}

float sanitizeVolume(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

void releaseSlot(State& s, uint32_t index) {
    VoiceSlot& slot = s.slots[index];
    // Makes a second release harmless; without it the index would enter freeSlots twice and two
    // voices would share one slot.
    if (!slot.alive) return;
    slot.alive = false;
    slot.transient = false;
    // Resetting the state also drops its clip references. The listed flag is left alone because
    // the index may still be in State::listed; update() clears both together.
    slot.state = AudioVoiceState{};
    // Makes handles to the old voice stale. Zero is skipped on wrap-around because find() treats
    // it as no voice.
    if (++slot.generation == 0) slot.generation = 1;
    s.freeSlots.push_back(index);
    --s.liveVoices;
}

// Builds the ranked list of playbacks that want a source, one entry for a voice's main sound and
// one for each of its one-shots.
void gatherCandidates(State& s) {
    s.candidates.clear();
    const float masterGain = s.master * s.groups[static_cast<std::size_t>(AudioGroup::Master)];
    for (uint32_t index : s.listed) {
        VoiceSlot& slot = s.slots[index];
        if (!slot.alive) continue;
        AudioVoiceState& v = slot.state;
        // Paused and frozen voices hold no source; they get one back (at their cursor) later.
        if (!v.isPlaying() || v.pitch < 1e-3f) {
            v.main.real = false;
            for (AudioPlayback& shot : v.oneShots)
                shot.real = false;
            continue;
        }
        // The Master group is already in masterGain, so a voice in that group gets 1 here to avoid
        // counting it twice. With master 0.5, Master group 0.8, Music 0.5 and voice volume 1, a
        // Music voice gets 0.2.
        const float groupGain =
            v.group == AudioGroup::Master ? 1.0f : s.groups[static_cast<std::size_t>(v.group)];
        const float gain = masterGain * groupGain * v.volume;
        const bool positional = v.spatialBlend > kPositionalBlend;
        SpatialMix mix;
        if (positional)
            mix =
                SpatialAudio::evaluate(s.listener, v.position, v.spatialBlend, v.minDistance, v.maxDistance);

        auto add = [&](AudioPlayback& playback, bool looping) {
            Candidate c{&playback, v.priority, 0.0f, {}};
            c.layer.id = playback.id;
            c.layer.serial = playback.serial;
            c.layer.clip = playback.clip;
            c.layer.positional = positional;
            c.layer.direction = mix.direction;
            c.layer.spread = mix.spread;
            c.layer.gain = gain * playback.volumeScale * mix.attenuation;
            c.layer.pitch = v.pitch;
            c.layer.looping = looping;
            c.layer.cursor = playback.cursor;
            // Reads the real flag from the last sync, so it must come before the reset below. A
            // held playback at gain 0.5 counts as 0.625: it beats a newcomer at 0.6 and loses to
            // one at 0.7. The bonus affects only the ranking, not the gain sent out.
            c.importance = c.layer.gain * (playback.real ? kHoldBonus : 1.0f);
            playback.real = false; // until the backend says otherwise
            s.candidates.push_back(std::move(c));
        };
        if (v.mainPlaying) add(v.main, v.loop);
        for (AudioPlayback& shot : v.oneShots)
            add(shot, false);
    }
    // Lower priority numbers come first whatever their loudness: priority 0 at gain 0.1 beats
    // priority 128 at gain 1. The playback id settles ties, so the older playback wins and the
    // order stays the same from frame to frame.
    std::stable_sort(s.candidates.begin(), s.candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.priority != b.priority) return a.priority < b.priority;
        if (a.importance != b.importance) return a.importance > b.importance;
        return a.layer.id < b.layer.id;
    });
}

} // namespace

bool AudioSystem::initialise(AudioBackendKind kind) {
    AudioSystemOptions options;
    options.backend = kind;
    return initialise(options);
}

bool AudioSystem::initialise(const AudioSystemOptions& options) {
    State& s = state();
    // Must come before the options are stored, since shutdown() resets them. Voices made before
    // the first initialise() are kept, because then there is nothing to shut down.
    if (s.initialised) shutdown();
    s.options = options;
    s.initialised = true;
    switch (options.backend) {
    case AudioBackendKind::Null:
        Log::info("audio: null backend (no sound, same clocks)");
        return true;
    case AudioBackendKind::Loopback:
        // On failure the backend stays null and the system still counts as initialised, so the
        // clocks run without sound.
        s.backend = OpenAlBackend::createLoopback(options.loopbackSampleRate, options.maxRealVoices);
        if (!s.backend) {
            Log::warning("audio: loopback unavailable, falling back to the null backend");
            return false;
        }
        return true;
    case AudioBackendKind::Device:
        // The backend object is kept even when it has no context, so that poll() can go on trying
        // from update().
        s.backend =
            OpenAlBackend::createDevice(options.deviceName, options.maxRealVoices, options.reopenInterval);
        return s.backend->hasContext();
    }
    return false;
}

void AudioSystem::shutdown() {
    State& s = state();
    s.backend.reset();
    // Slots are released but not removed: their raised generations are what make handles from
    // before the shutdown read as invalid.
    for (uint32_t i = 0; i < s.slots.size(); ++i)
        releaseSlot(s, i);
    for (VoiceSlot& slot : s.slots)
        slot.listed = false;
    s.listed.clear();
    s.listener = AudioListenerPose{};
    s.master = 1.0f;
    s.groups.fill(1.0f);
    s.options = AudioSystemOptions{};
    s.stats = AudioStats{};
    s.candidates.clear();
    s.layers.clear();
    s.initialised = false;
}

bool AudioSystem::isInitialised() {
    return state().initialised;
}

void AudioSystem::update(float unscaledDeltaTime) {
    State& s = state();
    // Zero, negative and non-finite times count as no time passing; the backend is still polled
    // and synced.
    const double dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0;

    // Polled before the context is checked, so a device regained here can be used in this same
    // frame.
    if (s.backend) s.backend->poll(dt);

    // Tell OpenAL where the most important playbacks are, then let it render this frame's stretch
    // from there, then move the clocks on by the same stretch.
    int realCount = 0;
    if (s.backend && s.backend->hasContext()) {
        gatherCandidates(s);
        // With 40 candidates and 32 sources, the first 32 in rank order become layers and the
        // other 8 stay virtual.
        const std::size_t n =
            std::min(s.candidates.size(), static_cast<std::size_t>(s.backend->maxSources()));
        s.layers.clear();
        for (std::size_t i = 0; i < n; ++i)
            s.layers.push_back(s.candidates[i].layer);
        s.backend->sync(s.layers, s.real);
        for (std::size_t i = 0; i < n; ++i) {
            // Layers and candidates share their order, so result i belongs to candidate i. The
            // flag feeds the hold bonus of the next ranking.
            s.candidates[i].playback->real = s.real[i];
            realCount += s.real[i] ? 1 : 0;
        }
        s.backend->render(dt);
    }
    s.candidates.clear();
    s.layers.clear(); // drop the clip references until next frame

    int activeLayers = 0;
    for (std::size_t i = 0; i < s.listed.size();) {
        const uint32_t index = s.listed[i];
        VoiceSlot& slot = s.slots[index];
        if (slot.alive) {
            // Clocks advance for virtual playbacks too, so one that gains a source later starts
            // from the right cursor.
            slot.state.advance(dt);
            if (slot.transient && !slot.state.active()) releaseSlot(s, index);
        }
        if (!slot.alive || !slot.state.active()) {
            slot.listed = false;
            // The last entry fills the gap and i stays put so that it gets its turn: removing 4
            // from {4, 7, 9} leaves {9, 7}, and 9 is looked at next.
            s.listed[i] = s.listed.back();
            s.listed.pop_back();
            continue;
        }
        activeLayers += (slot.state.mainPlaying ? 1 : 0) + static_cast<int>(slot.state.oneShots.size());
        ++i;
    }

    s.stats.voices = s.liveVoices;
    s.stats.activeLayers = activeLayers;
    s.stats.realLayers = realCount;
    s.stats.clipBuffers = s.backend ? s.backend->bufferCount() : 0;
    s.stats.deviceReopens = s.backend ? s.backend->reopenCount() : 0;
}

AudioBackendKind AudioSystem::backend() {
    const State& s = state();
    if (!s.backend || !s.backend->hasContext()) return AudioBackendKind::Null;
    return s.backend->mode() == OpenAlBackend::Mode::Loopback ? AudioBackendKind::Loopback
                                                              : AudioBackendKind::Device;
}

AudioBackendKind AudioSystem::requestedBackend() {
    return state().options.backend;
}

std::string_view AudioSystem::backendName() {
    return audioBackendKindName(backend());
}

bool AudioSystem::isDeviceLost() {
    const State& s = state();
    return s.backend && s.backend->mode() == OpenAlBackend::Mode::Device && !s.backend->hasContext();
}

bool AudioSystem::simulateDeviceLoss() {
    State& s = state();
    if (backend() != AudioBackendKind::Device) return false;
    s.backend->loseDevice("simulated");
    return true;
}

void AudioSystem::setListener(const AudioListenerPose& pose) {
    auto finite = [](Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); };
    // One bad component rejects the whole pose and keeps the previous one, so NaN does not spread
    // into the distance and direction maths.
    if (!finite(pose.position) || !finite(pose.forward) || !finite(pose.up)) return;
    state().listener = pose;
}

const AudioListenerPose& AudioSystem::listener() {
    return state().listener;
}

void AudioSystem::setMasterVolume(float volume) {
    state().master = sanitizeVolume(volume);
}
float AudioSystem::masterVolume() {
    return state().master;
}

void AudioSystem::setGroupVolume(AudioGroup group, float volume) {
    state().groups[static_cast<std::size_t>(group)] = sanitizeVolume(volume);
}
float AudioSystem::groupVolume(AudioGroup group) {
    return state().groups[static_cast<std::size_t>(group)];
}

bool AudioSystem::setGroupVolume(std::string_view group, float volume) {
    const auto found = audioGroupFromName(group);
    if (!found) {
        Log::warning("audio: unknown mixer group '" + std::string(group) + "'");
        return false;
    }
    setGroupVolume(*found, volume);
    return true;
}

std::optional<float> AudioSystem::groupVolume(std::string_view group) {
    const auto found = audioGroupFromName(group);
    if (!found) return std::nullopt;
    return groupVolume(*found);
}

AudioVoice AudioSystem::createVoice() {
    return AudioVoice(allocateVoice(false));
}

void AudioSystem::playClipAtPoint(AudioClipPtr clip, Vec3 position, float volume, AudioGroup group) {
    // An empty clip would have nothing to play, so no voice is spent on it.
    if (!clip || clip->frames() == 0) return;
    const AudioVoiceId id = allocateVoice(true);
    // Stays valid through this function, since startPlayback() adds to the listed indices but not
    // to the slots.
    AudioVoiceState* v = find(id);
    v->clip = std::move(clip);
    v->position = position;
    v->spatialBlend = 1.0f;
    v->volume = sanitizeVolume(volume);
    v->group = group;
    v->play(startPlayback(id));
}

void AudioSystem::stopAll() {
    State& s = state();
    // Walking the listed voices is enough, because startPlayback() lists a voice when it begins to
    // sound. The voices stay allocated and their handles valid.
    for (uint32_t index : s.listed)
        if (s.slots[index].alive) s.slots[index].state.stop();
}

std::span<const float> AudioSystem::lastRenderedBlock() {
    const State& s = state();
    return s.backend ? s.backend->lastBlock() : std::span<const float>{};
}

int AudioSystem::outputChannels() {
    const State& s = state();
    return s.backend ? s.backend->outputChannels() : 0;
}

int AudioSystem::outputSampleRate() {
    const State& s = state();
    return s.backend && s.backend->hasContext() ? s.backend->outputSampleRate() : 0;
}

AudioStats AudioSystem::stats() {
    AudioStats stats = state().stats;
    // The other figures date from the last update(); the voice count is taken live, as voices come
    // and go in between.
    stats.voices = state().liveVoices;
    return stats;
}

// Takes the most recently freed slot first and grows the vector only when none is free. Growing
// can move the slots, so a pointer from find() must not be kept across this call.
AudioVoiceId AudioSystem::allocateVoice(bool transient) {
    State& s = state();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(s.slots.size());
        s.slots.emplace_back();
    }
    VoiceSlot& slot = s.slots[index];
    slot.alive = true;
    slot.transient = transient;
    slot.state = AudioVoiceState{};
    ++s.liveVoices;
    return AudioVoiceId{index, slot.generation};
}

void AudioSystem::releaseVoice(AudioVoiceId id) {
    if (find(id)) releaseSlot(state(), id.index);
}

// Answers null for an empty handle, an index out of range, a released voice or an older
// generation. Callers must check the result unless they have just allocated the voice.
AudioVoiceState* AudioSystem::find(AudioVoiceId id) {
    State& s = state();
    if (id.generation == 0 || id.index >= s.slots.size()) return nullptr;
    VoiceSlot& slot = s.slots[id.index];
    return slot.alive && slot.generation == id.generation ? &slot.state : nullptr;
}

uint64_t AudioSystem::startPlayback(AudioVoiceId id) {
    State& s = state();
    if (find(id)) {
        VoiceSlot& slot = s.slots[id.index];
        // The flag keeps an index from being listed twice, which would advance its clocks twice
        // per update. A slot freed and reused between updates may still be listed, and then its
        // old entry serves the new voice.
        if (!slot.listed) {
            slot.listed = true;
            s.listed.push_back(id.index);
        }
    }
    return s.nextPlaybackId++;
}

} // namespace engine
