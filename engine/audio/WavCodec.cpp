/*
 * Parses a RIFF/WAVE byte buffer into an AudioClip. decode() checks the signature, walks the
 * chunks to collect the format fields and a pointer to the sample bytes, validates the two
 * together, and only then converts the samples. The pointer refers into the caller's buffer, which
 * has to stay alive during the call. Each rejection goes through fail(), which logs the reason and
 * yields null.
 */
#include "engine/audio/WavCodec.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Builds the value from single bytes, so neither host byte order nor alignment matters. The caller
// must have checked that the bytes exist.
uint16_t readU16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

std::shared_ptr<AudioClip> fail(const std::string& name, const char* why) {
    Log::error("WAV '" + name + "': " + why);
    return nullptr;
}

struct Format {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

} // namespace

bool WavCodec::looksLikeWav(std::span<const uint8_t> bytes) {
    return bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
           std::memcmp(bytes.data() + 8, "WAVE", 4) == 0;
}

std::shared_ptr<AudioClip> WavCodec::decode(std::span<const uint8_t> bytes, const std::string& name) {
    if (!looksLikeWav(bytes)) return fail(name, "not a RIFF/WAVE file");

    std::optional<Format> format;
    const uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    bool truncated = false;

    // Walk the chunks; the RIFF size field is ignored because streaming writers leave it wrong.
    std::size_t offset = 12;
    // Requires a whole 8-byte chunk header, so the subtraction for available cannot wrap; a
    // shorter remainder ends the walk.
    while (offset + 8 <= bytes.size()) {
        const uint8_t* header = bytes.data() + offset;
        const uint32_t chunkSize = readU32(header + 4);
        const std::size_t bodyOffset = offset + 8;
        const std::size_t available = bytes.size() - bodyOffset;
        if (std::memcmp(header, "fmt ", 4) == 0) {
            // Two separate limits: the declared size keeps the fields from being read out of the
            // next chunk, the available count keeps reads inside the buffer.
            if (chunkSize < 16 || available < 16) return fail(name, "format chunk too short");
            const uint8_t* body = bytes.data() + bodyOffset;
            Format f;
            f.tag = readU16(body);
            f.channels = readU16(body + 2);
            f.sampleRate = readU32(body + 4);
            f.blockAlign = readU16(body + 12);
            f.bitsPerSample = readU16(body + 14);
            if (f.tag == kFormatExtensible) {
                // cbSize(2) validBits(2) channelMask(4) then the sub-format GUID, whose first two
                // bytes are the real format tag.
                if (chunkSize < 40 || available < 40) return fail(name, "extensible format chunk too short");
                f.tag = readU16(body + 24);
            }
            format = f;
        } else if (std::memcmp(header, "data", 4) == 0) {
            data = bytes.data() + bodyOffset;
            dataSize = chunkSize;
            // A chunk claiming more than the buffer holds is cut to what is there, so a file that
            // was cut short still plays.
            if (dataSize > available) {
                dataSize = available;
                truncated = true;
            }
            // If the samples come before the format, the walk goes on to look for it.
            if (format) break; // all we need; anything after the samples is metadata
        }
        // Chunks are padded to even sizes.
        const uint64_t next = static_cast<uint64_t>(bodyOffset) + chunkSize + (chunkSize & 1u);
        if (next > bytes.size()) break;
        offset = static_cast<std::size_t>(next);
    }

    if (!format) return fail(name, "no format chunk");
    if (!data) return fail(name, "no data chunk");
    const Format& f = *format;
    if (f.channels != 1 && f.channels != 2) {
        char why[64];
        std::snprintf(why, sizeof why, "%u channels (only mono or stereo)", f.channels);
        return fail(name, why);
    }
    if (f.sampleRate == 0 || f.sampleRate > static_cast<uint32_t>(AudioClip::kMaxSampleRate))
        return fail(name, "sample rate out of range");

    const bool pcm8 = f.tag == kFormatPcm && f.bitsPerSample == 8;
    const bool pcm16 = f.tag == kFormatPcm && f.bitsPerSample == 16;
    const bool float32 = f.tag == kFormatFloat && f.bitsPerSample == 32;
    if (!pcm8 && !pcm16 && !float32) {
        char why[96];
        std::snprintf(why, sizeof why, "unsupported sample format (tag %u, %u bits)", f.tag, f.bitsPerSample);
        return fail(name, why);
    }
    const std::size_t bytesPerSample = f.bitsPerSample / 8u;
    const std::size_t frameBytes = bytesPerSample * f.channels;
    // A block alignment of zero is accepted as unspecified; otherwise it must equal the computed
    // frame size, as the conversion below assumes tightly packed samples.
    if (f.blockAlign != 0 && f.blockAlign != frameBytes)
        return fail(name, "block alignment does not match format");

    // Integer division drops a partial last frame: 4003 bytes of 16-bit stereo, at 4 bytes a
    // frame, give 1000 frames and a warning.
    const std::size_t frames = dataSize / frameBytes;
    if (frames == 0) return fail(name, "no samples");
    if (truncated || dataSize % frameBytes != 0)
        Log::warning("WAV '" + name + "': data chunk is truncated, reading the whole frames present");

    const std::size_t count = frames * f.channels;
    if (float32) {
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            float value;
            // Copied bytewise because the sample data may not be aligned for float. NaN and
            // infinity become silence.
            std::memcpy(&value, data + i * 4, 4);
            samples[i] = std::isfinite(value) ? value : 0.0f;
        }
        return AudioClip::fromFloat(name, std::move(samples), f.channels, static_cast<int>(f.sampleRate));
    }
    std::vector<int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        // 8-bit WAV samples are unsigned around 128, so 0 becomes -32768, 128 becomes 0 and 255
        // becomes 32512; 16-bit samples are already signed and keep their bits.
        samples[i] = pcm8 ? static_cast<int16_t>((static_cast<int>(data[i]) - 128) * 256)
                          : static_cast<int16_t>(readU16(data + i * 2));
    }
    return AudioClip::fromInt16(name, std::move(samples), f.channels, static_cast<int>(f.sampleRate));
}

} // namespace engine
