/*
 * Finds audio clips by name and keeps each result, failures included, in one process-wide cache. A
 * lookup tries the cache, then the generated sounds, then the files in the content folder's sounds
 * directory, where a name must pass a character check before it becomes a path and the file found
 * must resolve to a place inside that directory. Clips that nothing else holds can be dropped from
 * the cache through the unloader registered with Assets.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/AudioClipLoader.h"
#include "engine/audio/ProceduralSounds.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A null entry marks a name that failed before. The transparent comparator lets a string_view be
// looked up without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

bool hasExtension(std::string_view reference, std::string_view extension) {
    // The size must be strictly larger, so a bare ".ogg" does not count as having an extension.
    // Case matters too: "door.OGG" is looked up as "door.OGG.ogg" and then "door.OGG.wav".
    return reference.size() > extension.size() &&
           reference.substr(reference.size() - extension.size()) == extension;
}

// Resolves symlinks as far as they exist and checks the file is still inside the folder.
bool insideFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    const fs::path resolved = fs::weakly_canonical(file, ec);
    if (ec) return false;
    // Compared part by part and not as text, so a sibling such as "sounds2" is not taken for
    // "sounds".
    auto r = root.begin(), f = resolved.begin();
    for (; r != root.end(); ++r, ++f)
        if (f == resolved.end() || *r != *f) return false;
    return true;
}

AudioClipPtr loadFromContent(std::string_view reference) {
    const fs::path folder = Application::contentPath() / "sounds";
    std::vector<fs::path> candidates;
    if (hasExtension(reference, ".ogg") || hasExtension(reference, ".wav")) {
        candidates.push_back(folder / fs::path(std::string(reference)));
    } else {
        // The order matters: when both files exist the .ogg is used, and the .wav is not tried
        // even if loading the .ogg fails.
        candidates.push_back(folder / fs::path(std::string(reference) + ".ogg"));
        candidates.push_back(folder / fs::path(std::string(reference) + ".wav"));
    }
    for (const fs::path& path : candidates) {
        std::error_code ec;
        // With an error code the test does not throw; a path that can't be examined is passed over
        // like a missing one.
        if (!fs::is_regular_file(path, ec)) continue;
        if (!insideFolder(path, folder)) {
            Log::error("audio clip '" + std::string(reference) + "' resolves outside the sounds folder");
            return nullptr;
        }
        return AudioClipLoader::loadFile(path);
    }
    Log::error("audio clip '" + std::string(reference) + "': neither a generated sound nor a file in " +
               folder.string());
    return nullptr;
}

// Rejected names are shown in the log, so they are cut short and stripped of control characters.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 80))
        out += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (text.size() > 80) out += "...";
    return out;
}

} // namespace

bool AudioClipLibrary::isSafeReference(std::string_view reference) {
    if (reference.empty() || reference.size() > 200) return false;
    std::size_t segmentStart = 0;
    // Runs one step past the last character so that the final segment is checked as well.
    // "doors/creak" passes; "/creak", "doors//creak", "doors/" and "../creak" fail on an empty or
    // dotted segment, while "a..b" is an ordinary name.
    for (std::size_t i = 0; i <= reference.size(); ++i) {
        if (i == reference.size() || reference[i] == '/') {
            const std::string_view segment = reference.substr(segmentStart, i - segmentStart);
            if (segment.empty() || segment == "." || segment == "..") return false;
            segmentStart = i + 1;
            continue;
        }
        const char c = reference[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '.';
        if (!allowed) return false;
    }
    return true;
}

AudioClipPtr AudioClipLibrary::get(std::string_view reference) {
    // A static initialiser runs once, so the unloader is registered at the first lookup and not
    // again.
    static const bool unloaderRegistered = [] {
        Assets::registerUnloader("audio clips", &AudioClipLibrary::unloadUnused);
        return true;
    }();
    (void)unloaderRegistered;
    auto& clips = cache();
    if (auto found = clips.find(reference); found != clips.end()) return found->second;
    AudioClipPtr clip;
    // Generated sounds come before the name check and the files, so a generated name hides a file
    // of the same name.
    if (ProceduralSounds::has(reference)) {
        clip = ProceduralSounds::get(reference);
    } else if (!isSafeReference(reference)) {
        Log::error("audio clip name '" + printable(reference) + "' is not a plain relative name; ignored");
    } else {
        clip = loadFromContent(reference);
    }
    clips.emplace(std::string(reference), clip); // failures too, so they are reported once
    return clip;
}

void AudioClipLibrary::clear() {
    // Forgets failures too, so a bad name is tried and logged again afterwards. Clips still held
    // elsewhere live on through their shared pointers.
    cache().clear();
}

std::size_t AudioClipLibrary::unloadUnused() {
    std::size_t dropped = 0;
    auto& clips = cache();
    for (auto it = clips.begin(); it != clips.end();) {
        // Failed names stay, so that they are still reported only once.
        if (it->second && it->second.use_count() == 1) {
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = clips.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

} // namespace engine
