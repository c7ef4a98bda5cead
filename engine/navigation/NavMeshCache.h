#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Baked meshes on disk, one file per input hash under the persistent data folder, so that a
// second load of the same geometry reads instead of baking. A file starts with a header (magic,
// format version, the hash, the payload's size and FNV-1a checksum); anything that does not
// match is reported as damaged and the caller bakes again and overwrites it.
class NavMeshCache {
public:
    enum class Result { Hit, Missing, Damaged };

    static std::filesystem::path folder();
    static std::filesystem::path fileFor(uint64_t hash);

    // The payload of `path` if it holds the mesh for `hash`; `problem` says what was wrong with
    // a damaged file.
    static Result read(const std::filesystem::path& path, uint64_t hash, std::vector<uint8_t>& payload,
                       std::string* problem = nullptr);
    // Written atomically (a crash leaves the old file or the new one). False with `error` when
    // the folder cannot be made or written.
    static bool write(const std::filesystem::path& path, uint64_t hash, const std::vector<uint8_t>& payload,
                      std::string* error = nullptr);
};

} // namespace engine
