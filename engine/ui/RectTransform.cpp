/*
 * Works out where an interface object lies from its anchors, pivot, position and size, and changes
 * those fields to reach a wanted size or place. Nothing is cached here: queries ask for frames
 * afresh, and setSize and setCenterOnScreen work backwards from the parent's frame.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

MM_REGISTER_TYPE(RectTransform)
void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.field("AnchorMin", &RectTransform::AnchorMin)
        .field("AnchorMax", &RectTransform::AnchorMax)
        .field("Pivot", &RectTransform::Pivot)
        .field("AnchoredPosition", &RectTransform::AnchoredPosition)
        .field("SizeDelta", &RectTransform::SizeDelta);
}

void RectTransform::onValidate() {
    auto finite = [](Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    if (!finite(AnchorMin) || !finite(AnchorMax) || !finite(Pivot) || !finite(AnchoredPosition) ||
        !finite(SizeDelta)) {
        // Infinity counts as bad too, and one bad field resets all five.
        Log::error("RectTransform '" + gameObject().path() + "' has a value that is not a number; reset to defaults");
        AnchorMin = AnchorMax = Pivot = Vec2(0.5f);
        AnchoredPosition = Vec2(0.0f);
        SizeDelta = Vec2(100.0f);
    }
}

UiFrame RectTransform::frame() const { return UiLayout::frameOf(gameObject()); }

UiFrame RectTransform::parentFrame() const {
    const GameObject* parent = gameObject().parent();
    if (parent) return UiLayout::frameOf(*parent);
    return UiFrame::root(Canvas::defaultScreenSize(), 1.0f);
}

UiRect RectTransform::rect() const {
    // A canvas object fills its screen whatever its own fields say.
    if (const Canvas* c = gameObject().getComponent<Canvas>(); c && c->isRoot()) return c->frame().rect;
    return UiLayout::childFrame(parentFrame(), gameObject()).rect;
}

RectF RectTransform::screenRect() const { return frame().pixelBounds(); }

bool RectTransform::contains(Vec2 screenPoint) const { return frame().contains(screenPoint); }

void RectTransform::setSize(Vec2 size) {
    const Vec2 parentSize = parentFrame().rect.size();
    // The anchors already supply their share of the parent, so only the rest goes into SizeDelta:
    // a width of 300 in a parent 800 wide with anchors 0.25 and 0.75 gives 300 - 400 = -100.
    SizeDelta = size - parentSize * (AnchorMax - AnchorMin);
}

void RectTransform::copyLayoutFrom(const RectTransform& other) {
    // Pivot is not taken over, so this rectangle keeps its own.
    AnchorMin = other.AnchorMin;
    AnchorMax = other.AnchorMax;
    AnchoredPosition = other.AnchoredPosition;
    SizeDelta = other.SizeDelta;
}

void RectTransform::setCenterOnScreen(Vec2 screenPoint) {
    const auto target = parentFrame().localPoint(screenPoint);
    // Without a matching point in the parent's space the rectangle stays where it is.
    if (!target) return;
    const UiFrame own = UiLayout::childFrame(parentFrame(), gameObject());
    // Where the centre is now, in the parent's space; move the pivot by the difference.
    const glm::vec3 centre = glm::inverse(parentFrame().toPixels) * own.toPixels * glm::vec3(own.rect.center(), 1.0f);
    // Both points are in the parent's units: a centre at x = 40 with the target at 100 adds 60.
    AnchoredPosition += *target - Vec2(centre.x, centre.y);
}

} // namespace engine
