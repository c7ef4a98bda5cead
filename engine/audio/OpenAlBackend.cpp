/*
 * Plays the audio layers it is given through OpenAL, either on a sound device or into a memory
 * block by loopback. Each sync matches the listed layers to sources by id, starts, updates or
 * releases them, and reports which ones really have a source. In loopback mode render then
 * produces the samples; in device mode poll watches for a lost device and tries to open it again.
 * A null context_ means silent, and sources, buffers and slots belong to one context, so they are
 * dropped and rebuilt with it. OpenAL's current context is process-wide, and the calls here expect
 * it to be this backend's own.
 */
#include "engine/audio/OpenAlBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Longest stretch one update renders; a longer frame (the app coming back from the background)
// renders this much and re-seeks every source to the CPU clocks afterwards.
constexpr double kMaxRenderSeconds = 2.0;
// Used both to clamp the layer gain and as each source's AL_MAX_GAIN, whose default of 1 would cut
// off anything louder.
constexpr float kMaxGain = 4.0f;

std::string describe(ALCdevice* device) {
    const ALCchar* name = nullptr;
    // The fuller device name exists only with this extension; the plain specifier is the fallback.
    if (alcIsExtensionPresent(device, "ALC_ENUMERATE_ALL_EXT"))
        name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "unnamed";
}

} // namespace

OpenAlBackend::OpenAlBackend(Mode mode, int maxSources)
    : mode_(mode), requestedSources_(std::clamp(maxSources, 1, 256)) {}

