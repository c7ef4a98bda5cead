#pragma once

#include "engine/render/Renderer2D.h"
#include "engine/ui/UiFrame.h"

namespace engine {

class SpriteLibrary;
class UiText;
struct Sprite;
struct TextLayoutResult;

// What the interface's graphics draw with during one pass: the renderer (in a pass), the
// sprites and the text system, and the scale of the canvas being drawn. Frames are in the
// pass's pixels.
class UiPainter {
public:
    UiPainter(Renderer2D& renderer, SpriteLibrary& sprites, UiText& text, float pixelsPerUnit);

    Renderer2D& renderer() { return renderer_; }
    SpriteLibrary& sprites() { return sprites_; }
    UiText& text() { return text_; }
    // Pass pixels per canvas unit at the canvas level: text is laid out at this scale, so an
    // animated localScale stretches laid-out glyphs instead of rasterising new sizes.
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // The glyph atlas texture, set once the pass's text is laid out and uploaded.
    void setAtlasTexture(TextureHandle texture) { atlas_ = texture; }

    // A local rectangle of a frame with a texture (none: solid colour) and texture coordinates.
    void drawRect(const UiFrame& frame, const UiRect& local, TextureHandle texture, const RectF& uv, const Vec4& color);
    // The same with a fill; `draw` carries the fill settings (its rect/rotation/pivot are set here).
    void drawImage(const UiFrame& frame, const UiRect& local, ImageDraw draw);
    // A sprite 9-sliced over a local rectangle: its insets keep their size in canvas units (shrunk
    // when the rectangle is smaller than two of them), edges and middle stretch.
    void drawSliced(const UiFrame& frame, const UiRect& local, const Sprite& sprite, const Vec4& color);
    // Laid-out text whose layout rectangle (top-left at `local`'s upper-left corner) is `local`.
    // Glyphs keep their markup colour where they have one; `color` multiplies the rest.
    void drawText(const UiFrame& frame, const UiRect& local, const TextLayoutResult& text, const Vec4& color);

    int graphicsDrawn = 0;

private:
    Renderer2D& renderer_;
    SpriteLibrary& sprites_;
    UiText& text_;
    float pixelsPerUnit_;
    TextureHandle atlas_;
    std::vector<TexturedQuad> quads_;
};

} // namespace engine
