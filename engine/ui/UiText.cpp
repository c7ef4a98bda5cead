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

TextureHandle UiText::upload(Renderer2D& renderer) {
    const PixelSize size{atlas_.width(), atlas_.height()};
    if (textureOwner_ != &renderer || !texture_ || !renderer.textureExists(texture_)) {
        if (textureOwner_ == &renderer) releaseTexture();
        textureOwner_ = &renderer;
        texture_ = renderer.createTexture(size.width, size.height, atlas_.pixels());
        textureSize_ = size;
        if (texture_) atlas_.markUploaded();
        return texture_;
    }
    if (textureSize_ != size) {
        if (renderer.replaceTexture(texture_, size.width, size.height, atlas_.pixels())) {
            textureSize_ = size;
            atlas_.markUploaded();
        }
        return texture_;
    }
    if (const auto dirty = atlas_.dirtyRect()) {
        const AtlasRect r = *dirty;
        if (r.empty()) {
            atlas_.markUploaded();
            return texture_;
        }
        std::vector<std::uint8_t> rows(std::size_t(r.width) * std::size_t(r.height) * 4);
        const auto& pixels = atlas_.pixels();
        for (int y = 0; y < r.height; ++y) {
            const std::size_t from = (std::size_t(r.y + y) * std::size_t(size.width) + std::size_t(r.x)) * 4;
            std::copy_n(pixels.begin() + std::ptrdiff_t(from), std::size_t(r.width) * 4,
                        rows.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(r.width) * 4));
        }
        if (renderer.updateTexture(texture_, r.x, r.y, r.width, r.height, rows)) atlas_.markUploaded();
    }
    return texture_;
}

} // namespace engine
