#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Whole-file helpers for the persistent data folder. None of them throws: failures come back
// as a result, with a readable reason in `error` when the caller passes one.
class FileUtil {
public:
    FileUtil() = delete;

    // The whole content of a regular file. Anything else (missing, a folder, a pipe, an I/O
    // error, more than `maxBytes`) gives nullopt.
    static std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                                    std::string* error = nullptr,
                                                    std::size_t maxBytes = SIZE_MAX);

    // Replaces `path` with `text` so that a reader (or a crash) sees either the old content
    // or the new one, never a torn file: the text goes to a temporary file in the same folder,
    // is flushed to the device, and is then renamed over the target. On failure the temporary
    // file is removed and the target is left as it was. The folder must exist.
    static bool writeFileAtomically(const std::filesystem::path& path, std::string_view text,
                                    std::string* error = nullptr);

    // Removes the temporary files that writeFileAtomically leaves behind when the process dies
    // in the middle of a write (".<name>.tmp-XXXXXX" directly inside `folder`). Returns how
    // many were removed; a missing folder is no error.
    static int removeLeftoverTemporaries(const std::filesystem::path& folder, std::string* error = nullptr);
    // Whether a file name is one of writeFileAtomically's temporary names.
    static bool isTemporaryName(std::string_view fileName);

    // True when `path` names no file afterwards (it was removed, or there was none).
    static bool removeFile(const std::filesystem::path& path, std::string* error = nullptr);

    // The regular files directly inside `folder` (no subfolders, no recursion), sorted.
    // A missing or unreadable folder gives an empty list.
    static std::vector<std::filesystem::path> listFiles(const std::filesystem::path& folder,
                                                        std::string* error = nullptr);
};

} // namespace engine
