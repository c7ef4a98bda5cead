#include "engine/ui/UiText.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {

UiText::UiText() : atlas_(1024, 2048), layout_(fonts_, atlas_) {}

UiText::~UiText() { releaseTexture(); }

void UiText::ensureFonts() {
    if (fontsLoaded_) return;
    fontsLoaded_ = true;
    if (fonts_.loadDefaults() == 0) Log::error("Interface: no font could be loaded; text will not show");
}

FontLibrary& UiText::fonts() {
    ensureFonts();
    return fonts_;
}

TextLayout& UiText::layout() {
    ensureFonts();
    return layout_;
}

void UiText::releaseTexture() {
    if (textureOwner_ && texture_) textureOwner_->destroyTexture(texture_);
    textureOwner_ = nullptr;
    texture_ = {};
    textureSize_ = {};
}

namespace {

// Sends a region of the atlas in bands of rows: the texture's RGBA is four times the atlas, so a
// whole atlas at once would be a large passing copy (a peak of memory) for what is mostly empty.
bool uploadRegion(Renderer2D& renderer, TextureHandle texture, const GlyphAtlas& atlas, const AtlasRect& region) {
    constexpr int kBandBytes = 256 * 1024;
    const int rows = std::max(1, kBandBytes / std::max(1, region.width * 4));
    for (int y = region.y; y < region.y + region.height; y += rows) {
        const AtlasRect band{region.x, y, region.width, std::min(rows, region.y + region.height - y)};
        if (!renderer.updateTexture(texture, band.x, band.y, band.width, band.height, atlas.rgba(band))) return false;
    }
    return true;
}

} // namespace

TextureHandle UiText::upload(Renderer2D& renderer) {
    const PixelSize size{atlas_.width(), atlas_.height()};
    const auto dirty = atlas_.dirtyRect();
    // A new or resized texture starts transparent (what an empty atlas holds); then what changed goes up.
    if (textureOwner_ != &renderer || !texture_ || !renderer.textureExists(texture_)) {
        if (textureOwner_ == &renderer) releaseTexture();
        textureOwner_ = &renderer;
        texture_ = renderer.createTexture(size.width, size.height, {});
        textureSize_ = size;
        if (texture_ && uploadRegion(renderer, texture_, atlas_, AtlasRect{0, 0, size.width, size.height}))
            atlas_.markUploaded();
        return texture_;
    }
    if (textureSize_ != size) {
        if (renderer.replaceTexture(texture_, size.width, size.height, {})) {
            textureSize_ = size;
            if (uploadRegion(renderer, texture_, atlas_, AtlasRect{0, 0, size.width, size.height})) atlas_.markUploaded();
        }
        return texture_;
    }
    if (dirty) {
        if (dirty->empty() || uploadRegion(renderer, texture_, atlas_, *dirty)) atlas_.markUploaded();
    }
    return texture_;
}

} // namespace engine
