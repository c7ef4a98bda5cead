/*
 * Keeps the current frame's input by folding fed events into held bits, one-frame edges and
 * accumulated movement. beginFrame() has to run before the frame's events are fed, since it clears
 * the edges, deltas and text that those events then build up. Held bits, the mouse position and
 * gamepad axes carry over between frames. Duplicate downs and unmatched ups are filtered against
 * the held bits, so an edge means a real change. Touches live in two parallel vectors, touches_
 * and fingers_, which must be grown and erased together at the same index.
 */
#include "engine/platform/InputState.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Radial dead zone for a stick: inside reads zero, outside is rescaled to start at zero so
// that slow walking is possible right past the edge; never longer than 1.
Vec2 applyStickDeadZone(Vec2 raw, float deadZone) {
    const float length = glm::length(raw);
    // A zero length must return here because the last line divides by it.
    if (length <= deadZone || length <= 0.0f) return Vec2(0.0f);
    // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A full diagonal (1, 1)
    // has length 1.41 and is cut to 1. The setters limit the dead zone to 0.9, so the divisor
    // stays above zero.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return raw * (scaled / length);
}

// One-dimensional form of the same rescaling: with a dead zone of 0.05, a raw 0.525 reads 0.475 /
// 0.95 = 0.5.
float applyTriggerDeadZone(float raw, float deadZone) {
    if (raw <= deadZone) return 0.0f;
    return std::min(1.0f, (raw - deadZone) / (1.0f - deadZone));
}

} // namespace

InputState::InputState() = default;

void InputState::beginFrame() {
    keysPressed_.reset();
    keysReleased_.reset();
    keysRepeated_.reset();
    mousePressed_.reset();
    mouseReleased_.reset();
    text_.clear();
    mouseDelta_ = Vec2(0.0f);
    wheel_ = Vec2(0.0f);
    lastDeviceChanged_ = false;

    // Touches that were Ended during the last frame are dropped before the next loop promotes
    // pending ones. In the other order a promoted touch would be erased before anyone saw it as
    // Ended. Going backwards keeps the indexes still to be visited valid after an erase.
    for (std::size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].phase == TouchPhase::Ended) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].delta = Vec2(0.0f);
        // A touch that began and lifted in the last frame becomes Ended now, stays visible for
        // this frame and is erased by the next call.
        touches_[i].phase = fingers_[i].endPending ? TouchPhase::Ended : TouchPhase::Stationary;
        fingers_[i].endPending = false;
    }

    for (auto& pad : gamepads_) {
        pad.pressed.reset();
        pad.released.reset();
    }
}

// The flag stays set until the next beginFrame(), even if the device switches away and back within
// the frame.
void InputState::useDevice(InputDevice device) {
    if (lastDevice_ != device) {
        lastDevice_ = device;
        lastDeviceChanged_ = true;
    }
}

// ---- keyboard and mouse ----

void InputState::keyDown(Key key, bool repeat) {
    // Unknown would otherwise occupy bit 0 and count in anyKeyPressed(). Codes from Count upwards
    // have no bit, and the bitset would throw.
    if (key == Key::Unknown || key >= Key::Count) return;
    useDevice(InputDevice::KeyboardMouse);
    const std::size_t i = index(key);
    // A second down for a held key counts as a repeat even without the flag. A repeat for a key
    // that isn't held, as can happen after releaseAll(), marks it repeated but neither held nor
    // pressed.
    if (repeat || keysHeld_.test(i)) {
        keysRepeated_.set(i);
        return;
    }
    keysHeld_.set(i);
    keysPressed_.set(i);
}

void InputState::keyUp(Key key) {
    if (key == Key::Unknown || key >= Key::Count) return;
    const std::size_t i = index(key);
    // After releaseAll() a late up event finds the key no longer held and adds no second released
    // edge.
    if (!keysHeld_.test(i)) return;
    keysHeld_.reset(i);
    keysReleased_.set(i);
}

void InputState::textEntered(std::string_view utf8) {
    useDevice(InputDevice::KeyboardMouse);
    text_.append(utf8);
}

void InputState::mouseMoved(Vec2 position, Vec2 delta) {
    mousePosition_ = position;
    // Movement adds up over the frame's events, while the position is simply the latest one.
    mouseDelta_ += delta;
    useDevice(InputDevice::KeyboardMouse);
}

