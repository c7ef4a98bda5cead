#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Types.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class RectTransform;

// The on-screen stick of touch play. Its own rectangle is the touch area (say the left third of
// the screen; it needs no graphic). A finger going down there shows the Background centred
// under it; the Handle (a child of the background, anchored at its centre) follows the finger
// up to HandleRange background radii, and Direction is the finger's offset from the centre in
// background radii: length at most 1, (0, 0) inside DeadZone, y up. Lifting the finger hides
// the background and zeroes Direction. Only the finger that went down drives it.
//
// Keyboard and gamepad feed it through setDeviceDirection() (the game maps WASD and the stick);
// that direction shows while no finger holds the stick.
class FloatingJoystick final : public Component, public PointerHandler {
    MM_COMPONENT(FloatingJoystick, Component)

public:
    Vec2 Direction{0.0f};
    float HandleRange = 1.0f; // background radii the handle may travel
    float DeadZone = 0.0f;    // 0..1
    engine::Handle<RectTransform> Background;
    engine::Handle<RectTransform> Handle;

    float Horizontal() const { return Direction.x; }
    float Vertical() const { return Direction.y; }

    // Clamped to length 1; stays until set again.
    void setDeviceDirection(Vec2 direction);
    Vec2 deviceDirection() const { return device_; }
    bool held() const { return pointer_.has_value(); }
    std::optional<int> pointerId() const { return pointer_; }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerMove(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    bool isPointerArea() const override { return true; }

    void awake() override;
    void onDisable() override;
    void onValidate() override;

private:
    void follow(Vec2 screenPoint);
    void release();

    std::optional<int> pointer_;
    Vec2 device_{0.0f};
};

} // namespace engine
