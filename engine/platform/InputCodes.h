#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Keys by physical position (scancodes): WASD stays WASD on any keyboard layout. Engine-owned
// so that no header outside the platform's SDL glue needs SDL.
// clang-format off
enum class Key : std::uint16_t {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Escape, Enter, Tab, Backspace, Space, Insert, Delete, Home, End, PageUp, PageDown,
    Left, Right, Up, Down,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt, LeftSuper, RightSuper,
    Backquote, Minus, Equals, LeftBracket, RightBracket, Backslash, Semicolon, Apostrophe, Comma, Period, Slash,
    CapsLock, PrintScreen, Pause,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide, KeypadPeriod,
    AndroidBack, // the Android back button (SDL reports it as AC Back)
    Count
};
// clang-format on

enum class MouseButton : std::uint8_t { Left, Middle, Right, X1, X2, Count };

// clang-format off
enum class GamepadButton : std::uint8_t {
    A, B, X, Y,
    LeftShoulder, RightShoulder,
    LeftStick, RightStick, // stick clicks
    DpadUp, DpadDown, DpadLeft, DpadRight,
    Start, Back, Guide,
    Count
};
// clang-format on

// Raw gamepad axes as the pump reports them: sticks -1..1 (+y = stick pushed away from the
// player), triggers 0..1.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended };

// Which kind of device the player touched last; on-screen controls hide unless it is Touch.
enum class InputDevice : std::uint8_t { None, KeyboardMouse, Touch, Gamepad };

// Stable names for bindings and the console ("A", "F11", "LeftShift", "Backquote", ...).
std::string_view keyName(Key key);
std::optional<Key> keyFromName(std::string_view name);
std::string_view gamepadButtonName(GamepadButton button);
std::string_view inputDeviceName(InputDevice device);

} // namespace engine
