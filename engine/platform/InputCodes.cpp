/*
 * Gives the engine's key, gamepad button and device codes their text names, and turns key names
 * back into codes. The two tables are indexed by the numeric value of their enum, so a lookup is a
 * bounds check and an array read, while the reverse lookup scans the key table. The returned views
 * point at string literals and stay valid for the whole run.
 */
#include "engine/platform/InputCodes.h"

#include <iterator>

namespace engine {
namespace {

// clang-format off
constexpr std::string_view kKeyNames[] = {
    "Unknown",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Escape", "Enter", "Tab", "Backspace", "Space", "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "LeftSuper", "RightSuper",
    "Backquote", "Minus", "Equals", "LeftBracket", "RightBracket", "Backslash", "Semicolon", "Apostrophe", "Comma",
    "Period", "Slash",
    "CapsLock", "PrintScreen", "Pause",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus", "KeypadMultiply", "KeypadDivide", "KeypadPeriod",
    "AndroidBack",
};
// clang-format on

// clang-format off
constexpr std::string_view kGamepadNames[] = {
    "A", "B", "X", "Y", "LeftShoulder", "RightShoulder", "LeftStick", "RightStick",
    "DpadUp", "DpadDown", "DpadLeft", "DpadRight", "Start", "Back", "Guide",
};
// clang-format on

static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count), "a key has no name");
// These checks compare counts only. Two names swapped within a table still compile, so a new
// enumerator needs its name at the same position in the table.
static_assert(std::size(kGamepadNames) == static_cast<std::size_t>(GamepadButton::Count),
              "a button has no name");

} // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "Unknown";
}

// Matching is exact and case-sensitive. The scan starts at 1 to pass over the "Unknown" entry, so
// that word gives no key, just like a misspelt one.
std::optional<Key> keyFromName(std::string_view name) {
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

// Button 0 is a real button here, so "Unknown" is only the out-of-range answer and is not in the
// table.
std::string_view gamepadButtonName(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(kGamepadNames) ? kGamepadNames[i] : "Unknown";
}

std::string_view inputDeviceName(InputDevice device) {
    switch (device) {
    case InputDevice::None:
        return "none";
    case InputDevice::KeyboardMouse:
        return "keyboard-mouse";
    case InputDevice::Touch:
        return "touch";
    case InputDevice::Gamepad:
        return "gamepad";
    }
    // Reached only by a value cast from outside the enumerators.
    return "none";
}

} // namespace engine
