#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiFrame.h"

namespace engine {

// The rectangle of an interface object (the layout rule is in UiLayout). Sizes and positions
// are canvas units with y up; anchors and pivot are fractions 0..1 with (0,0) the lower-left
// corner. Computed values are worked out from the current fields on every call, so they are
// right straight after a change.
class RectTransform final : public Component {
    MM_COMPONENT(RectTransform, Component)

public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    Vec2 AnchoredPosition{0.0f, 0.0f};
    Vec2 SizeDelta{100.0f, 100.0f};

    // The rectangle in its own local space (origin at the pivot), canvas units.
    UiRect rect() const;
    // Where it lies on the screen: window pixels, origin top-left, the axis-aligned bounds.
    RectF screenRect() const;
    // Exact under rotation and scale; window pixels.
    bool contains(Vec2 screenPoint) const;
    UiFrame frame() const;

    Vec2 size() const { return rect().size(); }
    // Changes SizeDelta so that the rectangle gets this size with the current anchors.
    void setSize(Vec2 size);

    void setAnchorMin(Vec2 v) { AnchorMin = v; }
    void setAnchorMax(Vec2 v) { AnchorMax = v; }
    void setAnchors(Vec2 min, Vec2 max) {
        AnchorMin = min;
        AnchorMax = max;
    }
    void setPivot(Vec2 v) { Pivot = v; }
    void setAnchoredPosition(Vec2 v) { AnchoredPosition = v; }
    void setSizeDelta(Vec2 v) { SizeDelta = v; }

    // Takes over another rectangle's anchors, anchored position and size delta (its place and
    // size under the same kind of parent).
    void copyLayoutFrom(const RectTransform& other);
    // Moves AnchoredPosition so that the centre of the rectangle lands on a window point.
    void setCenterOnScreen(Vec2 screenPoint);

    void onValidate() override;

private:
    UiFrame parentFrame() const;
};

} // namespace engine
