#pragma once

#include "engine/audio/AudioClip.h"

#include <string_view>

namespace engine {

// Clips by the names scene files give them: a procedural sound's name ("drone", "click"), or a
// file under <content>/sounds ("ambience/rain" or "ambience/rain.ogg"; without an extension .ogg
// then .wav is tried). Loaded once and shared; a name that fails logs once and stays null.
class AudioClipLibrary {
public:
    static AudioClipPtr get(std::string_view reference);

    // Names come from content files: only a plain relative path of letters, digits, '_', '-',
    // '.' and '/' is accepted, with no empty, "." or ".." segment, so a name can never reach
    // outside the sounds folder.
    static bool isSafeReference(std::string_view reference);

    static void clear();
    // Drops the clips that only the library still holds (Assets::unloadUnused); answers how many.
    static std::size_t unloadUnused();
};

} // namespace engine
