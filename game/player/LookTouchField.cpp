/*
 * Turns pointer events into one look delta per frame. The events only store the newest position,
 * and update() measures how far it moved since the last update, then adds the device look gathered
 * meanwhile.
 */
#include "game/player/LookTouchField.h"

namespace game {

MM_REGISTER_TYPE(LookTouchField)
void LookTouchField::reflect(engine::TypeBuilder<LookTouchField>& t) {
    t.field("TouchDist", &LookTouchField::TouchDist)
        .field("PointerOld", &LookTouchField::PointerOld)
        .field("PointerId", &LookTouchField::PointerId)
        .field("Pressed", &LookTouchField::Pressed);
}

void LookTouchField::onPointerDown(const engine::PointerEvent& event) {
    Pressed = true;
    PointerId = event.pointerId;
    // Both positions start equal, so touching down gives no jump in the look.
    PointerOld = pointerNow_ = lookSpace(event.position);
}

void LookTouchField::onPointerMove(const engine::PointerEvent& event) {
    // Other fingers are ignored while this one steers.
    if (event.pointerId == PointerId) pointerNow_ = lookSpace(event.position);
}

void LookTouchField::onPointerUp(const engine::PointerEvent& event) {
    if (event.pointerId == PointerId) Pressed = false;
}

void LookTouchField::update() {
    if (Pressed) {
        TouchDist = pointerNow_ - PointerOld;
        PointerOld = pointerNow_;
    } else {
        TouchDist = engine::Vec2(0.0f);
    }
    TouchDist += deviceLook_;
    // Cleared once used, or the same device movement would count again next frame.
    deviceLook_ = engine::Vec2(0.0f);
}

} // namespace game
