#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class UiPainter;

// The base of everything an interface draws. Color multiplies what the graphic draws; a
// button's state tint multiplies it again (kept apart so that code fading Color and a button
// tinting it do not fight). A graphic with RaycastTarget set catches pointers: what lies under
// it (in drawing order) is not reached, which is how a panel keeps clicks from the menu behind it.
class Graphic : public Component {
    MM_COMPONENT(Graphic, Component)

public:
    engine::Color Color = engine::Color::white;
    bool RaycastTarget = true;

    const engine::Color& tint() const { return tint_; }
    void setTint(const engine::Color& tint) { tint_ = tint; }
    // Color times tint, clamped to 0..1: what the vertices get.
    Vec4 drawColor() const;

    // Work that must happen before the glyph atlas is uploaded for a pass (text layout).
    virtual void prepare(UiPainter& painter, const UiFrame& frame) {}
    virtual void draw(UiPainter& painter, const UiFrame& frame) = 0;

private:
    engine::Color tint_ = engine::Color::white;
};

} // namespace engine
