#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// One clip sounding on a voice: the main clip or a one-shot. id is unique while it sounds (0 when
// not); serial moves on at every jump (restart, seek) so a backend knows to re-seek its source.
struct AudioPlayback {
    AudioClipPtr clip;
    double cursor = 0.0; // seconds into the clip
    float volumeScale = 1.0f;
    uint64_t id = 0;
    uint32_t serial = 0;
    bool real = false; // held an OpenAL source after the last update
};

// A voice's settings and its CPU-side clock. Internal to engine/audio: game code goes through
// AudioVoice. The clock is the truth on every backend: OpenAL is only told where to be.
class AudioVoiceState {
public:
    static constexpr std::size_t kMaxOneShots = 16;

    // Settings (already sanitised by AudioVoice's setters).
    AudioClipPtr clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    Vec3 position{0.0f};
    bool enabled = true;
    AudioGroup group = AudioGroup::Master;
    int priority = 128;

    // Playback.
    bool mainPlaying = false;
    bool paused = false;
    AudioPlayback main;
    std::vector<AudioPlayback> oneShots;

    // Starts (or restarts) the main clip; newId is used when it was not sounding.
    void play(uint64_t newId);
    void stop();
    void pause();
    void unpause();
    void setTime(double seconds);
    void playOneShot(AudioClipPtr shot, float volumeScale, uint64_t newId);
    void setClip(AudioClipPtr newClip);
    void setEnabled(bool value);

    bool isPlaying() const { return !paused && (mainPlaying || !oneShots.empty()); }
    bool isPaused() const { return paused && (mainPlaying || !oneShots.empty()); }
    // Anything the update has to look at (sounding or paused).
    bool active() const { return mainPlaying || !oneShots.empty(); }

    // Moves the clocks on by unscaled seconds: loops wrap, ends stop.
    void advance(double dt);

    // Magnitudes of the recent output around the cursors (main and one-shots, at the voice's volume).
    // Returns false when bins.size() is not a power of two in 64..8192; fills zeros when silent.
    bool spectrum(std::span<float> bins, int channel) const;
};

} // namespace engine