OpenAlBackend::~OpenAlBackend() {
    closeContext();
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::createLoopback(int sampleRate, int maxSources) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::warning("audio: OpenAL has no ALC_SOFT_loopback");
        return nullptr;
    }
    // Extension functions are not linked directly and have to be looked up. This is done before
    // anything is opened, so the early returns have nothing to release.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !formatSupported || !renderSamples) {
        Log::warning("audio: OpenAL loopback entry points missing");
        return nullptr;
    }

    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(Mode::Loopback, maxSources));
    backend->sampleRate_ = std::clamp(sampleRate, 8000, 192000);
    backend->renderSamples_ = renderSamples;
    backend->device_ = openLoopback(nullptr);
    if (!backend->device_) {
        Log::warning("audio: the OpenAL loopback device did not open");
        return nullptr;
    }
    ALCenum type = ALC_FLOAT_SOFT;
    // Float output is preferred. With 16-bit, renderFloat_ makes render go through a scratch
    // buffer and convert, so lastBlock_ holds floats either way.
    if (!formatSupported(backend->device_, backend->sampleRate_, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        type = ALC_SHORT_SOFT;
        backend->renderFloat_ = false;
        if (!formatSupported(backend->device_, backend->sampleRate_, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
            Log::warning("audio: the OpenAL loopback device supports neither float nor 16-bit stereo");
            alcCloseDevice(backend->device_);
            // Cleared because the destructor also closes device_, and it must not be closed twice.
            backend->device_ = nullptr;
            return nullptr;
        }
    }
    // No HRTF and no limiter: the output is meant to be measured.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 type,
                                 ALC_FREQUENCY,
                                 backend->sampleRate_,
                                 ALC_MONO_SOURCES,
                                 backend->requestedSources_,
                                 ALC_STEREO_SOURCES,
                                 1,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    backend->context_ = alcCreateContext(backend->device_, attributes);
    if (!backend->context_ || !alcMakeContextCurrent(backend->context_)) {
        Log::warning("audio: could not create the OpenAL loopback context");
        backend->closeContext();
        return nullptr;
    }
    backend->afterContextCreated();
    return backend;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::createDevice(std::string preferredDevice, int maxSources,
                                                           float reopenInterval) {
    std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(Mode::Device, maxSources));
    backend->preferredDevice_ = std::move(preferredDevice);
    // At least 0.1 s, so a tiny or negative interval cannot make poll try to open a device on
    // every call; infinity and NaN become 2 s.
    backend->reopenInterval_ = std::isfinite(reopenInterval) ? std::max(reopenInterval, 0.1f) : 2.0f;
    // A failed open is not fatal: the caller still gets a backend, with context_ null, and poll
    // keeps trying.
    if (!backend->openDevice()) {
        char message[160];
        std::snprintf(message, sizeof message,
                      "audio: no sound device could be opened; running silent, retrying every %.1f s",
                      static_cast<double>(backend->reopenInterval_));
        Log::warning(message);
    }
    return backend;
}

bool OpenAlBackend::openDevice() {
    // The preferred device first, then the system default (headphones unplugged: the speakers).
    ALCdevice* device = nullptr;
    if (!preferredDevice_.empty()) device = alcOpenDevice(preferredDevice_.c_str());
    if (!device) device = alcOpenDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_MONO_SOURCES, requestedSources_, ALC_STEREO_SOURCES, 1, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    // The members are set only after both steps succeed, so the other methods can take a non-null
    // context_ to mean a working device. On failure the context goes before the device that owns
    // it.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    // The device chooses its own rate here, unlike loopback, where the caller's clamped rate is
    // requested.
    sampleRate_ = rate;
    afterContextCreated();
    Log::info("audio: opened sound device '" + describe(device_) + "'");
    return true;
}

void OpenAlBackend::afterContextCreated() {
    // Needs the new context to be current, because the AL extensions are asked of that context.
    float32Buffers_ = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    sourceRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    disconnectExtension_ = alcIsExtensionPresent(device_, "ALC_EXT_disconnect") == ALC_TRUE;
    // Distance is computed by the AudioSystem; OpenAL only pans.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    ALCint mono = 0, stereo = 0;
    alcGetIntegerv(device_, ALC_MONO_SOURCES, 1, &mono);
    alcGetIntegerv(device_, ALC_STEREO_SOURCES, 1, &stereo);
    const int available = mono + stereo;
    // The device's own limit wins if it is lower: 64 requested with 31 mono and 1 stereo reported
    // gives 32. If it reports nothing, the request stands until acquireSource finds the real
    // limit.
    maxSources_ = available > 0 ? std::min(requestedSources_, available) : requestedSources_;
    generatedSources_ = 0;
    // This only forgets the names and deletes nothing, so an earlier context must already have
    // gone through closeContext.
    freeSources_.clear();
    slots_.clear();
    buffers_.clear();
    frameCarry_ = 0.0;
    // Clears any error left by the setup, so that a later check does not blame its own call for
    // it.
    alGetError();
}

void OpenAlBackend::closeContext() {
    if (context_) {
        alcMakeContextCurrent(context_);
        // Buffers cannot be deleted while a source holds them, so every source is stopped and
        // detached first. Moving the used ones into freeSources_ lets one call delete them all,
        // since a generated source is either there or in a slot.
        for (auto& [id, slot] : slots_) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, 0);
            freeSources_.push_back(slot.source);
        }
        if (!freeSources_.empty())
            alDeleteSources(static_cast<ALsizei>(freeSources_.size()), freeSources_.data());
        for (auto& [id, entry] : buffers_) {
            if (entry.native) alDeleteBuffers(1, &entry.native);
            if (entry.mono) alDeleteBuffers(1, &entry.mono);
        }
        // A context should not be destroyed while it is current, and the device can be closed only
        // after its contexts are gone. Null checks around these steps let the function run on a
        // half-built or already closed backend.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
    slots_.clear();
    buffers_.clear();
    freeSources_.clear();
    generatedSources_ = 0;
    lastBlock_.clear();
}

void OpenAlBackend::loseDevice(const char* why) {
    if (mode_ != Mode::Device) return;
    if (context_) {
        char message[200];
        std::snprintf(message, sizeof message,
                      "audio: sound device lost (%s); voices keep their clocks, retrying every %.1f s", why,
                      static_cast<double>(reopenInterval_));
        Log::warning(message);
    }
    closeContext();
    // The first attempt to reopen comes after a full interval, not at once.
    reopenTimer_ = 0.0;
}

