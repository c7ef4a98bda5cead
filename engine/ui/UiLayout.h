#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UiFrame.h"

namespace engine {

// The layout rule of interface objects. A child's rectangle comes from its parent's: the anchors
// (0..1 of the parent, (0,0) its lower-left corner) mark a point or an area, SizeDelta adds to
// that area's size, and the pivot (0..1 of the child's own rectangle) sits at the anchor
// reference point lerp(anchorMin, anchorMax, pivot) moved by AnchoredPosition. The object's
// Transform then scales and turns it about its pivot (localScale x/y, localEulerAngles z) and
// its localPosition x/y is an extra offset in canvas units (so animation clips work on UI).
// An object without a RectTransform stretches over its parent.
class UiLayout {
public:
    UiLayout() = delete;

    // The frame of `child` inside its parent's frame.
    static UiFrame childFrame(const UiFrame& parent, const GameObject& child);

    // The frame of any object, in window coordinates: the walk from its root canvas (which
    // fills its screen) down to it. An object under no canvas is laid out in a screen-sized
    // parent at one pixel per unit.
    static UiFrame frameOf(const GameObject& object);

    // Visits `object` (with `frame`) and then, while `visit` returns true for a parent, its active
    // descendants in drawing order (parents before children, earlier siblings first).
    template <class Visit> static void walk(GameObject& object, const UiFrame& frame, Visit&& visit) {
        if (!visit(object, frame)) return;
        const Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            Transform* child = t.child(i);
            if (!child || !child->gameObject().activeSelf()) continue;
            GameObject& c = child->gameObject();
            walk(c, childFrame(frame, c), visit);
        }
    }
};

} // namespace engine
