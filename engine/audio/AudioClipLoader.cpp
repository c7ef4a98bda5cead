/*
 * Loads a whole sound file into memory after checking its kind and size, then hands the bytes to
 * the in-memory path, which picks the decoder and yields a shared clip.
 */
#include "engine/audio/AudioClipLoader.h"

#include "engine/audio/VorbisCodec.h"
#include "engine/audio/WavCodec.h"
#include "engine/core/Log.h"

#include <fstream>
#include <system_error>
#include <vector>

namespace engine {

std::shared_ptr<AudioClip> AudioClipLoader::loadFile(const std::filesystem::path& path) {
    const std::string shown = path.string();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::error("audio file '" + shown + "': not found");
        return nullptr;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::error("audio file '" + shown + "': cannot read its size (" + ec.message() + ")");
        return nullptr;
    }
    // Tested before the buffer is allocated, so a huge file costs no memory; exactly 268435456
    // bytes still passes.
    if (size > kMaxFileBytes) {
        Log::error("audio file '" + shown + "': too large");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<std::size_t>(size));
    // Catches a file that could not be opened as well as one that ended short of the size measured
    // above.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::error("audio file '" + shown + "': read failed");
        return nullptr;
    }
    auto clip = loadMemory(bytes, path.stem().string());
    // The decoder is given only the stem, so this second message adds the path as it was passed
    // in.
    if (!clip) Log::error("audio file '" + shown + "' could not be loaded");
    return clip;
}

std::shared_ptr<AudioClip> AudioClipLoader::loadMemory(std::span<const uint8_t> bytes,
                                                       const std::string& name) {
    if (WavCodec::looksLikeWav(bytes)) return WavCodec::decode(bytes, name);
    if (VorbisCodec::looksLikeOgg(bytes)) return VorbisCodec::decode(bytes, name);
    Log::error("audio '" + name + "': neither WAV nor Ogg Vorbis");
    return nullptr;
}

} // namespace engine