void OpenAlBackend::poll(double dt) {
    if (mode_ != Mode::Device) return;
    if (context_) {
        // Without the extension, a lost device goes unnoticed here and the context is kept.
        if (disconnectExtension_) {
            ALCint connected = ALC_TRUE;
            alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
            if (connected == ALC_FALSE) loseDevice("disconnected");
        }
        return;
    }
    // With an interval of 2 s and dt of 0.5 the fourth call tries to open. A failed try leaves
    // context_ null and the wait starts again.
    reopenTimer_ += dt;
    if (reopenTimer_ < reopenInterval_) return;
    reopenTimer_ = 0.0;
    // The new context begins with no slots, so the next sync starts each layer afresh at its
    // current cursor. A first success after a silent start is counted too.
    if (openDevice()) ++reopens_;
}

ALuint OpenAlBackend::acquireSource() {
    // Returns 0 when no source is to be had. Released sources are reused first; they keep the
    // fixed settings made below, so those are set only once.
    if (!freeSources_.empty()) {
        const ALuint source = freeSources_.back();
        freeSources_.pop_back();
        return source;
    }
    if (generatedSources_ >= maxSources_) return 0;
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) {
        // Lowering the limit stops every later sync from asking again in vain. It holds until the
        // next context is created.
        maxSources_ = generatedSources_; // the device has fewer than it said
        return 0;
    }
    ++generatedSources_;
    // Everything is placed relative to the listener by the AudioSystem.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    return source;
}

void OpenAlBackend::releaseSource(ALuint source) {
    // Stopping comes first because a playing source does not accept a change of buffer. Detaching
    // lets sweepBuffers delete the buffer later. The caller must also drop the slot, or the source
    // would be in use twice.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, 0);
    freeSources_.push_back(source);
}

