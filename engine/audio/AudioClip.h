#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Decoded PCM in memory: mono or stereo, interleaved, stored as int16 or float32 as it was
// produced. Immutable once made, so voices and backends can share it freely.
class AudioClip {
public:
    enum class SampleFormat { Int16, Float32 };

    static constexpr int kMaxSampleRate = 384000;

    // Both return null (and log why) for anything but 1 or 2 channels, a rate outside
    // 1..kMaxSampleRate, or a sample count that is not whole frames.
    static std::shared_ptr<AudioClip> fromInt16(std::string name, std::vector<int16_t> interleaved,
                                                int channels, int sampleRate);
    static std::shared_ptr<AudioClip> fromFloat(std::string name, std::vector<float> interleaved,
                                                int channels, int sampleRate);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    SampleFormat format() const { return format_; }
    int64_t frames() const { return frames_; }
    // Seconds at pitch 1.
    double length() const { return sampleRate_ > 0 ? static_cast<double>(frames_) / sampleRate_ : 0.0; }

    // The stored samples; only the span matching format() is non-empty.
    std::span<const int16_t> int16Samples() const { return int16_; }
    std::span<const float> floatSamples() const { return float_; }

    // One sample in -1..1. channel is clamped to the clip's channels; out-of-range frames read 0.
    float sample(int64_t frame, int channel) const;
    // The average of the channels (what a positional voice plays).
    float monoSample(int64_t frame) const;

    // Unique for the process lifetime; backends key their uploaded buffers by it.
    uint64_t id() const { return id_; }

private:
    AudioClip() = default;
    static bool validate(const std::string& name, std::size_t samples, int channels, int sampleRate);
    // A checked clip with everything but its samples set; null when the description is invalid.
    static std::shared_ptr<AudioClip> shell(std::string name, std::size_t samples, int channels, int sampleRate);

    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 0;
    int64_t frames_ = 0;
    SampleFormat format_ = SampleFormat::Int16;
    std::vector<int16_t> int16_;
    std::vector<float> float_;
    uint64_t id_ = 0;
};

} // namespace engine
