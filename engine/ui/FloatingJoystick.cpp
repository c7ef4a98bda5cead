/*
 * Turns one finger's position into a stick direction, with a device direction as the fallback.
 * pointer_ holds the id of the finger in control: onPointerDown() claims it, follow() computes
 * Direction while it is held, and release() gives control back to device_. The background is shown
 * only while a finger holds the stick.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace engine {

MM_REGISTER_TYPE(FloatingJoystick)
void FloatingJoystick::reflect(TypeBuilder<FloatingJoystick>& t) {
    t.field("Direction", &FloatingJoystick::Direction)
        .field("HandleRange", &FloatingJoystick::HandleRange)
        .field("DeadZone", &FloatingJoystick::DeadZone)
        .field("Background", &FloatingJoystick::Background)
        .field("Handle", &FloatingJoystick::Handle);
}

namespace {
// Shortens long vectors and leaves shorter ones alone, so a half-tilted stick stays half: (3, 4)
// becomes (0.6, 0.8). NaN or infinity gives zero.
Vec2 clampLength(Vec2 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y)) return Vec2(0.0f);
    const float length = glm::length(v);
    return length > 1.0f ? v / length : v;
}
} // namespace

void FloatingJoystick::setDeviceDirection(Vec2 direction) {
    // Stored even while a finger holds the stick, so release() can pick up the latest value.
    device_ = clampLength(direction);
    if (!pointer_) Direction = device_;
}

void FloatingJoystick::awake() {
    if (RectTransform* bg = Background.get()) bg->gameObject().setActive(false);
}

void FloatingJoystick::onValidate() {
    // Catches NaN as well as negative values.
    if (!(HandleRange >= 0.0f)) HandleRange = 1.0f;
    if (!(DeadZone >= 0.0f && DeadZone <= 1.0f)) {
        Log::warning("FloatingJoystick '" + gameObject().path() + "': DeadZone is clamped to 0..1");
        DeadZone = std::isfinite(DeadZone) ? std::clamp(DeadZone, 0.0f, 1.0f) : 0.0f;
    }
}

void FloatingJoystick::onPointerDown(const PointerEvent& event) {
    if (pointer_) return; // another finger holds it
    pointer_ = event.pointerId;
    if (RectTransform* bg = Background.get()) {
        bg->gameObject().setActive(true);
        // The background must be placed before follow() runs, since follow() measures the finger
        // against the background's frame.
        bg->setCenterOnScreen(event.position);
    }
    follow(event.position);
}

void FloatingJoystick::onPointerMove(const PointerEvent& event) {
    if (pointer_ && *pointer_ == event.pointerId) follow(event.position);
}

void FloatingJoystick::onPointerUp(const PointerEvent& event) {
    if (pointer_ && *pointer_ == event.pointerId) release();
}

void FloatingJoystick::onDisable() {
    // Without this, a stick disabled in mid-touch would keep its finger and refuse new ones.
    if (pointer_) release();
}

void FloatingJoystick::follow(Vec2 screenPoint) {
    RectTransform* bg = Background.get();
    if (!bg) {
        Direction = Vec2(0.0f);
        return;
    }
    const UiFrame frame = bg->frame();
    const UiRect r = frame.rect;
    const float radius = r.width * 0.5f; // canvas units
    const auto local = frame.localPoint(screenPoint);
    // Covers a point that has no local position and a background without width, which would divide
    // by zero.
    if (!local || !(radius > 0.0f)) {
        Direction = Vec2(0.0f);
        return;
    }
    Vec2 input = (*local - r.center()) / radius;
    const float length = glm::length(input);
    // With a radius of 100 and a DeadZone of 0.2, an offset of 10 gives zero, 50 gives 0.5 and 150
    // is cut to 1. Values past the dead zone are not rescaled, so Direction jumps from 0 to 0.2 at
    // its edge.
    if (length < DeadZone) input = Vec2(0.0f);
    else if (length > 1.0f) input /= length;
    Direction = input;
    if (RectTransform* handle = Handle.get()) handle->setAnchoredPosition(input * radius * HandleRange);
}

void FloatingJoystick::release() {
    pointer_.reset();
    // Falls back to the device direction, which is zero only if no key or stick is pushing.
    Direction = device_;
    if (RectTransform* handle = Handle.get()) handle->setAnchoredPosition(Vec2(0.0f));
    if (RectTransform* bg = Background.get()) bg->gameObject().setActive(false);
}

} // namespace engine
