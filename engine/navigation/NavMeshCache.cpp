/*
 * Stores a baked tile on disk as a fixed header followed by the payload. The file name is made
 * from the caller's hash, and the header repeats that hash together with a version, a size and a
 * checksum. Reading checks them in turn and fills `payload` only when all agree; otherwise the
 * result is Missing or Damaged, and for the latter `problem` says why.
 */
#include "engine/navigation/NavMeshCache.h"

#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'M', 'M', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr uint32_t kFormatVersion = 1;

// In the machine's own byte order: the file is a cache of this device, never copied elsewhere.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t payloadSize;
    uint64_t hash;
    uint64_t checksum;
};
// The header is copied to and from the file as raw bytes, so padding or a resized field would
// change the format: 8 + 4 + 4 + 8 + 8 = 32.
static_assert(sizeof(Header) == 32);

// 64-bit FNV-1a: each byte is XORed in before the multiply, so the order of the bytes counts too.
uint64_t checksumOf(const uint8_t* data, std::size_t size) {
    uint64_t h = 14695981039346656037ull;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

NavMeshCache::Result damaged(std::string* problem, std::string why) {
    if (problem) *problem = std::move(why);
    return NavMeshCache::Result::Damaged;
}

} // namespace

std::filesystem::path NavMeshCache::folder() { return Application::persistentDataPath() / "navmesh"; }

std::filesystem::path NavMeshCache::fileFor(uint64_t hash) {
    char name[32];
    // Padded to 16 hex digits: hash 0x2a gives 000000000000002a.navmesh, 24 characters plus the
    // terminator.
    std::snprintf(name, sizeof name, "%016llx.navmesh", static_cast<unsigned long long>(hash));
    return folder() / name;
}

NavMeshCache::Result NavMeshCache::read(const std::filesystem::path& path, uint64_t hash, std::vector<uint8_t>& payload,
                                        std::string* problem) {
    std::error_code ec;
    // With `ec` a failed query does not throw; it counts as Missing.
    if (!std::filesystem::exists(path, ec)) return Result::Missing;
    std::string why;
    const auto bytes = FileUtil::readWholeFile(path, &why);
    if (!bytes) return damaged(problem, "unreadable: " + why);
    // Must come before the header is copied, and it keeps the size subtraction below from wrapping
    // round.
    if (bytes->size() < sizeof(Header))
        return damaged(problem, "truncated: " + std::to_string(bytes->size()) + " bytes, shorter than its header");
    Header h;
    std::memcpy(&h, bytes->data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return damaged(problem, "not a navigation mesh file");
    if (h.version != kFormatVersion)
        return damaged(problem, "format version " + std::to_string(h.version) + ", expected " +
                                    std::to_string(kFormatVersion));
    if (h.hash != hash) return damaged(problem, "made from other geometry");
    const std::size_t size = bytes->size() - sizeof h;
    if (size != h.payloadSize)
        return damaged(problem, "size " + std::to_string(size) + " bytes, its header says " +
                                    std::to_string(h.payloadSize));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data()) + sizeof h;
    if (checksumOf(data, size) != h.checksum) return damaged(problem, "checksum mismatch");
    payload.assign(data, data + size);
    return Result::Hit;
}

bool NavMeshCache::write(const std::filesystem::path& path, uint64_t hash, const std::vector<uint8_t>& payload,
                         std::string* error) {
    std::error_code ec;
    // A folder that already exists is no error.
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        if (error) *error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.version = kFormatVersion;
    h.payloadSize = static_cast<uint32_t>(payload.size());
    h.hash = hash;
    h.checksum = checksumOf(payload.data(), payload.size());
    // Header and payload are joined in memory first, so that one call writes the whole file.
    std::string bytes(sizeof h + payload.size(), '\0');
    std::memcpy(bytes.data(), &h, sizeof h);
    if (!payload.empty()) std::memcpy(bytes.data() + sizeof h, payload.data(), payload.size());
    return FileUtil::writeFileAtomically(path, bytes, error);
}

} // namespace engine
