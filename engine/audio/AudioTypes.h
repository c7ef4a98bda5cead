#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which implementation plays the sound. All three keep the same playback clock: positions advance
// with the unscaled frame time handed to AudioSystem::update().
enum class AudioBackendKind {
    Null,     // no OpenAL at all: clips "play" on the CPU clock only
    Loopback, // OpenAL Soft's mixer rendering into memory (headless runs, tests)
    Device,   // the sound card through OpenAL Soft; reopens itself when the device is lost
};

std::string_view audioBackendKindName(AudioBackendKind kind);

// Mixer groups. Every voice belongs to one; its volume is multiplied by that group's factor and by
// Master's (a voice in Master only gets Master's).
enum class AudioGroup : uint8_t { Master, Music, Footsteps, Breath, Effects };
inline constexpr int kAudioGroupCount = 5;

std::string_view audioGroupName(AudioGroup group);
// Case-sensitive, as scene files spell them ("Music", "Footsteps", ...).
std::optional<AudioGroup> audioGroupFromName(std::string_view name);

// Where the ears are. Forward and up need not be unit length or exactly orthogonal.
struct AudioListenerPose {
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
};

struct AudioSystemOptions {
    AudioBackendKind backend = AudioBackendKind::Null;
    // Device to ask for first (empty: the system default). Reopening after a loss falls back to the
    // default device when this one is gone.
    std::string deviceName;
    // Loopback output rate in Hz; a device picks its own.
    int loopbackSampleRate = 48000;
    // Voices that hold an OpenAL source at once; the least important of the rest go virtual (their
    // clock runs on, they are silent) and come back when a source frees. [Limit: 1..256]
    int maxRealVoices = 64;
    // Unscaled seconds between attempts to reopen a lost or missing device.
    float reopenInterval = 2.0f;
};

// What update() did last, for tests and the console.
struct AudioStats {
    int voices = 0;        // created and not destroyed
    int activeLayers = 0;  // main clips and one-shots currently playing or paused
    int realLayers = 0;    // of those, the ones holding an OpenAL source
    int clipBuffers = 0;   // OpenAL buffers currently uploaded
    int deviceReopens = 0; // successful reopens since initialise()
};

} // namespace engine
