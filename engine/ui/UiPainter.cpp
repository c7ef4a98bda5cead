/*
 * Turns rectangles and glyphs given in a frame's local units into renderer draws in pass pixels.
 * Rectangles, sliced sprites and turned glyphs all end in drawImage, where the frame supplies the
 * placement and invisible draws are dropped. Unturned text skips that path and goes to the
 * renderer as one batch. The atlas texture must be set before drawText, which otherwise draws
 * nothing.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>

#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A zero, negative or NaN scale becomes 1, because drawText divides by it.
UiPainter::UiPainter(Renderer2D& renderer, SpriteLibrary& sprites, UiText& text, float pixelsPerUnit)
    : renderer_(renderer), sprites_(sprites), text_(text), pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 1.0f) {}

void UiPainter::drawRect(const UiFrame& frame, const UiRect& local, TextureHandle texture, const RectF& uv,
                         const Vec4& color) {
    ImageDraw d;
    d.texture = texture;
    d.uv = uv;
    d.color = color;
    drawImage(frame, local, d);
}

void UiPainter::drawImage(const UiFrame& frame, const UiRect& local, ImageDraw draw) {
    // The negated comparisons also reject NaN sizes and alpha, which `<= 0` would let through.
    if (!(local.width > 0.0f) || !(local.height > 0.0f) || !(draw.color.a > 0.0f)) return;
    const ImageDraw placed = frame.place(local);
    draw.rect = placed.rect;
    draw.rotation = placed.rotation;
    draw.pivot = placed.pivot;
    renderer_.drawImage(draw);
}

void UiPainter::drawSliced(const UiFrame& frame, const UiRect& r, const Sprite& sprite, const Vec4& color) {
    float left = sprite.border.x, bottom = sprite.border.y, right = sprite.border.z, top = sprite.border.w;
    // One factor shrinks all four insets, so corners keep their proportions: insets of 20 + 20 in
    // a width of 30 give 0.75, or 15 each. It never exceeds 1, so insets do not grow.
    const float fit = std::min({1.0f, left + right > 0.0f ? r.width / (left + right) : 1.0f,
                                bottom + top > 0.0f ? r.height / (bottom + top) : 1.0f});
    left *= fit;
    right *= fit;
    bottom *= fit;
    top *= fit;
    const float w = float(std::max(1, sprite.size.width)), h = float(std::max(1, sprite.size.height));
    // Columns and rows in local units (x right, y up) and in texture space (u right, v down).
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    // Texture cuts use the unshrunk border, so a shrunk corner shows its whole art, squeezed
    // rather than cropped. A border of 16 on a 64-wide sprite cuts at 0.25 and 0.75.
    const float us[4] = {0.0f, sprite.border.x / w, 1.0f - sprite.border.z / w, 1.0f};
    const float vs[4] = {1.0f, 1.0f - sprite.border.y / h, sprite.border.w / h, 0.0f};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const UiRect part{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            if (part.width <= 1e-4f || part.height <= 1e-4f) continue;
            // Rows climb while v descends, so the upper edge of a row, vs[row + 1], is the smaller
            // v and the origin.
            const RectF uv{us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]};
            drawRect(frame, part, sprite.texture, uv, color);
        }
    }
}

void UiPainter::drawText(const UiFrame& frame, const UiRect& local, const TextLayoutResult& text, const Vec4& color) {
    if (text.quads.empty() || !atlas_ || !(color.a > 0.0f)) return;
    const float k = pixelsPerUnit_;
    const float top = local.y + local.height;
    auto glyphColor = [&color](const Vec4& c) {
        // Untagged glyphs are white: they take the label's colour; markup colours stay.
        const bool tagged = c.r < 0.999f || c.g < 0.999f || c.b < 0.999f;
        return Vec4(tagged ? Vec3(c) : Vec3(color), c.a * color.a);
    };
    if (!frame.rotated()) {
        const Vec2 s = frame.pixelScale();
        const Vec2 origin = frame.pixelPoint({local.x, top});
        // Glyphs are laid out at k pixels per unit but the frame may be scaled further: with k = 2
        // and a frame scale of 3, a 10-pixel glyph is drawn 15 wide.
        const float sx = s.x / k, sy = s.y / k;
        quads_.clear();
        quads_.reserve(text.quads.size());
        for (const GlyphQuad& q : text.quads) {
            TexturedQuad t;
            t.rect = RectF{origin.x + q.x0 * sx, origin.y + q.y0 * sy, (q.x1 - q.x0) * sx, (q.y1 - q.y0) * sy};
            t.uv = RectF{q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0};
            t.color = glyphColor(q.color);
            quads_.push_back(t);
        }
        renderer_.drawQuads(atlas_, quads_);
        return;
    }
    // Turned text: each glyph is an image turned about the frame's pivot.
    for (const GlyphQuad& q : text.quads) {
        // Layout y runs down from the top and local y runs up, so y1 gives the lower edge: top
        // 100, k 2, y0 10 and y1 30 give y 85 and height 10.
        const UiRect glyph{local.x + q.x0 / k, top - q.y1 / k, (q.x1 - q.x0) / k, (q.y1 - q.y0) / k};
        ImageDraw d;
        d.texture = atlas_;
        d.uv = RectF{q.u0, q.v0, q.u1 - q.u0, q.v1 - q.v0};
        d.color = glyphColor(q.color);
        drawImage(frame, glyph, d);
    }
}

} // namespace engine
