/*
 * Builds AudioClip objects from decoded samples and reads single samples back. Both factories go
 * through shell, which checks the description, fills in all but the samples and hands out the id;
 * the factory then sets the format and moves the samples in. The readers rely on that check:
 * frames_ times channels_ is the size of the stored vector.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace engine {
namespace {

// The atomic increment gives each clip its own number even when threads make clips at once. Ids
// start at 1, so 0 is left as the field's unset value.
uint64_t nextClipId() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

} // namespace

bool AudioClip::validate(const std::string& name, std::size_t samples, int channels, int sampleRate) {
    char message[256];
    // The channel count is checked first because the frame check divides by it. Zero samples pass
    // and make a clip of no frames; five stereo samples are refused.
    if (channels != 1 && channels != 2) {
        std::snprintf(message, sizeof message, "audio clip '%s': %d channels (only mono or stereo)",
                      name.c_str(), channels);
    } else if (sampleRate <= 0 || sampleRate > kMaxSampleRate) {
        std::snprintf(message, sizeof message, "audio clip '%s': sample rate %d Hz out of range",
                      name.c_str(), sampleRate);
    } else if (samples % static_cast<std::size_t>(channels) != 0) {
        std::snprintf(message, sizeof message, "audio clip '%s': %zu samples is not whole %d-channel frames",
                      name.c_str(), samples, channels);
    } else {
        return true;
    }
    Log::error(message);
    return false;
}

std::shared_ptr<AudioClip> AudioClip::shell(std::string name, std::size_t samples, int channels, int sampleRate) {
    if (!validate(name, samples, channels, sampleRate)) return nullptr;
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = channels;
    clip->sampleRate_ = sampleRate;
    clip->frames_ = static_cast<int64_t>(samples / static_cast<std::size_t>(channels));
    clip->id_ = nextClipId();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromInt16(std::string name, std::vector<int16_t> interleaved,
                                                int channels, int sampleRate) {
    // The size is taken here, before the vector is moved into the clip below.
    auto clip = shell(std::move(name), interleaved.size(), channels, sampleRate);
    if (!clip) return nullptr;
    clip->format_ = SampleFormat::Int16;
    clip->int16_ = std::move(interleaved);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::fromFloat(std::string name, std::vector<float> interleaved,
                                                int channels, int sampleRate) {
    auto clip = shell(std::move(name), interleaved.size(), channels, sampleRate);
    if (!clip) return nullptr;
    clip->format_ = SampleFormat::Float32;
    clip->float_ = std::move(interleaved);
    return clip;
}

float AudioClip::sample(int64_t frame, int channel) const {
    if (frame < 0 || frame >= frames_) return 0.0f;
    const int c = std::clamp(channel, 0, channels_ - 1);
    // Frame 3, channel 1 of a stereo clip is at index 3 * 2 + 1 = 7.
    const std::size_t index =
        static_cast<std::size_t>(frame) * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c);
    // Dividing by 32768 maps the lowest value to exactly -1 and the highest, 32767, to just under
    // 1.
    if (format_ == SampleFormat::Int16) return static_cast<float>(int16_[index]) / 32768.0f;
    return float_[index];
}

float AudioClip::monoSample(int64_t frame) const {
    if (channels_ == 1) return sample(frame, 0);
    // Halving the sum keeps two full-scale channels within range: 0.8 and 0.2 give 0.5.
    return 0.5f * (sample(frame, 0) + sample(frame, 1));
}

} // namespace engine
