/*
 * Picks one texture and draws the chosen part of it in the graphic's colour. A render target comes
 * first, then a texture set at run time, then the Texture path. The two setters clear each other's
 * handle, so at most one is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiPainter.h"

namespace engine {

MM_REGISTER_TYPE(RawImage)
void RawImage::reflect(TypeBuilder<RawImage>& t) {
    t.field("Texture", &RawImage::Texture).field("UvRect", &RawImage::UvRect);
}

void RawImage::setTexture(TextureHandle texture) {
    texture_ = texture;
    target_ = {};
}

void RawImage::setRenderTarget(RenderTargetHandle target) {
    target_ = target;
    texture_ = {};
}

void RawImage::onValidate() {
    if (Texture.empty()) return;
    std::string why;
    // A refused path is only logged; the field keeps its value.
    if (!SpriteLibrary::resolveFile(Texture, &why))
        Log::error("RawImage '" + gameObject().path() + "': Texture '" + Texture + "' is refused: " + why);
}

void RawImage::draw(UiPainter& painter, const UiFrame& frame) {
    const Vec4 color = drawColor();
    if (!(color.a > 0.0f)) return;
    TextureHandle texture;
    if (target_) texture = painter.renderer().renderTargetTexture(target_);
    else if (texture_) texture = texture_;
    else texture = painter.sprites().get(Texture.empty() ? std::string("white") : Texture).texture;
    if (!texture) return;
    ++painter.graphicsDrawn;
    // The renderer's texture space has v down from the top row.
    const RectF uv{UvRect.x, 1.0f - (UvRect.y + UvRect.w), UvRect.z, UvRect.w};
    // For the picture's lowest quarter, UvRect y 0 and height 0.25, v starts at 0.75.
    painter.drawRect(frame, frame.rect, texture, uv, color);
}

} // namespace engine
