/*
 * Translates backend kinds and mixer groups to text, and group names back to groups.
 */
#include "engine/audio/AudioTypes.h"

#include <array>

namespace engine {
namespace {

// Indexed by the enum's value, so the order must follow AudioGroup: Music is 1 and entry 1 is
// "Music".
constexpr std::array<std::string_view, kAudioGroupCount> kGroupNames = {"Master", "Music", "Footsteps",
                                                                        "Breath", "Effects"};

} // namespace

std::string_view audioBackendKindName(AudioBackendKind kind) {
    switch (kind) {
    case AudioBackendKind::Null:
        return "null";
    case AudioBackendKind::Loopback:
        return "loopback";
    case AudioBackendKind::Device:
        return "device";
    }
    // Reached only for a value outside the enum, which reads as the null backend.
    return "null";
}

std::string_view audioGroupName(AudioGroup group) {
    return kGroupNames[static_cast<std::size_t>(group)];
}

std::optional<AudioGroup> audioGroupFromName(std::string_view name) {
    for (std::size_t i = 0; i < kGroupNames.size(); ++i)
        if (kGroupNames[i] == name) return static_cast<AudioGroup>(i);
    return std::nullopt;
}

} // namespace engine
