/*
 * Connects a scene object to one mixer voice. The public fields are the settings, and
 * applySettings() copies them to the voice, creating it when needed; it runs on awake, on enable,
 * before playing and in each late update, so a plain field write takes effect without a setter.
 * Listeners keep themselves in a shared list while enabled.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(AudioSource)
void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.field("Clip", &AudioSource::Clip)
        .field("Volume", &AudioSource::Volume)
        .field("Pitch", &AudioSource::Pitch)
        .field("Loop", &AudioSource::Loop)
        .field("PlayOnAwake", &AudioSource::PlayOnAwake)
        .field("SpatialBlend", &AudioSource::SpatialBlend)
        .field("MinDistance", &AudioSource::MinDistance)
        .field("MaxDistance", &AudioSource::MaxDistance)
        .field("Group", &AudioSource::Group)
        .field("Priority", &AudioSource::Priority)
        .op("Play", &AudioSource::Play)
        .op("Stop", &AudioSource::Stop)
        .op("Pause", &AudioSource::Pause)
        .op("UnPause", &AudioSource::UnPause)
        .op("IsPlaying", &AudioSource::IsPlaying)
        .op("PlayOneShot", &AudioSource::PlayOneShot);
}

void AudioSource::onValidate() {
    if (!audioGroupFromName(Group))
        Log::warning("Audio source on " + gameObject().path() + ": unknown group '" + Group + "', using Effects");
    if (!Clip.empty() && !AudioClipLibrary::get(Clip))
        Log::warning("Audio source on " + gameObject().path() + ": no clip '" + Clip + "'");
}

void AudioSource::applySettings() {
    if (!voice_) {
        voice_ = AudioSystem::createVoice();
        // A new voice has no position yet, so forgetting the pose makes the check below send one
        // even if the object never moved.
        positionedAt_.reset();
    }
    // Compared by name, so the library is asked only when Clip changes, not every frame; this also
    // spares a missing clip repeated lookups.
    if (loadedClip_ != Clip) {
        loadedClip_ = Clip;
        voice_.setClip(Clip.empty() ? nullptr : AudioClipLibrary::get(Clip));
    }
    // The name is parsed again only when it changes. An unknown name falls back to Effects.
    if (Group != groupName_) {
        groupName_ = Group;
        group_ = audioGroupFromName(Group).value_or(AudioGroup::Effects);
    }
    voice_.apply({Volume, Pitch, Loop, SpatialBlend, MinDistance, MaxDistance, group_, Priority});
    // Every source does this every frame: the position only when the object has moved since.
    const uint64_t pose = transform().poseVersion();
    if (positionedAt_ != pose) {
        voice_.setPosition(transform().position());
        positionedAt_ = pose;
    }
}

void AudioSource::awake() { applySettings(); }

void AudioSource::onEnable() {
    // Settings go first, so that a sound started here already has its clip, volume and position.
    applySettings();
    voice_.setEnabled(true);
    if (PlayOnAwake) voice_.play();
}

void AudioSource::onDisable() {
    voice_.stop();
    voice_.setEnabled(false);
}

void AudioSource::lateUpdate() {
    // Settings written by behaviours this frame (volume, pitch, clip) and the object's position.
    applySettings();
}

void AudioSource::Play() {
    applySettings();
    voice_.play();
}

void AudioSource::Stop() { voice_.stop(); }
void AudioSource::Pause() { voice_.pause(); }
void AudioSource::UnPause() { voice_.unpause(); }

void AudioSource::PlayOneShot(std::string clip) {
    auto c = AudioClipLibrary::get(clip);
    if (!c) {
        Log::warning("Audio source on " + gameObject().path() + ": no clip '" + clip + "'");
        return;
    }
    playOneShot(std::move(c));
}

void AudioSource::playOneShot(AudioClipPtr clip, float volumeScale) {
    applySettings();
    voice_.playOneShot(std::move(clip), volumeScale);
}

void AudioSource::setVolume(float volume) {
    // Reaches the voice at once instead of at the next lateUpdate(). The field keeps the raw
    // value: 1.5 is stored as 1.5 but sent as 1.0.
    Volume = volume;
    voice_.setVolume(std::clamp(Volume, 0.0f, 1.0f));
}

void AudioSource::setClip(AudioClipPtr clip) {
    if (!voice_) voice_ = AudioSystem::createVoice();
    // Both names change together, so the next applySettings() sees no difference and does not
    // replace the given clip with one looked up by name.
    loadedClip_ = Clip = clip ? clip->name() : std::string();
    voice_.setClip(std::move(clip));
}

namespace {
std::vector<AudioListener*>& listeners() {
    static std::vector<AudioListener*> l;
    return l;
}
} // namespace

MM_REGISTER_TYPE(AudioListener)
void AudioListener::reflect(TypeBuilder<AudioListener>&) {}

// The listener enabled longest wins; when it is disabled, the next in order of enabling takes
// over.
AudioListener* AudioListener::current() { return listeners().empty() ? nullptr : listeners().front(); }
void AudioListener::onEnable() { listeners().push_back(this); }
void AudioListener::onDisable() { std::erase(listeners(), this); }

} // namespace engine
