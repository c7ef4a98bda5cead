#pragma once

#include "engine/core/Types.h"
#include "engine/platform/InputCodes.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One finger on the screen. Positions are in window coordinates (origin top-left, y down).
struct Touch {
    int id = 0; // stable while the finger is down: the lowest id not in use when it touched
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0.0f};
    Vec2 delta{0.0f}; // movement this frame
    Vec2 startPosition{0.0f};
};

// One connected gamepad. Sticks are after the radial dead zone, rescaled so that the edge of
// the dead zone reads 0 and full deflection 1; +y is the stick pushed away from the player.
struct GamepadState {
    int id = -1; // the pump's instance id; stable while the pad stays connected
    std::string name;
    Vec2 leftStick{0.0f};
    Vec2 rightStick{0.0f};
    float leftTrigger = 0.0f;  // 0..1
    float rightTrigger = 0.0f; // 0..1
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> raw{};
    std::bitset<static_cast<std::size_t>(GamepadButton::Count)> held, pressed, released;
};

// The input of the current frame: what is held, what went down or up since the previous
// beginFrame(), pointer movement, typed text, touches and gamepads. It knows nothing of SDL:
// the platform's event pump feeds it (and tests feed it by hand).
//
// A key (or button) pressed and released within one frame reads pressed AND released that
// frame, and not held. A finger that touches and lifts within one frame is reported as Began
// that frame and Ended the next, so a receiver always sees both phases.
class InputState {
public:
    InputState();

    // Starts a new frame: forgets the previous frame's edges, deltas, wheel and text, turns
    // moved touches stationary and retires touches that were reported as Ended.
    void beginFrame();

    // ---- feeding ----
    void keyDown(Key key, bool repeat = false);
    void keyUp(Key key);
    void textEntered(std::string_view utf8);
    void mouseMoved(Vec2 position, Vec2 delta);
    void mouseButton(MouseButton button, bool down, Vec2 position);
    void mouseWheel(Vec2 delta);
    void fingerDown(std::int64_t fingerId, Vec2 position);
    void fingerMoved(std::int64_t fingerId, Vec2 position);
    void fingerUp(std::int64_t fingerId, Vec2 position);
    void gamepadAdded(int id, std::string name);
    void gamepadRemoved(int id);
    void gamepadButton(int id, GamepadButton button, bool down);
    void gamepadAxis(int id, GamepadAxis axis, float value);
    // Focus lost: whatever is held is released now (with released edges) and touches end,
    // because the matching up events will go to another window.
    void releaseAll();

    // ---- keyboard ----
    bool keyHeld(Key key) const { return keysHeld_.test(index(key)); }
    bool keyPressed(Key key) const { return keysPressed_.test(index(key)); }
    bool keyReleased(Key key) const { return keysReleased_.test(index(key)); }
    // Pressed this frame or auto-repeated by the system (text fields: backspace, arrows).
    bool keyPressedOrRepeated(Key key) const { return keyPressed(key) || keysRepeated_.test(index(key)); }
    bool anyKeyPressed() const { return keysPressed_.any(); }
    const std::string& text() const { return text_; } // UTF-8 typed this frame

    // ---- mouse ----
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 mouseWheel() const { return wheel_; } // +y = away from the player
    bool mouseHeld(MouseButton b) const { return mouseHeld_.test(index(b)); }
    bool mousePressed(MouseButton b) const { return mousePressed_.test(index(b)); }
    bool mouseReleased(MouseButton b) const { return mouseReleased_.test(index(b)); }

    // ---- touch ----
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int id) const;

    // ---- gamepads ----
    const std::vector<GamepadState>& gamepads() const { return gamepads_; }
    const GamepadState* gamepad(int id) const;
    // Across every connected pad:
    bool gamepadHeld(GamepadButton b) const;
    bool gamepadPressed(GamepadButton b) const;
    bool gamepadReleased(GamepadButton b) const;
    Vec2 gamepadLeftStick() const; // the most deflected left stick
    Vec2 gamepadRightStick() const;
    float gamepadLeftTrigger() const;
    float gamepadRightTrigger() const;

    // Stick dead zone as a fraction of full deflection (0..0.9, default 0.2); triggers use
    // their own (default 0.05).
    void setStickDeadZone(float fraction);
    float stickDeadZone() const { return stickDeadZone_; }
    void setTriggerDeadZone(float fraction);
    float triggerDeadZone() const { return triggerDeadZone_; }

    // ---- device kind ----
    InputDevice lastDevice() const { return lastDevice_; }
    // True in the frame the last device kind changed.
    bool lastDeviceChanged() const { return lastDeviceChanged_; }

private:
    struct ActiveFinger {
        std::int64_t fingerId = 0;
        bool endPending = false;
    };

    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static std::size_t index(MouseButton b) { return static_cast<std::size_t>(b); }
    static std::size_t index(GamepadButton b) { return static_cast<std::size_t>(b); }

    void useDevice(InputDevice device);
    int touchIndexForFinger(std::int64_t fingerId) const;
    int lowestFreeTouchId() const;
    GamepadState* findGamepad(int id);
    void updateProcessedAxes(GamepadState& pad) const;

    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kMouseButtons = static_cast<std::size_t>(MouseButton::Count);

    std::bitset<kKeys> keysHeld_, keysPressed_, keysReleased_, keysRepeated_;
    std::string text_;
    Vec2 mousePosition_{0.0f};
    Vec2 mouseDelta_{0.0f};
    Vec2 wheel_{0.0f};
    std::bitset<kMouseButtons> mouseHeld_, mousePressed_, mouseReleased_;
    std::vector<Touch> touches_;
    std::vector<ActiveFinger> fingers_; // parallel to touches_
    std::vector<GamepadState> gamepads_;
    float stickDeadZone_ = 0.2f;
    float triggerDeadZone_ = 0.05f;
    InputDevice lastDevice_ = InputDevice::None;
    bool lastDeviceChanged_ = false;
};

} // namespace engine