ALuint OpenAlBackend::upload(const AudioClip& clip, bool downmix) {
    const bool mono = downmix || clip.channels() == 1;
    // Without float buffer support, float clips are converted to 16-bit below.
    const bool asFloat = clip.format() == AudioClip::SampleFormat::Float32 && float32Buffers_;
    const std::size_t frames = static_cast<std::size_t>(clip.frames());
    const std::size_t count = frames * (mono ? 1u : 2u);

    std::vector<int16_t> shorts;
    std::vector<float> floats;
    const void* data = nullptr;
    std::size_t bytes = 0;
    ALenum format = 0;
    if (asFloat) {
        format = mono ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32;
        if (downmix) {
            floats.resize(count);
            for (std::size_t i = 0; i < frames; ++i)
                floats[i] = clip.monoSample(static_cast<int64_t>(i));
            data = floats.data();
        } else {
            // Points straight into the clip without a copy; alBufferData takes its own copy, so
            // the pointer need only last for that call.
            data = clip.floatSamples().data();
        }
        bytes = count * sizeof(float);
    } else {
        format = mono ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        if (!downmix && clip.format() == AudioClip::SampleFormat::Int16) {
            data = clip.int16Samples().data();
        } else {
            shorts.resize(count);
            for (std::size_t i = 0; i < frames; ++i) {
                for (std::size_t c = 0; c < (mono ? 1u : 2u); ++c) {
                    const float v = mono ? clip.monoSample(static_cast<int64_t>(i))
                                         : clip.sample(static_cast<int64_t>(i), static_cast<int>(c));
                    // Clamping before scaling keeps loud samples inside 16 bits: 1.2 would give
                    // about 39320, beyond 32767. A value of 0.5 becomes 16384.
                    shorts[i * (mono ? 1u : 2u) + c] =
                        static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
                }
            }
            data = shorts.data();
        }
        bytes = count * sizeof(int16_t);
    }
    // The size is passed as a signed 32-bit number, so larger clips are refused. An empty clip
    // also gives 0, which callers treat as failure.
    if (bytes == 0 || bytes > 0x7fffffffu) return 0;

    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, format, data, static_cast<ALsizei>(bytes), clip.sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

ALuint OpenAlBackend::bufferFor(const AudioClipPtr& clip, bool positional) {
    ClipBuffers& entry = buffers_[clip->id()];
    // A failed upload is remembered, so the clip is neither tried nor logged again on every sync.
    // The mark goes when the entry does, on expiry of the clip or loss of the context.
    if (entry.failed) return 0;
    entry.clip = clip;
    // OpenAL does not pan stereo buffers, so a positional stereo clip needs a mono version. One
    // clip can hold both at once if it is played both ways.
    const bool downmix = positional && clip->channels() == 2;
    ALuint& buffer = downmix ? entry.mono : entry.native;
    if (buffer == 0) {
        buffer = upload(*clip, downmix);
        if (buffer == 0) {
            entry.failed = true;
            Log::error("audio: could not upload clip '" + clip->name() + "' to OpenAL");
        }
    }
    return buffer;
}

void OpenAlBackend::sweepBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        // The cache does not keep clips alive; once the last owner lets go, the buffers go too.
        // This runs at the end of sync, after sources of unlisted playbacks have been detached,
        // because a buffer still in use cannot be deleted.
        if (it->second.clip.expired()) {
            if (it->second.native) alDeleteBuffers(1, &it->second.native);
            if (it->second.mono) alDeleteBuffers(1, &it->second.mono);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

int OpenAlBackend::bufferCount() const {
    int count = 0;
    for (const auto& [id, entry] : buffers_)
        count += (entry.native != 0) + (entry.mono != 0);
    return count;
}

void OpenAlBackend::apply(Slot& slot, const AudioRenderLayer& layer, bool force) {
    const float gain = std::clamp(layer.gain, 0.0f, kMaxGain);
    // The slot remembers what was last sent, so unchanged values cost no OpenAL call. force sends
    // everything, for a source whose earlier settings came from another playback.
    if (force || gain != slot.gain) alSourcef(slot.source, AL_GAIN, slot.gain = gain);
    // OpenAL rejects a pitch of zero or below, so a stopped or negative pitch becomes a crawl.
    const float pitch = std::max(layer.pitch, 0.001f);
    if (force || pitch != slot.pitch) alSourcef(slot.source, AL_PITCH, slot.pitch = pitch);
    const int looping = layer.looping ? 1 : 0;
    if (force || looping != slot.looping) alSourcei(slot.source, AL_LOOPING, slot.looping = looping);
    // Sources are relative to the listener, so the origin means no panning at all.
    const Vec3 position = layer.positional ? layer.direction : Vec3(0.0f);
    if (force || position != slot.position) {
        slot.position = position;
        alSource3f(slot.source, AL_POSITION, position.x, position.y, position.z);
    }
    if (sourceRadius_) {
        const float radius = layer.positional ? std::clamp(layer.spread, 0.0f, 1.0f) : 0.0f;
        if (force || radius != slot.radius) alSourcef(slot.source, AL_SOURCE_RADIUS, slot.radius = radius);
    }
}

void OpenAlBackend::sync(std::span<const AudioRenderLayer> layers, std::vector<bool>& real) {
    real.assign(layers.size(), false);
    if (!context_) return;
    // Free the sources of playbacks no longer listed first, so newcomers can take them.
    ++syncCount_;
    // Marks the slots still listed; any slot with an older stamp belongs to a playback that has
    // ended. This saves searching the layer list once per slot.
    for (const AudioRenderLayer& layer : layers)
        if (auto found = slots_.find(layer.id); found != slots_.end()) found->second.stamp = syncCount_;
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (it->second.stamp != syncCount_) {
            releaseSource(it->second.source);
            it = slots_.erase(it);
        } else {
            ++it;
        }
    }

    for (std::size_t i = 0; i < layers.size(); ++i) {
        const AudioRenderLayer& layer = layers[i];
        // Empty clips are passed over here, which also keeps frames() - 1 below from going
        // negative.
        if (!layer.clip || layer.clip->frames() == 0) continue;
        auto found = slots_.find(layer.id);
        const bool fresh = found == slots_.end();
        if (fresh) {
            const ALuint source = acquireSource();
            // No slot is made, so the layer asks again on the next sync and can take a source
            // freed by then. Earlier layers in the list get the first choice.
            if (source == 0) continue; // stays virtual this frame
            found = slots_.emplace(layer.id, Slot{}).first;
            found->second.source = source;
        }
        Slot& slot = found->second;
        const ALuint buffer = bufferFor(layer.clip, layer.positional);
        if (buffer == 0) {
            // Gives the source back at once so that a later layer in this same pass can use it.
            releaseSource(slot.source);
            slots_.erase(found);
            continue;
        }
        // Only these cases restart a source. The buffer differs, for instance, when a stereo clip
        // switches between positional and plain. Otherwise the source runs on by itself and the
        // layer's cursor is not read, since seeking every frame would break up the sound.
        if (fresh || slot.needsSeek || slot.serial != layer.serial || slot.buffer != buffer) {
            alSourceStop(slot.source);
            alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buffer));
            apply(slot, layer, true);
            // An offset at the very end is invalid in OpenAL; the last frame is as good.
            const double last = static_cast<double>(layer.clip->frames() - 1) / layer.clip->sampleRate();
            // The offset is measured in the attached buffer, so it has to follow AL_BUFFER, and it
            // comes before play so that the sound begins there.
            alSourcef(slot.source, AL_SEC_OFFSET, static_cast<float>(std::clamp(layer.cursor, 0.0, last)));
            alSourcePlay(slot.source);
            slot.buffer = buffer;
            slot.serial = layer.serial;
            slot.needsSeek = false;
        } else {
            apply(slot, layer, false);
        }
        real[i] = true;
    }
    sweepBuffers();
}

