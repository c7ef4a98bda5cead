#pragma once

#include <optional>

#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"

namespace engine {

// A rectangle in canvas units, y up: (x, y) is its lower-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges included, so a point on the line between two buttons reaches one of them.
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

// Where the local space of an interface object lies in a pixel space. Local space: canvas units,
// y up, origin at the object's pivot, `rect` its rectangle. Pixel space: origin top-left, y down
// (window coordinates for input, the target's pixels for drawing).
//
// The mapping is affine, so hit tests are exact under any rotation and scale; drawing assumes no
// shear (rotations with uniform scale, or non-uniform scale without rotation), which is what
// animated localScale and z rotations give.
struct UiFrame {
    glm::mat3 toPixels{1.0f};
    UiRect rect;

    // The frame of a canvas filling `pixelSize` with `pixelsPerUnit`: its rect is centred on the
    // local origin.
    static UiFrame root(Vec2 pixelSize, float pixelsPerUnit);
    // A child: its pivot at `pivotPosition` in this frame's local space, then rotated by
    // `rotationDegrees` (counter-clockwise) and scaled by `scale` about that pivot.
    UiFrame child(Vec2 pivotPosition, float rotationDegrees, Vec2 scale, const UiRect& childRect) const;

    Vec2 pixelPoint(Vec2 local) const;
    // Nothing when the frame is degenerate (a zero scale).
    std::optional<Vec2> localPoint(Vec2 pixel) const;
    bool contains(Vec2 pixel) const;
    // Axis-aligned bounds of the rect (or of a local sub-rectangle) in pixels.
    RectF pixelBounds() const { return pixelBounds(rect); }
    RectF pixelBounds(const UiRect& local) const;
    // Pixels per local unit along the local x and y axes.
    Vec2 pixelScale() const;
    // Degrees, counter-clockwise on screen.
    float rotation() const;
    bool rotated() const;
    // The rectangle, rotation and rotation centre that draw a local sub-rectangle through the
    // renderer (ImageDraw's rect, rotation and pivot are filled in; the rest is left as is).
    ImageDraw place(const UiRect& local) const;
};

} // namespace engine
