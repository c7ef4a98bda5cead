/*
 * Gives each entry of a sound list its own audio source and plays or stops it by name. awake()
 * builds the sources and claims the shared instance, through which other classes reach Play().
 * Both name-based calls go through find() and vary() before they touch the source.
 */
#include "game/interactables/SafeAudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

namespace game {

void Sound::reflect(engine::RecordBuilder<Sound>& r) {
    r.field("name", &Sound::name)
        .field("clip", &Sound::clip)
        .field("volume", &Sound::volume)
        .field("volumeVariance", &Sound::volumeVariance)
        .field("pitch", &Sound::pitch)
        .field("pitchVariance", &Sound::pitchVariance)
        .field("loop", &Sound::loop)
        .field("mixerGroup", &Sound::mixerGroup);
}

MM_REGISTER_TYPE(SafeAudioManager)
void SafeAudioManager::reflect(engine::TypeBuilder<SafeAudioManager>& t) {
    t.field("mixerGroup", &SafeAudioManager::mixerGroup)
        .field("sounds", &SafeAudioManager::sounds)
        .op("Play", &SafeAudioManager::Play)
        .op("StopPlaying", &SafeAudioManager::StopPlaying);
    engine::ClassState::add("SafeAudioManager.instance", [] { instance.reset(); });
}

void SafeAudioManager::awake() {
    if (!instance) instance = this;
    else if (instance.get() != this) scene()->destroy(&gameObject());
    // Sources are made either way, as the sounds list asks; a duplicate's go with its object.
    for (Sound& sound : sounds) {
        // One source per sound lets different sounds overlap and keep their own clip, loop, volume
        // and pitch.
        auto* source = gameObject().addComponent<engine::AudioSource>();
        source->Clip = sound.clip;
        source->Loop = sound.loop;
        source->Group = mixerGroup;
        source->Volume = sound.volume;
        source->Pitch = sound.pitch;
        sound.source = source;
    }
}

void SafeAudioManager::onDestroy() {
    // The check matters for duplicates: when one is destroyed, the instance that came first must
    // stay registered.
    if (instance.get() == this) instance.reset();
}

// With duplicate names the first entry wins. The pointer leads into the vector, so it must not be
// kept across a change to sounds.
Sound* SafeAudioManager::find(const std::string& name) {
    for (Sound& sound : sounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

void SafeAudioManager::vary(Sound& sound) {
    engine::AudioSource* source = sound.source.get();
    if (!source) return;
    // Scaled from the entry's base value, not the source's current one, so variations never add
    // up. Volume 0.8 with variance 0.5 gives a factor from 0.75 to 1.25, hence 0.6 to 1.0.
    source->Volume = sound.volume * (1.0f + engine::Random::range(-sound.volumeVariance / 2.0f, sound.volumeVariance / 2.0f));
    source->Pitch = sound.pitch * (1.0f + engine::Random::range(-sound.pitchVariance / 2.0f, sound.pitchVariance / 2.0f));
}

void SafeAudioManager::Play(std::string name) {
    Sound* sound = find(name);
    if (!sound) {
        engine::Log::warning("Sound: " + name + " not found!");
        return;
    }
    vary(*sound);
    if (engine::AudioSource* source = sound->source.get()) source->Play();
}

void SafeAudioManager::StopPlaying(std::string name) {
    Sound* sound = find(name);
    if (!sound) {
        engine::Log::warning("Sound: " + gameObject().name() + " not found!");
        return;
    }
    vary(*sound);
    if (engine::AudioSource* source = sound->source.get()) source->Stop();
}

} // namespace game
