#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// RIFF/WAVE reader: PCM 8-bit (unsigned) and 16-bit, IEEE float 32-bit, plain or
// WAVE_FORMAT_EXTENSIBLE, mono or stereo. Every size is checked against the bytes present, so a
// truncated or hostile file gives a logged error and null, never a read past the end.
class WavCodec {
public:
    // True when the bytes start like a WAVE file (used to pick a decoder).
    static bool looksLikeWav(std::span<const uint8_t> bytes);
    // name is only used for the clip and the log lines.
    static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name);
};

} // namespace engine
