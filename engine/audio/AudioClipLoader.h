#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

// Reads WAV or Ogg Vorbis, chosen by the file's first bytes rather than its extension. Any failure
// (missing file, unknown format, corrupt data) logs an error naming the file and returns null.
class AudioClipLoader {
public:
    // Bigger files are refused before reading (a sound file this size is a mistake).
    static constexpr std::uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

    // The clip is named after the file's stem ("door_creak" for sounds/door_creak.ogg).
    static std::shared_ptr<AudioClip> loadFile(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> loadMemory(std::span<const uint8_t> bytes, const std::string& name);
};

} // namespace engine
