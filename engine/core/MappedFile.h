#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace engine {

// A whole file's bytes, read-only, mapped into memory rather than copied: only the pages that
// are read take memory, and the system can drop them again (a font collection of several
// megabytes of which a menu reads a few glyphs). Where a file cannot be mapped it is read.
//
// A file replaced while it is mapped (a package update writes a new file and renames it over
// the old) leaves the mapping on the old contents; one cut short in place would not.
class MappedFile {
public:
    // Null (and a reason in `error`) for a missing file, something that is not a regular file,
    // or one that cannot be read.
    static std::unique_ptr<MappedFile> open(const std::filesystem::path& path, std::string* error = nullptr);

    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const unsigned char> bytes() const { return {data_, size_}; }
    bool mapped() const { return mapped_; }

private:
    MappedFile() = default;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
    std::unique_ptr<unsigned char[]> copy_; // when mapping failed
};

} // namespace engine