void InputState::mouseButton(MouseButton button, bool down, Vec2 position) {
    if (button >= MouseButton::Count) return;
    // The position is taken even when the press or release turns out to be a duplicate.
    mousePosition_ = position;
    const std::size_t i = index(button);
    if (down) {
        useDevice(InputDevice::KeyboardMouse);
        if (mouseHeld_.test(i)) return;
        mouseHeld_.set(i);
        mousePressed_.set(i);
    } else {
        if (!mouseHeld_.test(i)) return;
        mouseHeld_.reset(i);
        mouseReleased_.set(i);
    }
}

void InputState::mouseWheel(Vec2 delta) {
    wheel_ += delta;
    useDevice(InputDevice::KeyboardMouse);
}

// ---- touch ----

int InputState::touchIndexForFinger(std::int64_t fingerId) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].fingerId == fingerId && touches_[i].phase != TouchPhase::Ended &&
            !fingers_[i].endPending)
            return static_cast<int>(i);
    return -1;
}

// Ended touches still in the list keep their id reserved, so two listed touches never share one.
// With ids 0 and 2 in use the result is 1.
int InputState::lowestFreeTouchId() const {
    for (int id = 0;; ++id) {
        const bool used =
            std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id == id; });
        if (!used) return id;
    }
}

// Also finds touches in their Ended frame. The pointer refers into touches_, so don't keep it
// across beginFrame() or fingerDown(), which can move or erase elements.
const Touch* InputState::touch(int id) const {
    for (const auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void InputState::fingerDown(std::int64_t fingerId, Vec2 position) {
    useDevice(InputDevice::Touch);
    if (touchIndexForFinger(fingerId) >= 0) { // a lost up event: treat the repeat as movement
        fingerMoved(fingerId, position);
        return;
    }
    Touch t;
    t.id = lowestFreeTouchId();
    t.phase = TouchPhase::Began;
    t.position = position;
    t.startPosition = position;
    touches_.push_back(t);
    fingers_.push_back(ActiveFinger{fingerId, false});
}

void InputState::fingerMoved(std::int64_t fingerId, Vec2 position) {
    const int i = touchIndexForFinger(fingerId);
    if (i < 0) return;
    Touch& t = touches_[static_cast<std::size_t>(i)];
    // The step is measured before the position is overwritten. Moves from x = 10 to 14 and then to
    // 20 add 4 and 6, for a frame delta of 10.
    t.delta += position - t.position;
    t.position = position;
    // Began has to survive movement in the same frame, or receivers would miss the start of the
    // touch.
    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
}

void InputState::fingerUp(std::int64_t fingerId, Vec2 position) {
    const int i = touchIndexForFinger(fingerId);
    if (i < 0) return;
    Touch& t = touches_[static_cast<std::size_t>(i)];
    // The lift position may differ from the last move, so the final step still counts in the
    // delta.
    t.delta += position - t.position;
    t.position = position;
    if (t.phase == TouchPhase::Began)
        fingers_[static_cast<std::size_t>(i)].endPending = true; // reported as Ended next frame
    else
        t.phase = TouchPhase::Ended;
}

// ---- gamepads ----

GamepadState* InputState::findGamepad(int id) {
    for (auto& pad : gamepads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

const GamepadState* InputState::gamepad(int id) const {
    for (const auto& pad : gamepads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

void InputState::gamepadAdded(int id, std::string name) {
    // Adding a known id only updates the name. Held buttons and axes stay, and the list never
    // holds the same id twice.
    if (GamepadState* existing = findGamepad(id)) {
        existing->name = std::move(name);
        return;
    }
    GamepadState pad;
    pad.id = id;
    pad.name = std::move(name);
    gamepads_.push_back(std::move(pad));
}

// The pad goes with all its state, so buttons held on it produce no released edges. When the last
// pad leaves while pads were the device in use, the device falls back to None.
void InputState::gamepadRemoved(int id) {
    std::erase_if(gamepads_, [id](const GamepadState& p) { return p.id == id; });
    if (gamepads_.empty() && lastDevice_ == InputDevice::Gamepad) useDevice(InputDevice::None);
}

void InputState::gamepadButton(int id, GamepadButton button, bool down) {
    GamepadState* pad = findGamepad(id);
    if (!pad || button >= GamepadButton::Count) return;
    const std::size_t i = index(button);
    if (down) {
        // Only a press marks the pad as in use; a release doesn't.
        useDevice(InputDevice::Gamepad);
        if (pad->held.test(i)) return;
        pad->held.set(i);
        pad->pressed.set(i);
    } else {
        if (!pad->held.test(i)) return;
        pad->held.reset(i);
        pad->released.set(i);
    }
}

// Always starts from the raw values, so a changed dead zone can be applied again without
// compounding. Both axes of a stick are needed even if one changed, because the dead zone works on
// the stick's length.
void InputState::updateProcessedAxes(GamepadState& pad) const {
    using A = GamepadAxis;
    auto raw = [&pad](A a) { return pad.raw[static_cast<std::size_t>(a)]; };
    pad.leftStick = applyStickDeadZone(Vec2(raw(A::LeftX), raw(A::LeftY)), stickDeadZone_);
    pad.rightStick = applyStickDeadZone(Vec2(raw(A::RightX), raw(A::RightY)), stickDeadZone_);
    pad.leftTrigger = applyTriggerDeadZone(raw(A::LeftTrigger), triggerDeadZone_);
    pad.rightTrigger = applyTriggerDeadZone(raw(A::RightTrigger), triggerDeadZone_);
}

void InputState::gamepadAxis(int id, GamepadAxis axis, float value) {
    GamepadState* pad = findGamepad(id);
    // A NaN would pass through the clamp below and spoil the stick's length, so non-finite values
    // are dropped and the previous value stays.
    if (!pad || axis >= GamepadAxis::Count || !std::isfinite(value)) return;
    const bool trigger = axis == GamepadAxis::LeftTrigger || axis == GamepadAxis::RightTrigger;
    pad->raw[static_cast<std::size_t>(axis)] = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
    updateProcessedAxes(*pad);
    // Only a deliberate push counts as using the pad: a resting stick drifts a little.
    if (glm::length(pad->leftStick) > 0.0f || glm::length(pad->rightStick) > 0.0f ||
        pad->leftTrigger > 0.0f || pad->rightTrigger > 0.0f)
        useDevice(InputDevice::Gamepad);
}

// Like the two queries below, this is false without pads. The button must be below Count,
// otherwise the bitset test throws once a pad is connected.
bool InputState::gamepadHeld(GamepadButton b) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [b](const GamepadState& p) { return p.held.test(index(b)); });
}

bool InputState::gamepadPressed(GamepadButton b) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [b](const GamepadState& p) { return p.pressed.test(index(b)); });
}

bool InputState::gamepadReleased(GamepadButton b) const {
    return std::any_of(gamepads_.begin(), gamepads_.end(),
                       [b](const GamepadState& p) { return p.released.test(index(b)); });
}

// Picks one pad's stick as a whole instead of adding them up, so two pads can't exceed full
// deflection. On a tie the earlier pad wins, and without pads the result is zero.
Vec2 InputState::gamepadLeftStick() const {
    Vec2 best(0.0f);
    for (const auto& p : gamepads_)
        if (glm::length(p.leftStick) > glm::length(best)) best = p.leftStick;
    return best;
}

Vec2 InputState::gamepadRightStick() const {
    Vec2 best(0.0f);
    for (const auto& p : gamepads_)
        if (glm::length(p.rightStick) > glm::length(best)) best = p.rightStick;
    return best;
}

float InputState::gamepadLeftTrigger() const {
    float best = 0.0f;
    for (const auto& p : gamepads_)
        best = std::max(best, p.leftTrigger);
    return best;
}

float InputState::gamepadRightTrigger() const {
    float best = 0.0f;
    for (const auto& p : gamepads_)
        best = std::max(best, p.rightTrigger);
    return best;
}

void InputState::setStickDeadZone(float fraction) {
    // The upper limit of 0.9 keeps the divisor 1 - deadZone at about 0.1 or more.
    stickDeadZone_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 0.9f) : 0.2f;
    // Pads are processed again at once, since a stick held still may send no new axis event.
    for (auto& pad : gamepads_)
        updateProcessedAxes(pad);
}

void InputState::setTriggerDeadZone(float fraction) {
    triggerDeadZone_ = std::isfinite(fraction) ? std::clamp(fraction, 0.0f, 0.9f) : 0.05f;
    for (auto& pad : gamepads_)
        updateProcessedAxes(pad);
}

void InputState::releaseAll() {
    // Merged with OR so that keys already released earlier in this frame keep their edge.
    keysReleased_ |= keysHeld_;
    keysHeld_.reset();
    mouseReleased_ |= mouseHeld_;
    mouseHeld_.reset();
    for (auto& pad : gamepads_) {
        pad.released |= pad.held;
        pad.held.reset();
        // Raw values are cleared too; otherwise the next axis event or dead zone change would
        // bring the old deflection back.
        pad.raw.fill(0.0f);
        updateProcessedAxes(pad);
    }
    // Follows the same rule as fingerUp(): a touch that began this frame ends in the next one.
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        if (touches_[i].phase == TouchPhase::Began)
            fingers_[i].endPending = true;
        else
            touches_[i].phase = TouchPhase::Ended;
    }
}

} // namespace engine