void OpenAlBackend::render(double dt) {
    if (mode_ != Mode::Loopback || !context_) return;
    // A frame time such as 0.02f is a hair under 0.02: a thousandth of a frame of slack keeps it
    // at 960 frames (48 kHz) instead of 959 now and 961 later.
    const double wanted = dt * sampleRate_ + frameCarry_;
    auto frames = static_cast<int64_t>(std::floor(wanted + 1e-3));
    // Carries the rest of a frame over so that rounding does not add up: at 44100 Hz a dt of
    // 0.0167 wants 736.47 frames and gives 736, 736, then 737. The slack can leave the carry
    // slightly below zero.
    frameCarry_ = wanted - static_cast<double>(frames);
    const auto maxFrames = static_cast<int64_t>(kMaxRenderSeconds * sampleRate_);
    // At 48 kHz a 5 s pause wants 240000 frames but renders 96000. The sources are then behind,
    // and needsSeek makes the next sync restart them at their cursors.
    if (frames > maxFrames) {
        frames = maxFrames;
        frameCarry_ = 0.0;
        for (auto& [id, slot] : slots_)
            slot.needsSeek = true; // the CPU clocks ran further than we rendered
    }
    // Two floats per frame, left and right interleaved. Zero frames leave an empty block, not the
    // previous one.
    lastBlock_.resize(static_cast<std::size_t>(frames) * 2);
    if (frames == 0) return;
    if (renderFloat_) {
        renderSamples_(device_, lastBlock_.data(), static_cast<ALCsizei>(frames));
    } else {
        shortScratch_.resize(lastBlock_.size());
        renderSamples_(device_, shortScratch_.data(), static_cast<ALCsizei>(frames));
        for (std::size_t i = 0; i < lastBlock_.size(); ++i)
            lastBlock_[i] = shortScratch_[i] / 32768.0f;
    }
}

} // namespace engine
