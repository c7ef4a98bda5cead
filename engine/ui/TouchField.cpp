/*
 * Turns the drag of one pointer into a movement per frame. Press and move events only record
 * positions; frameUpdate() takes the difference since its last run, so several moves within a
 * frame add up to one TouchDist. Presses and releases are announced through notify(), which runs
 * the bound handlers before the code listeners.
 */
#include "engine/ui/TouchField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(TouchField)
void TouchField::reflect(TypeBuilder<TouchField>& t) {
    t.field("Pressed", &TouchField::Pressed)
        .field("TouchDist", &TouchField::TouchDist)
        .field("PointerId", &TouchField::PointerId)
        .field("OnPointerDown", &TouchField::OnPointerDown)
        .field("OnPointerUp", &TouchField::OnPointerUp);
}

int TouchField::addPointerDownListener(Listener listener) {
    listeners_.push_back({nextListener_, true, std::move(listener)});
    return nextListener_++;
}

int TouchField::addPointerUpListener(Listener listener) {
    listeners_.push_back({nextListener_, false, std::move(listener)});
    return nextListener_++;
}

void TouchField::removeListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void TouchField::notify(bool down, const PointerEvent& event) {
    const std::string owner = "TouchField '" + gameObject().path() + "'";
    invokeUiEvents(down ? OnPointerDown : OnPointerUp, owner, down ? "OnPointerDown" : "OnPointerUp");
    const auto copy = listeners_;
    for (const Entry& e : copy) {
        if (e.down != down || !e.listener) continue;
        try {
            e.listener(event);
        } catch (const std::exception& ex) {
            Log::error(owner + " listener failed: " + ex.what());
        }
    }
}

void TouchField::onPointerDown(const PointerEvent& event) {
    if (Pressed) return; // only the first pointer drives it
    Pressed = true;
    PointerId = event.pointerId;
    // Both start at the press point, so the first frame does not report a jump from where the last
    // drag ended.
    current_ = previous_ = event.position;
    notify(true, event);
}

void TouchField::onPointerMove(const PointerEvent& event) {
    if (Pressed && event.pointerId == PointerId) current_ = event.position;
}

void TouchField::onPointerUp(const PointerEvent& event) {
    // PointerId keeps its old value after a release, so Pressed has to be tested as well.
    if (!Pressed || event.pointerId != PointerId) return;
    Pressed = false;
    current_ = previous_ = event.position;
    notify(false, event);
}

void TouchField::frameUpdate() {
    if (!Pressed) {
        TouchDist = Vec2(0.0f);
        return;
    }
    const Vec2 d = current_ - previous_;
    // Flips y: a move from (100, 200) to (110, 190) gives d = (10, -10) and TouchDist = (10, 10).
    TouchDist = Vec2(d.x, -d.y);
    // Without this the same movement would be counted again next frame.
    previous_ = current_;
}

// Later moves and the release of the held pointer are then ignored, and a new press can take over.
void TouchField::onDisable() { Pressed = false; }

void TouchField::onValidate() {
    const std::string owner = "TouchField '" + gameObject().path() + "'";
    validateUiEvents(OnPointerDown, owner, "OnPointerDown", false);
    validateUiEvents(OnPointerUp, owner, "OnPointerUp", false);
}

} // namespace engine
