#pragma once

#include "engine/core/Types.h"
#include "engine/platform/InputCodes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class InputState;

// One thing the platform fed into the input state: a key, a pointer, a finger, a gamepad.
// The event pump builds these and applies them, so that what a window run received can be
// recorded as text and fed again, in the same order, in a replay.
struct InputEvent {
    enum class Kind : std::uint8_t {
        KeyDown, KeyUp, Text, MouseMove, MouseButton, MouseWheel, FingerDown, FingerMove, FingerUp,
        GamepadAdded, GamepadRemoved, GamepadButton, GamepadAxis, ReleaseAll,
    };

    Kind kind = Kind::ReleaseAll;
    Key key = Key::Unknown;
    bool repeat = false;                          // KeyDown auto-repeat
    bool down = false;                            // MouseButton, GamepadButton
    engine::MouseButton mouseButton = engine::MouseButton::Left;
    engine::GamepadButton gamepadButton = engine::GamepadButton::A;
    engine::GamepadAxis axis = engine::GamepadAxis::LeftX;
    Vec2 position{0.0f};                          // window coordinates
    Vec2 delta{0.0f};                             // MouseMove, MouseWheel
    std::int64_t finger = 0;                      // Finger*: the platform's finger id
    int pad = -1;                                 // Gamepad*: the pad's instance id
    float value = 0.0f;                           // GamepadAxis
    std::string text{};                           // Text (UTF-8), GamepadAdded (the pad's name)

    void applyTo(InputState& state) const;

    // One line: the kind's word and its values ("key-down W", "finger-move 3 640 360").
    // Floats are written so that they read back exactly.
    std::string toText() const;
    // Nothing (and a reason) for a line that toText() could not have written.
    static std::optional<InputEvent> parse(std::string_view line, std::string* error = nullptr);
};

} // namespace engine
