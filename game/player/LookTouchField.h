#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/PointerHandler.h"

namespace game {

// The transparent look area: the finger's movement since the previous frame, in screen pixels.
class LookTouchField : public engine::Behaviour, public engine::PointerHandler {
    MM_COMPONENT(LookTouchField, engine::Behaviour)

public:
    engine::Vec2 TouchDist{0.0f}; // pixels, y up
    engine::Vec2 PointerOld{0.0f};
    int PointerId = -1;
    bool Pressed = false;

    // Keyboard/mouse/gamepad/console look, in pixels for this frame (added to the finger's).
    void addDeviceLook(engine::Vec2 pixels) { deviceLook_ += pixels; }

    void update() override;
    void onPointerDown(const engine::PointerEvent& event) override;
    void onPointerMove(const engine::PointerEvent& event) override;
    void onPointerUp(const engine::PointerEvent& event) override;
    bool isPointerArea() const override { return true; }

private:
    // Window coordinates are y down; the look reads y up (drag up looks up).
    static engine::Vec2 lookSpace(engine::Vec2 window) { return {window.x, -window.y}; }
    engine::Vec2 pointerNow_{0.0f};
    engine::Vec2 deviceLook_{0.0f};
};

} // namespace game
