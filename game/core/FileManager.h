#pragma once

#include <string>
#include <string_view>

namespace game {

// Whole-file text reads and writes in the persistent data folder, for the save file. Failures
// are logged ("Failed to write to <path> with exception <reason>") and reported as false.
class FileManager {
public:
    FileManager() = delete;

    // Replaces the file's content (atomically: a crash leaves the old save or the new one).
    static bool WriteToFile(std::string_view a_FileName, std::string_view a_FileContents);
    // Reads the whole file into `result`; on failure `result` is empty text.
    static bool LoadFromFile(std::string_view a_FileName, std::string& result);
};

} // namespace game
