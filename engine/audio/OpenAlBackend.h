#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Types.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// What one sounding playback should be doing now, as the AudioSystem's clocks and mix say.
struct AudioRenderLayer {
    uint64_t id = 0;     // stable while the playback sounds
    uint32_t serial = 0; // changes on restart or seek
    AudioClipPtr clip;
    bool positional = false; // mono buffer, panned by direction/spread; else played as is
    Vec3 direction{0.0f};    // OpenAL axes, relative to the listener
    float spread = 0.0f;     // 0 = point, 1 = all around
    float gain = 1.0f;       // everything multiplied in: master, groups, volume, distance
    float pitch = 1.0f;
    bool looping = false;
    double cursor = 0.0; // seconds into the clip
};

// OpenAL Soft behind the AudioSystem: either the sound card (reopened when lost) or the loopback
// device rendering into memory. Keeps a pool of sources and one buffer per clip (plus a mono
// down-mix when a stereo clip plays positionally). Internal to engine/audio.
class OpenAlBackend {
public:
    enum class Mode { Loopback, Device };

    // Null (logged) when OpenAL Soft's loopback extension is missing or refuses the format.
    static std::unique_ptr<OpenAlBackend> createLoopback(int sampleRate, int maxSources);
    // Never null: without a device it starts lost and retries every reopenInterval seconds.
    static std::unique_ptr<OpenAlBackend> createDevice(std::string preferredDevice, int maxSources,
                                                       float reopenInterval);
    ~OpenAlBackend();
    OpenAlBackend(const OpenAlBackend&) = delete;
    OpenAlBackend& operator=(const OpenAlBackend&) = delete;

    Mode mode() const { return mode_; }
    // A working context (always for loopback; for a device, not while lost).
    bool hasContext() const { return context_ != nullptr; }
    int maxSources() const { return maxSources_; }

    // First thing every update: notices a disconnected device, counts down to the next reopen.
    void poll(double dt);
    // The playbacks that should sound, most important first, no more than maxSources(). Those
    // not listed lose their source. real[i] answers whether layers[i] holds one afterwards.
    void sync(std::span<const AudioRenderLayer> layers, std::vector<bool>& real);
    // Loopback: renders dt seconds of output (fractions of a frame carry over).
    void render(double dt);
    // Drops the device as if it had been unplugged (also the path for a real disconnect).
    void loseDevice(const char* why);

    std::span<const float> lastBlock() const { return lastBlock_; }
    int outputChannels() const { return mode_ == Mode::Loopback ? 2 : 0; }
    int outputSampleRate() const { return sampleRate_; }
    int bufferCount() const;
    int reopenCount() const { return reopens_; }

private:
    struct Slot {
        ALuint source = 0;
        ALuint buffer = 0;
        uint32_t serial = 0;
        bool needsSeek = true;
        float gain = -1.0f;
        float pitch = -1.0f;
        int looping = -1;
        Vec3 position{1e30f};
        float radius = -1.0f;
        uint64_t stamp = 0; // last sync that listed it
    };
    struct ClipBuffers {
        std::weak_ptr<const AudioClip> clip;
        ALuint native = 0;
        ALuint mono = 0;
        bool failed = false;
    };

    OpenAlBackend(Mode mode, int maxSources);
    bool openDevice();
    void closeContext();
    void afterContextCreated();
    ALuint acquireSource();
    void releaseSource(ALuint source);
    ALuint bufferFor(const AudioClipPtr& clip, bool positional);
    ALuint upload(const AudioClip& clip, bool downmix);
    void sweepBuffers();
    void apply(Slot& slot, const AudioRenderLayer& layer, bool force);

    Mode mode_;
    int requestedSources_ = 64;
    int maxSources_ = 0;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool float32Buffers_ = false;
    bool sourceRadius_ = false;
    bool disconnectExtension_ = false;

    std::vector<ALuint> freeSources_;
    int generatedSources_ = 0;
    std::unordered_map<uint64_t, Slot> slots_;          // by playback id
    std::unordered_map<uint64_t, ClipBuffers> buffers_; // by clip id
    uint64_t syncCount_ = 0;

    // Device.
    std::string preferredDevice_;
    float reopenInterval_ = 2.0f;
    double reopenTimer_ = 0.0;
    int reopens_ = 0;

    // Loopback.
    int sampleRate_ = 0;
    bool renderFloat_ = true;
    double frameCarry_ = 0.0;
    std::vector<float> lastBlock_;
    std::vector<int16_t> shortScratch_;
    LPALCRENDERSAMPLESSOFT renderSamples_ = nullptr;
};

} // namespace engine
