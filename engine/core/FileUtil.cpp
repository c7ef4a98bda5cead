/*
 * Reads, replaces, lists and removes files, and turns failures into return values with an optional
 * text. A write goes through a temporary file: temporaryTemplate() builds its name, mkstemp()
 * fills in the random part, and a rename puts it in place. isTemporaryName() recognises that same
 * layout, and removeLeftoverTemporaries() deletes what it accepts, so the two name functions have
 * to change together.
 */
#include "engine/core/FileUtil.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string errnoText(int code) { return std::strerror(code); }

// Closes a descriptor on every path out of a function.
class FileDescriptor {
public:
    // Takes ownership. A negative value from a failed open may be held; the destructor skips it.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (it can report a late write error).
    bool close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor cannot close the same number again after
        // another open has been given it.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write() may take fewer bytes than offered, so the loop goes on from where it stopped; an
// interrupted call is repeated. On false, errno still holds the reason for the caller.
bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The temporary file sits beside the target (a rename only replaces atomically within one
// file system). Its name keeps a prefix of the target's so that a leftover is recognisable,
// shortened so that the name stays within the file system's limit.
constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr std::size_t kTemporaryRandom = 6; // mkstemp's XXXXXX

// "data/save.json" gives "data/.save.json.tmp-XXXXXX". The name is at most 1 + 200 + 5 + 6 = 212
// bytes long.
std::string temporaryTemplate(const fs::path& target) {
    constexpr std::size_t kMaxPrefix = 200;
    std::string name = target.filename().string();
    if (name.size() > kMaxPrefix) name.resize(kMaxPrefix);
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    return (folder / ("." + name + std::string(kTemporaryMark) + std::string(kTemporaryRandom, 'X'))).string();
}

// Makes the rename itself durable; a failure here cannot undo the write, so it is ignored.
void syncFolder(const fs::path& target) {
    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // The rename changes an entry of the folder, so it is the folder that has to be flushed.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<std::string> FileUtil::readWholeFile(const fs::path& path, std::string* error, std::size_t maxBytes) {
    // Non-blocking open so that a pipe or device in place of the file cannot stall the frame.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        setError(error, errnoText(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Asks the open descriptor, not the path, so the checks concern the very file that is read.
    if (::fstat(fd.get(), &info) != 0) {
        setError(error, errnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        setError(error, S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file");
        return std::nullopt;
    }
    auto tooLarge = [&] {
        setError(error, "it is larger than " + std::to_string(maxBytes) + " bytes");
        return std::nullopt;
    };
    // Refuses an oversized file before any of it is read.
    if (static_cast<std::uintmax_t>(std::max<off_t>(info.st_size, 0)) > maxBytes) return tooLarge();
    try {
        std::string text;
        text.reserve(static_cast<std::size_t>(std::max<off_t>(info.st_size, 0)));
        char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                setError(error, errnoText(errno));
                return std::nullopt;
            }
            // text never grows past maxBytes, so the subtraction in the next check cannot wrap.
            if (got == 0) break;
            // The file may grow while it is read.
            if (static_cast<std::size_t>(got) > maxBytes - text.size()) return tooLarge();
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    } catch (const std::bad_alloc&) {
        setError(error, "out of memory");
        return std::nullopt;
    }
}

bool FileUtil::writeFileAtomically(const fs::path& path, std::string_view text, std::string* error) {
    std::string temporary;
    try {
        temporary = temporaryTemplate(path);
    } catch (const std::exception& e) {
        setError(error, e.what());
        return false;
    }
    // mkstemp() writes the final name into `temporary`, which the unlink and the rename below then
    // use.
    FileDescriptor fd(::mkstemp(temporary.data()));
    if (fd.get() < 0) {
        setError(error, "cannot create a temporary file beside it: " + errnoText(errno));
        return false;
    }
    // The callers build the reason from errno before this runs, so the close and unlink here
    // cannot change it. After a failed close the descriptor is already -1 and is not closed twice.
    auto fail = [&](std::string reason) {
        if (fd.get() >= 0) fd.close();
        ::unlink(temporary.c_str());
        setError(error, std::move(reason));
        return false;
    };
    if (!writeAll(fd.get(), text)) return fail("cannot write: " + errnoText(errno));
    // The data must reach the device before the rename; otherwise a crash could leave the target's
    // name on incomplete content.
    if (::fsync(fd.get()) != 0) return fail("cannot flush to the device: " + errnoText(errno));
    if (!fd.close()) return fail("cannot close: " + errnoText(errno));

    std::error_code ec;
    fs::rename(temporary, path, ec);
    if (ec) return fail("cannot replace the file: " + ec.message());
    syncFolder(path);
    return true;
}

bool FileUtil::isTemporaryName(std::string_view name) {
    // The shortest name is 1 + 5 + 6 = 12 characters. The check also keeps the subtractions below
    // from wrapping.
    if (name.size() < 1 + kTemporaryMark.size() + kTemporaryRandom || name.front() != '.') return false;
    const std::string_view random = name.substr(name.size() - kTemporaryRandom);
    if (name.substr(name.size() - kTemporaryRandom - kTemporaryMark.size(), kTemporaryMark.size()) != kTemporaryMark)
        return false;
    for (const char c : random)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Must not run while a write into the folder is under way, as it would delete that write's
// temporary file. One failed removal does not stop the others; `error` ends up with the last
// reason.
int FileUtil::removeLeftoverTemporaries(const fs::path& folder, std::string* error) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return 0;
    std::string listError;
    int removed = 0;
    for (const fs::path& file : listFiles(folder, &listError)) {
        if (!isTemporaryName(file.filename().string())) continue;
        std::string removeError;
        if (removeFile(file, &removeError)) ++removed;
        else setError(error, file.string() + ": " + removeError);
    }
    if (!listError.empty()) setError(error, listError);
    return removed;
}

bool FileUtil::removeFile(const fs::path& path, std::string* error) {
    std::error_code ec;
    // remove() sets no error when there is nothing to remove, so a missing file counts as success.
    fs::remove(path, ec);
    if (ec) {
        setError(error, ec.message());
        return false;
    }
    return true;
}

std::vector<fs::path> FileUtil::listFiles(const fs::path& folder, std::string* error) {
    std::vector<fs::path> files;
    try {
        std::error_code ec;
        fs::directory_iterator it(folder, ec);
        if (ec) {
            setError(error, ec.message());
            return files;
        }
        // A failed increment ends the loop with `ec` set; the files found so far are still sorted
        // and returned.
        for (const fs::directory_iterator end; it != end; it.increment(ec)) {
            if (ec) break;
            std::error_code typeError;
            // Follows symbolic links, so a link to a regular file is listed. An entry whose type
            // cannot be read is left out.
            if (it->is_regular_file(typeError)) files.push_back(it->path());
        }
        if (ec) setError(error, ec.message());
        // The system lists entries in no particular order; sorting makes the result repeatable.
        std::sort(files.begin(), files.end());
    } catch (const std::exception& e) {
        setError(error, e.what());
    }
    return files;
}

} // namespace engine
