#pragma once

#include "engine/core/Types.h"

#include <cstdint>

namespace engine {

// A rectangle in 2D pixel space: origin top-left, y down. Also used for texture coordinate
// rectangles (0..1, v = 0 at the top row of the picture).
struct RectF {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float bottom() const { return y + height; }
    bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }
    bool operator==(const RectF&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Textures and render targets are ids owned by the renderer; 0 is "none". A handle stays
// valid across a GPU context loss (the renderer re-creates what it stands for).
struct TextureHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const TextureHandle&) const = default;
};

struct RenderTargetHandle {
    std::uint32_t id = 0; // 0: the back buffer
    explicit operator bool() const { return id != 0; }
    bool operator==(const RenderTargetHandle&) const = default;
};

enum class TextureFilter : std::uint8_t { Linear, Nearest };
enum class TextureWrap : std::uint8_t { Clamp, Repeat };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Linear;
    TextureWrap wrap = TextureWrap::Clamp;
    bool mipmaps = false; // trilinear with Linear, nearest-mipmap with Nearest
};

// How an image is partially drawn (cooldown rings, bars, a closing eye).
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Where the fill starts, per method (the ImageDraw::fillOrigin value):
//   Horizontal: 0 left, 1 right.             Vertical: 0 bottom, 1 top.
//   Radial90:   0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the pivot corner).
//   Radial180:  0 bottom, 1 left, 2 top, 3 right (the pivot edge's middle).
//   Radial360:  0 bottom, 1 right, 2 top, 3 left (where the sweep starts around the centre).
// Radial fills are worked out in the rectangle's normalised space, so half of a Radial360 fill
// is half the image whatever its aspect.
namespace FillOrigin {
enum Horizontal : int { Left = 0, Right = 1 };
enum Vertical : int { Bottom = 0, Top = 1 };
enum Radial90 : int { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum Radial180 : int { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
enum Radial360 : int { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };
} // namespace FillOrigin

// Colours everywhere in the 2D API are straight (not premultiplied) alpha, 0..1. The renderer
// premultiplies tints and texture pixels itself and blends premultiplied, so render-target
// textures (which come out premultiplied) draw correctly without a special case.
struct ImageDraw {
    RectF rect;                       // destination, pixels
    TextureHandle texture;            // none: a solid colour
    RectF uv{0.0f, 0.0f, 1.0f, 1.0f}; // source rectangle in the texture
    Vec4 color{1.0f};                 // tint (multiplies the texture)
    float rotation = 0.0f;            // degrees, counter-clockwise on screen
    Vec2 pivot{0.5f, 0.5f};           // rotation centre, normalised in rect (0,0 = top-left)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;   // 0..1
    int fillOrigin = 0;        // see FillOrigin
    bool fillClockwise = true; // radial fills only
};

// An axis-aligned textured quad (glyphs): destination and source rectangles and a colour.
struct TexturedQuad {
    RectF rect;
    RectF uv{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 color{1.0f};
};

// What was submitted since the last resetStats(): quads (one per rectangle, image or glyph,
// whatever its triangle count), triangles, and draw calls (one per batch).
struct RenderStats {
    int drawCalls = 0;
    int quads = 0;
    int triangles = 0;
    int passes = 0; // begin()/end() pairs
    int textureUploads = 0;
    int skippedDraws = 0; // draws naming a texture that does not exist
};

// The 2D vertex: position in pixels, texture coordinate, premultiplied colour.
struct Vertex2D {
    Vec2 position;
    Vec2 uv;
    Vec4 color;
};

} // namespace engine
