#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/AudioVoice.h"

#include <optional>
#include <span>
#include <string_view>

namespace engine {

class AudioVoiceState;

// The process-wide sound system: the voices, the listener, master and group volumes, and the
// backend that makes them audible.
//
// Voices are cheap CPU-side records (thousands are fine); only voices that are sounding get an
// OpenAL source, at most AudioSystemOptions::maxRealVoices at once, the least important going
// virtual. Every clock (play position, loop wrap, end of clip) runs on the CPU from the unscaled
// time passed to update(), identical on the null, loopback and device backends; OpenAL is told
// where each source should be. All OpenAL calls happen inside update(): setters only record.
//
// Without initialise() (or after shutdown()) the system behaves as the null backend.
class AudioSystem {
public:
    // Opens the backend. Loopback falls back to null when OpenAL Soft's loopback cannot open; a
    // device that cannot open runs as null and keeps retrying. Returns true when the requested
    // backend is running. Calling it again shuts the previous one down first.
    static bool initialise(AudioBackendKind kind);
    static bool initialise(const AudioSystemOptions& options);
    // Closes the backend and resets everything: voices (their handles read as invalid), the
    // listener, master and group volumes.
    static void shutdown();
    static bool isInitialised();

    // Once per frame with the unscaled frame time in seconds. Syncs OpenAL, renders the loopback
    // block, then moves every clock on by dt.
    static void update(float unscaledDeltaTime);

    // The backend actually running: Null while a device is lost or missing.
    static AudioBackendKind backend();
    static AudioBackendKind requestedBackend();
    static std::string_view backendName();
    // A device backend that has no device right now (lost, or none at start); it retries.
    static bool isDeviceLost();
    // Tests and the console: behave exactly as if the device had been unplugged. Returns false
    // when the device backend is not the one running.
    static bool simulateDeviceLoss();

    static void setListener(const AudioListenerPose& pose);
    static const AudioListenerPose& listener();

    // 0..1; the game's pause sets it to 0.
    static void setMasterVolume(float volume);
    static float masterVolume();
    // Factor 0..1 per mixer group.
    static void setGroupVolume(AudioGroup group, float volume);
    static float groupVolume(AudioGroup group);
    // By the names scene files and settings use; false (and a warning) for an unknown group.
    static bool setGroupVolume(std::string_view group, float volume);
    static std::optional<float> groupVolume(std::string_view group);

    static AudioVoice createVoice();
    // Fire-and-forget: a temporary voice at a position (spatialBlend 1) that goes away when done.
    static void playClipAtPoint(AudioClipPtr clip, Vec3 position, float volume = 1.0f,
                                AudioGroup group = AudioGroup::Effects);
    static void stopAll();

    // The loopback's output of the last update(): interleaved, outputChannels() wide, at
    // outputSampleRate(). Empty on other backends.
    static std::span<const float> lastRenderedBlock();
    static int outputChannels();
    static int outputSampleRate();

    static AudioStats stats();

private:
    friend class AudioVoice;
    static AudioVoiceId allocateVoice(bool transient);
    static void releaseVoice(AudioVoiceId id);
    static AudioVoiceState* find(AudioVoiceId id);
    // Ids for newly sounding playbacks; also files the voice for the next update.
    static uint64_t startPlayback(AudioVoiceId id);
};

} // namespace engine
