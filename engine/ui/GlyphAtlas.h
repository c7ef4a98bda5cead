#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace engine {

class FontFace;

// A rectangle in atlas pixels.
struct AtlasRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
};

// Where a rasterised glyph lives in the atlas, and where its top-left corner goes relative to
// the pen position on the baseline (whole pixels, y down). Glyphs with no outline (spaces) have
// an empty rect.
struct AtlasGlyph {
    AtlasRect rect;
    int offsetX = 0;
    int offsetY = 0;
};

// The texture all interface text is drawn from: white with the glyph coverage in alpha, rows
// top-down. The atlas keeps the coverage alone, one byte a pixel (a quarter of the texture's
// RGBA, which rgba() gives for a region). Glyphs are rasterised on first use at whole-pixel sizes and packed with
// stb_rect_pack, each with a clear border of `padding` pixels so filtering never bleeds between
// neighbours. The atlas starts small and doubles up to `maxSize`; when even that is full it is
// cleared. Growing and clearing both move glyphs, so both increment generation(): text laid out
// under an older generation must be laid out again. The renderer uploads dirtyRect() and then
// calls markUploaded().
class GlyphAtlas {
public:
    explicit GlyphAtlas(int initialSize = 512, int maxSize = 2048, int padding = 1);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at `pixelSize` (rounded to whole pixels, 1..maxGlyphPixelSize), rasterised and
    // packed on first use. `syntheticBold` thickens it by Font::syntheticBoldWidth(pixelSize)
    // pixels. nullopt when the glyph cannot fit even an empty atlas of the largest size.
    std::optional<AtlasGlyph> glyph(const FontFace& face, int glyphIndex, float pixelSize, bool syntheticBold);

    int width() const { return width_; }
    int height() const { return height_; }
    // Coverage (0..255), one byte a pixel, width() × height(), rows top-down.
    const std::vector<std::uint8_t>& coverage() const { return coverage_; }
    // The texture's RGBA8 of a region inside the atlas: white, the coverage in alpha.
    std::vector<std::uint8_t> rgba(const AtlasRect& region) const;

    // The region written since the last markUploaded() (the whole atlas after it grew or was
    // cleared); nullopt when nothing changed.
    std::optional<AtlasRect> dirtyRect() const { return dirty_; }
    void markUploaded() { dirty_.reset(); }

    std::uint32_t generation() const { return generation_; }
    std::size_t glyphCount() const { return glyphs_.size(); }

    // Normalised texture coordinates (u0, v0, u1, v1) of a rect at the current size, v down.
    Vec4 uv(const AtlasRect& rect) const;

    // Drops every glyph (the atlas keeps its current size) and increments the generation.
    void clear();

    static constexpr int maxGlyphPixelSize = 512;

private:
    struct Key {
        std::uint32_t face;
        int glyph;
        int pixelSize;
        bool syntheticBold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Packer;

    bool pack(int width, int height, AtlasRect& placed);
    bool grow();
    void resetPacker();
    void markDirty(const AtlasRect& rect);

    int width_;
    int height_;
    int maxSize_;
    int padding_;
    std::uint32_t generation_ = 0;
    std::vector<std::uint8_t> coverage_;
    std::unordered_map<Key, AtlasGlyph, KeyHash> glyphs_;
    std::unique_ptr<Packer> packer_;
    std::optional<AtlasRect> dirty_;
};

} // namespace engine
