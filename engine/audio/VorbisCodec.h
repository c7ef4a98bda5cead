#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Ogg Vorbis through stb_vorbis, decoded whole into an int16 clip (mono or stereo).
class VorbisCodec {
public:
    // Longest clip decoded, so a hostile stream cannot make us allocate without end.
    static constexpr double kMaxSeconds = 30.0 * 60.0;
    // Working memory the decoder may use (its code books and scratch); real files need far less.
    static constexpr std::size_t kMaxArenaBytes = 16u << 20;

    static bool looksLikeOgg(std::span<const uint8_t> bytes);
    static std::shared_ptr<AudioClip> decode(std::span<const uint8_t> bytes, const std::string& name);
};

} // namespace engine
