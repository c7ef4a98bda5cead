/*
 * Places interface objects by composing frames from the outermost parent inwards. frameOf climbs
 * from an object to its root canvas, or to the top of the hierarchy when there is none, and then
 * applies childFrame once for each object on the way back down.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

UiFrame UiLayout::childFrame(const UiFrame& parent, const GameObject& child) {
    Vec2 anchorMin(0.0f), anchorMax(1.0f), pivot(0.5f), anchored(0.0f), sizeDelta(0.0f);
    if (const RectTransform* rt = child.getComponent<RectTransform>()) {
        anchorMin = rt->AnchorMin;
        anchorMax = rt->AnchorMax;
        pivot = rt->Pivot;
        anchored = rt->AnchoredPosition;
        sizeDelta = rt->SizeDelta;
    }
    const UiRect& p = parent.rect;
    const Vec2 lo = p.min() + p.size() * anchorMin;
    const Vec2 hi = p.min() + p.size() * anchorMax;
    // With equal anchors hi - lo is zero and the size is SizeDelta alone; an 80 wide child with
    // pivot 0.5 then gets a rectangle from -40 to 40.
    const Vec2 size = (hi - lo) + sizeDelta;
    const Transform& t = child.transform();
    const Vec3 offset = t.localPosition();
    const Vec2 pivotPosition = lo + (hi - lo) * pivot + anchored + Vec2(offset.x, offset.y);
    const Vec3 scale = t.localScale();
    const float rotation = t.localEulerAngles().z;
    return parent.child(pivotPosition, rotation, Vec2(scale.x, scale.y),
                        UiRect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y});
}

UiFrame UiLayout::frameOf(const GameObject& object) {
    Canvas* canvas = Canvas::rootOf(object);
    std::vector<const GameObject*> chain;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The canvas object stays out of the chain because its own frame is the starting point
        // below.
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
        chain.push_back(&t->gameObject());
    }
    UiFrame frame = canvas ? canvas->frame() : UiFrame::root(Canvas::defaultScreenSize(), 1.0f);
    // The chain was filled from the object upwards, so it is read backwards to give each child its
    // parent's finished frame.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = childFrame(frame, **it);
    return frame;
}

} // namespace engine
