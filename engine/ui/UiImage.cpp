/*
 * Turns an image widget's fields into a single draw through the painter. Validation reports a
 * sprite name that cannot be resolved and brings the fill fields into range; drawing then looks
 * the sprite up by name on each call, so a changed name takes effect at the next draw. Sprites
 * with a border take the sliced path unless the widget is Filled, and the rest go out as one
 * ImageDraw, fitted to the sprite's aspect on request.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

engine::FillMethod renderFill(ImageFillMethod m) {
    switch (m) {
    case ImageFillMethod::Horizontal: return engine::FillMethod::Horizontal;
    case ImageFillMethod::Vertical: return engine::FillMethod::Vertical;
    case ImageFillMethod::Radial90: return engine::FillMethod::Radial90;
    case ImageFillMethod::Radial180: return engine::FillMethod::Radial180;
    case ImageFillMethod::Radial360: return engine::FillMethod::Radial360;
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return engine::FillMethod::None;
}

// The largest rectangle of the sprite's aspect centred in `r`.
UiRect fitAspect(const UiRect& r, const PixelSize& size) {
    // Guards the divisions below: an empty sprite or rectangle has no usable aspect, so the
    // rectangle comes back unchanged.
    if (size.width <= 0 || size.height <= 0 || r.width <= 0.0f || r.height <= 0.0f) return r;
    const float aspect = float(size.width) / float(size.height);
    UiRect out = r;
    // A square sprite in a 200 by 100 rectangle: 2 > 1, so the width becomes 100 and x moves right
    // by 50.
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

} // namespace

MM_REGISTER_TYPE_AS(UiImage, "Image")
void UiImage::reflect(TypeBuilder<UiImage>& t) {
    t.field("Sprite", &UiImage::Sprite)
        .field("Type", &UiImage::Type)
        .field("FillMethod", &UiImage::FillMethod)
        .field("FillOrigin", &UiImage::FillOrigin)
        .field("FillAmount", &UiImage::FillAmount)
        .field("FillClockwise", &UiImage::FillClockwise)
        .field("PreserveAspect", &UiImage::PreserveAspect)
        .op("SetFillAmount", &UiImage::setFillAmount);
}

// Tests for finiteness first because std::clamp would let a NaN through.
void UiImage::setFillAmount(float amount) { FillAmount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f; }

void UiImage::onValidate() {
    if (!Sprite.empty() && !ProceduralSprites::isProcedural(Sprite)) {
        std::string why;
        if (!SpriteLibrary::resolveFile(Sprite, &why))
            Log::error("Image '" + gameObject().path() + "': Sprite '" + Sprite + "' is refused: " + why);
    }
    if (FillOrigin < 0 || FillOrigin > 3) {
        Log::warning("Image '" + gameObject().path() + "': FillOrigin must be 0..3");
        FillOrigin = std::clamp(FillOrigin, 0, 3);
    }
    setFillAmount(FillAmount);
}

void UiImage::draw(UiPainter& painter, const UiFrame& frame) {
    const Vec4 color = drawColor();
    if (!(color.a > 0.0f)) return;
    // The member Sprite hides the type of the same name here, hence the word struct.
    const struct Sprite& sprite = painter.sprites().get(Sprite);
    if (!sprite) return;
    ++painter.graphicsDrawn;
    // PreserveAspect plays no part on this path: the borders are laid out over the full rectangle.
    if (Type != ImageType::Filled && sprite.hasBorder()) {
        painter.drawSliced(frame, frame.rect, sprite, color);
        return;
    }
    ImageDraw d;
    d.texture = sprite.texture;
    d.color = color;
    if (Type == ImageType::Filled) {
        d.fill = renderFill(FillMethod);
        // FillAmount and FillOrigin are public and may have been written since the last
        // validation, so both are bounded again here.
        d.fillAmount = std::isfinite(FillAmount) ? std::clamp(FillAmount, 0.0f, 1.0f) : 0.0f;
        d.fillOrigin = std::clamp(FillOrigin, 0, 3);
        d.fillClockwise = FillClockwise;
    }
    painter.drawImage(frame, PreserveAspect ? fitAspect(frame.rect, sprite.size) : frame.rect, d);
}

} // namespace engine
