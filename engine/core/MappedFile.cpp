/*
 * Opens a regular file and exposes its bytes through a read-only mapping, or through a heap copy
 * when mmap fails. The descriptor is needed only while opening, because a mapping outlives it. The
 * destructor unmaps only when mapped_ is set; a copy frees itself.
 */
#include "engine/core/MappedFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

} // namespace

std::unique_ptr<MappedFile> MappedFile::open(const std::filesystem::path& path, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<MappedFile> {
        if (error) *error = why;
        return nullptr;
    };
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
    if (file.fd < 0) return fail(std::strerror(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) return fail(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fail("not a regular file");
    std::unique_ptr<MappedFile> result(new MappedFile());
    result->size_ = static_cast<std::size_t>(info.st_size);
    // mmap rejects a length of zero, so an empty file succeeds here with no data and mapped_
    // false.
    if (result->size_ == 0) return result;
    void* at = ::mmap(nullptr, result->size_, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (at != MAP_FAILED) {
        result->data_ = static_cast<const unsigned char*>(at);
        result->mapped_ = true;
        return result;
    }
    // Some file systems cannot map: read it whole instead.
    result->copy_ = std::make_unique<unsigned char[]>(result->size_);
    std::size_t done = 0;
    while (done < result->size_) {
        // pread may deliver less than asked, so each round continues at done. A return of 0 means
        // the file has shrunk since fstat.
        const ssize_t n = ::pread(file.fd, result->copy_.get() + done, result->size_ - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return fail(n < 0 ? std::strerror(errno) : "the file ended early");
        done += static_cast<std::size_t>(n);
    }
    result->data_ = result->copy_.get();
    return result;
}

MappedFile::~MappedFile() {
    if (mapped_) ::munmap(const_cast<unsigned char*>(data_), size_);
}

} // namespace engine
