#include "game/core/FileManager.h"

#include <filesystem>
#include <optional>

#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"

namespace game {
namespace fs = std::filesystem;

namespace {

// Control characters in a path are shown escaped so that a name cannot forge a log line.
std::string forLog(std::string_view text) { return engine::Log::printable(text); }

// The folder and the name joined as text: an absolute or "../" name must not move the file
// out of the data folder, so such names are refused rather than resolved.
std::string fullPathText(std::string_view fileName) {
    return engine::Application::persistentDataPath().string() + fs::path::preferred_separator + std::string(fileName);
}

bool staysInDataFolder(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

constexpr std::string_view kOutsideFolder = "the file name does not name a file inside the data folder";

} // namespace

bool FileManager::WriteToFile(std::string_view a_FileName, std::string_view a_FileContents) {
    std::string path;
    try {
        path = fullPathText(a_FileName);
        std::string error(kOutsideFolder);
        if (staysInDataFolder(a_FileName) && engine::FileUtil::writeFileAtomically(fs::path(path), a_FileContents, &error))
            return true;
        engine::Log::error("Failed to write to " + forLog(path) + " with exception " + error);
    } catch (const std::exception& e) {
        engine::Log::error("Failed to write to " + forLog(path) + " with exception " + e.what());
    }
    return false;
}

bool FileManager::LoadFromFile(std::string_view a_FileName, std::string& result) {
    result.clear();
    std::string path;
    try {
        path = fullPathText(a_FileName);
        std::string error(kOutsideFolder);
        if (staysInDataFolder(a_FileName)) {
            if (std::optional<std::string> text = engine::FileUtil::readWholeFile(fs::path(path), &error)) {
                result = std::move(*text);
                return true;
            }
        }
        engine::Log::error("Failed to read from " + forLog(path) + " with exception " + error);
    } catch (const std::exception& e) {
        engine::Log::error("Failed to read from " + forLog(path) + " with exception " + e.what());
    }
    return false;
}

} // namespace game
