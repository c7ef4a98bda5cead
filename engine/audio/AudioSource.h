#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace engine {

// A sound on a scene object. Holds one voice; a positional source follows its object. Disabling
// the component or deactivating its object stops it; enabling plays it again when PlayOnAwake.
class AudioSource final : public Component {
    MM_COMPONENT(AudioSource, Component)

public:
    std::string Clip;       // a generated sound's name or a file under content/sounds
    float Volume = 1.0f;    // 0..1
    float Pitch = 1.0f;
    bool Loop = false;
    bool PlayOnAwake = false;
    float SpatialBlend = 0.0f; // 0: 2D, 1: positional
    float MinDistance = 1.0f;
    float MaxDistance = 25.0f;
    std::string Group = "Effects"; // "Music", "Footsteps", "Breath", "Effects"
    int Priority = 128;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool IsPlaying() const { return voice_.isPlaying(); }
    void PlayOneShot(std::string clip);
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    float volume() const { return Volume; }
    void setVolume(float volume);
    // Seconds into the clip.
    float time() const { return voice_.time(); }
    void setTime(float seconds) { voice_.setTime(seconds); }
    void setClip(AudioClipPtr clip);
    AudioClipPtr clip() const { return voice_.clip(); }
    AudioVoice& voice() { return voice_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;
    void onValidate() override;

private:
    void applySettings();
    AudioVoice voice_;
    std::string loadedClip_;
    std::string groupName_;                 // the Group last read into group_
    AudioGroup group_ = AudioGroup::Effects;
    std::optional<uint64_t> positionedAt_;  // the pose version the voice's position is of
};

// The ears: the audio listener follows the first enabled one each frame (the player camera).
class AudioListener final : public Component {
    MM_COMPONENT(AudioListener, Component)

public:
    static AudioListener* current();
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
