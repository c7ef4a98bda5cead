#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <span>

namespace engine {

struct AudioVoiceId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no voice
    bool operator==(const AudioVoiceId&) const = default;
};

// What a source sets on its voice every frame, given at once (one look-up of the voice); each
// value is taken as by its own setter.
struct AudioVoiceSettings {
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioGroup group = AudioGroup::Effects;
    int priority = 128;
};

// A sound source: owns one voice of the AudioSystem and destroys it with itself. Move-only.
// Every call on an empty handle, or on one whose voice went away with AudioSystem::shutdown(),
// does nothing and getters answer the defaults, so a component never has to check.
//
// Changes are recorded immediately (getters see them) and reach the backend in the next
// AudioSystem::update().
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(AudioVoice&& other) noexcept;
    AudioVoice& operator=(AudioVoice&& other) noexcept;
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    bool valid() const;
    explicit operator bool() const { return valid(); }
    AudioVoiceId id() const { return id_; }

    // A different clip stops the main clip (one-shots go on).
    void setClip(AudioClipPtr clip);
    AudioClipPtr clip() const;
    // 0..1.
    void setVolume(float volume);
    float volume() const;
    // Playback speed and pitch together. [Limit: 0..8; 0 freezes the clock]
    void setPitch(float pitch);
    float pitch() const;
    void setLoop(bool loop);
    bool loop() const;
    // 0 = plain stereo (no position), 1 = fully positional. Positional voices play a mono
    // down-mix of stereo clips.
    void setSpatialBlend(float blend);
    float spatialBlend() const;
    // Metres: full volume inside minDistance, inverse-distance falloff out to maxDistance.
    void setMinDistance(float metres);
    float minDistance() const;
    void setMaxDistance(float metres);
    float maxDistance() const;
    void setPosition(Vec3 position);
    Vec3 position() const;
    void setGroup(AudioGroup group);
    AudioGroup group() const;
    // Lower is more important when OpenAL sources run short. [Limit: 0..255, default 128]
    void setPriority(int priority);
    int priority() const;
    // Every setting above but the clip and the position.
    void apply(const AudioVoiceSettings& settings);
    // A disabled voice is stopped and ignores play requests.
    void setEnabled(bool enabled);
    bool enabled() const;

    // Starts the clip: from the position set with setTime() when stopped, from the start when
    // already playing or paused.
    void play();
    // Stops the clip and every one-shot; the position goes back to 0.
    void stop();
    // Holds the clip and the one-shots where they are; unpause() goes on from there.
    void pause();
    void unpause();
    // The main clip or a one-shot is sounding (not paused).
    bool isPlaying() const;
    bool isPaused() const;

    // Seconds into the main clip (0 when stopped, unless set).
    float time() const;
    // Clamped to the clip (wrapped when looping); a stopped voice starts there on play().
    void setTime(float seconds);

    // Fire-and-forget on this voice: its position, pitch, group and volume (times volumeScale),
    // its own cursor. Up to 16 at once; more drop the oldest.
    void playOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

    // Magnitude spectrum of the voice's most recent output (the clip's samples just before each
    // cursor, at the voice's volume): bins.size() in 64..8192, a power of two; bin k covers
    // k * clipRate / (2 * bins.size()) Hz. channel 0 = left (or mono), 1 = right, -1 = both mixed.
    // False for a bad size or an empty handle; zeros when nothing sounds.
    bool getSpectrumData(std::span<float> bins, int channel) const;

private:
    friend class AudioSystem;
    explicit AudioVoice(AudioVoiceId id) : id_(id) {}
    void reset();

    AudioVoiceId id_;
};

} // namespace engine
