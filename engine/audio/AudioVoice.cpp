/*
 * Forwards each call on a voice handle to the state that AudioSystem keeps for it. The handle
 * stores nothing but an id, and each access looks the id up again, so a voice that has gone away
 * turns setters into no-ops and makes getters answer fixed defaults. Setters clean their input
 * here, because AudioVoiceState stores what it is given. Starting a sound also takes a playback id
 * from AudioSystem, which is passed on to the state.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoiceState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// Designer data and scripts hand us NaNs now and then; they keep the previous value.
bool usable(float value) {
    // Infinities are refused as well as NaNs. The check has to come before std::clamp or std::max,
    // because a clamp does not filter out a NaN.
    return std::isfinite(value);
}

} // namespace

AudioVoice::~AudioVoice() {
    reset();
}

// The source is left with generation 0, so its destructor releases nothing and the voice keeps a
// single owner.
AudioVoice::AudioVoice(AudioVoice&& other) noexcept : id_(std::exchange(other.id_, AudioVoiceId{})) {}

AudioVoice& AudioVoice::operator=(AudioVoice&& other) noexcept {
    // Without this test a self-move would release the very voice it is meant to keep.
    if (this != &other) {
        reset();
        id_ = std::exchange(other.id_, AudioVoiceId{});
    }
    return *this;
}

void AudioVoice::reset() {
    // Generation 0 marks an empty handle. The id is cleared afterwards, so a second reset() cannot
    // release the same voice twice.
    if (id_.generation != 0) AudioSystem::releaseVoice(id_);
    id_ = AudioVoiceId{};
}

bool AudioVoice::valid() const {
    return AudioSystem::find(id_) != nullptr;
}

void AudioVoice::setClip(AudioClipPtr clip) {
    if (auto* v = AudioSystem::find(id_)) v->setClip(std::move(clip));
}
AudioClipPtr AudioVoice::clip() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->clip : nullptr;
}

void AudioVoice::setVolume(float volume) {
    // Out-of-range values are pulled to the nearest limit, so 1.7 becomes 1; a non-finite one
    // leaves the old volume in place.
    if (auto* v = AudioSystem::find(id_); v && usable(volume)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}
float AudioVoice::volume() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->volume : 1.0f;
}

void AudioVoice::setPitch(float pitch) {
    if (auto* v = AudioSystem::find(id_); v && usable(pitch)) v->pitch = std::clamp(pitch, 0.0f, 8.0f);
}
float AudioVoice::pitch() const {
    auto* v = AudioSystem::find(id_);
    // The defaults given for a missing voice match the initial values in AudioVoiceState, here a
    // pitch of 1.
    return v ? v->pitch : 1.0f;
}

void AudioVoice::setLoop(bool loop) {
    if (auto* v = AudioSystem::find(id_)) v->loop = loop;
}
bool AudioVoice::loop() const {
    auto* v = AudioSystem::find(id_);
    return v && v->loop;
}

void AudioVoice::setSpatialBlend(float blend) {
    if (auto* v = AudioSystem::find(id_); v && usable(blend)) v->spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}
float AudioVoice::spatialBlend() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->spatialBlend : 0.0f;
}

void AudioVoice::setMinDistance(float metres) {
    if (auto* v = AudioSystem::find(id_); v && usable(metres)) v->minDistance = std::max(metres, 0.0f);
}
float AudioVoice::minDistance() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->minDistance : 1.0f;
}

void AudioVoice::setMaxDistance(float metres) {
    if (auto* v = AudioSystem::find(id_); v && usable(metres)) v->maxDistance = std::max(metres, 0.0f);
}
float AudioVoice::maxDistance() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->maxDistance : 500.0f;
}

// Each float is checked separately, so a NaN volume keeps the old volume while the pitch and the
// rest are still taken. The limits repeat those of the single setters and must be changed together
// with them.
void AudioVoice::apply(const AudioVoiceSettings& s) {
    AudioVoiceState* v = AudioSystem::find(id_);
    if (!v) return;
    if (usable(s.volume)) v->volume = std::clamp(s.volume, 0.0f, 1.0f);
    if (usable(s.pitch)) v->pitch = std::clamp(s.pitch, 0.0f, 8.0f);
    v->loop = s.loop;
    if (usable(s.spatialBlend)) v->spatialBlend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
    if (usable(s.minDistance)) v->minDistance = std::max(s.minDistance, 0.0f);
    if (usable(s.maxDistance)) v->maxDistance = std::max(s.maxDistance, 0.0f);
    v->group = s.group;
    v->priority = std::clamp(s.priority, 0, 255);
}

void AudioVoice::setPosition(Vec3 position) {
    // A position is taken whole or not at all; one bad coordinate leaves all three as they were.
    if (auto* v = AudioSystem::find(id_); v && usable(position.x) && usable(position.y) && usable(position.z))
        v->position = position;
}
Vec3 AudioVoice::position() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->position : Vec3(0.0f);
}

void AudioVoice::setGroup(AudioGroup group) {
    if (auto* v = AudioSystem::find(id_)) v->group = group;
}
AudioGroup AudioVoice::group() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->group : AudioGroup::Master;
}

void AudioVoice::setPriority(int priority) {
    if (auto* v = AudioSystem::find(id_)) v->priority = std::clamp(priority, 0, 255);
}
int AudioVoice::priority() const {
    auto* v = AudioSystem::find(id_);
    return v ? v->priority : 128;
}

void AudioVoice::setEnabled(bool enabled) {
    if (auto* v = AudioSystem::find(id_)) v->setEnabled(enabled);
}
bool AudioVoice::enabled() const {
    auto* v = AudioSystem::find(id_);
    return v && v->enabled;
}

void AudioVoice::play() {
    auto* v = AudioSystem::find(id_);
    // Refused here, before a playback id is requested for a sound that would not start.
    if (!v || !v->enabled || !v->clip) return;
    // A main clip that is already playing or paused keeps its id and is only rewound; a new id is
    // requested when the clip was stopped.
    v->play(v->mainPlaying ? v->main.id : AudioSystem::startPlayback(id_));
}

void AudioVoice::stop() {
    if (auto* v = AudioSystem::find(id_)) v->stop();
}

void AudioVoice::pause() {
    if (auto* v = AudioSystem::find(id_)) v->pause();
}

void AudioVoice::unpause() {
    if (auto* v = AudioSystem::find(id_)) v->unpause();
}

bool AudioVoice::isPlaying() const {
    auto* v = AudioSystem::find(id_);
    return v && v->isPlaying();
}

bool AudioVoice::isPaused() const {
    auto* v = AudioSystem::find(id_);
    return v && v->isPaused();
}

float AudioVoice::time() const {
    auto* v = AudioSystem::find(id_);
    return v ? static_cast<float>(v->main.cursor) : 0.0f;
}

void AudioVoice::setTime(float seconds) {
    if (auto* v = AudioSystem::find(id_)) v->setTime(seconds);
}

void AudioVoice::playOneShot(AudioClipPtr clip, float volumeScale) {
    auto* v = AudioSystem::find(id_);
    if (!v || !v->enabled || !clip || !usable(volumeScale)) return;
    // Unlike the voice's own volume, the scale may go up to 4, so a one-shot can be louder than
    // the main clip.
    const float scale = std::clamp(volumeScale, 0.0f, 4.0f);
    v->playOneShot(std::move(clip), scale, AudioSystem::startPlayback(id_));
}

bool AudioVoice::getSpectrumData(std::span<float> bins, int channel) const {
    auto* v = AudioSystem::find(id_);
    if (!v) {
        // The bins are cleared even on failure, so a caller that ignores the result draws silence,
        // not old data.
        std::fill(bins.begin(), bins.end(), 0.0f);
        return false;
    }
    return v->spectrum(bins, channel);
}

} // namespace engine
