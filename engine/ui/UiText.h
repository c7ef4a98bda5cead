#pragma once

#include "engine/render/Renderer2D.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// The text system of the interface: the game's fonts (loaded on first use), one glyph atlas and
// its texture. Lay out all text of a pass first, then upload(), then draw: glyphs added while a
// pass draws would not show in quads drawn before the upload.
class UiText {
public:
    UiText();
    ~UiText();
    UiText(const UiText&) = delete;
    UiText& operator=(const UiText&) = delete;

    FontLibrary& fonts();
    GlyphAtlas& atlas() { return atlas_; }
    TextLayout& layout();

    // Sends what changed in the atlas to its texture in `renderer` (made on first use, re-made
    // when the atlas grew) and returns the texture.
    TextureHandle upload(Renderer2D& renderer);
    TextureHandle texture() const { return texture_; }
    // Forgets the texture (its renderer is going away).
    void releaseTexture();

private:
    void ensureFonts();

    FontLibrary fonts_;
    GlyphAtlas atlas_;
    TextLayout layout_;
    bool fontsLoaded_ = false;
    Renderer2D* textureOwner_ = nullptr;
    TextureHandle texture_;
    PixelSize textureSize_;
};

} // namespace engine
