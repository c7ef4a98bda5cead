/*
 * Rasterises glyphs on demand and keeps them packed in one coverage image. glyph() answers from
 * glyphs_ when it can; otherwise it draws the bitmap, thickens it if asked, reserves a padded
 * cell, copies the pixels in and marks them dirty. If no cell is free it calls grow(), and clear()
 * when grow() fails. The size, coverage_, packer_ and the rects in glyphs_ describe one layout, so
 * a change to one must carry the others along and raise generation_.
 */
#include "engine/ui/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace engine {
namespace {

// Synthetic bold: the coverage is smeared to the right by `extra` pixels (the maximum of the
// glyph and its shifted copies, like drawing it several times one pixel apart), so strokes get
// thicker while anti-aliased edges stay soft.
GlyphBitmap dilateHorizontally(const GlyphBitmap& in, int extra) {
    GlyphBitmap out;
    out.width = in.width + extra;
    out.height = in.height;
    // The offset is unchanged, so the glyph thickens to the right only.
    out.offsetX = in.offsetX;
    out.offsetY = in.offsetY;
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < in.height; ++y) {
        // Needs a bitmap with pixels, which glyph() ensures by testing the width first.
        const std::uint8_t* src = &in.coverage[static_cast<std::size_t>(y) * in.width];
        std::uint8_t* dst = &out.coverage[static_cast<std::size_t>(y) * out.width];
        for (int x = 0; x < in.width; ++x) {
            // With extra 1, a row of 0 200 50 becomes 0 200 200 50.
            for (int d = 0; d <= extra; ++d) dst[x + d] = std::max(dst[x + d], src[x]);
        }
    }
    return out;
}

} // namespace

struct GlyphAtlas::Packer {
    stbrp_context context{};
    std::vector<stbrp_node> nodes;

    // One node per pixel column lets stb place cells at exact widths; with fewer it would round
    // widths up. The context points into `nodes` and into itself, so a Packer is replaced as a
    // whole and never copied.
    Packer(int width, int height) : nodes(static_cast<std::size_t>(width)) {
        stbrp_init_target(&context, width, height, nodes.data(), width);
    }
};

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const {
    std::size_t h = key.face;
    h = h * 1000003u ^ static_cast<std::size_t>(key.glyph);
    h = h * 1000003u ^ static_cast<std::size_t>(key.pixelSize);
    // The flag takes the lowest bit, so the regular and bold forms of a glyph hash differently.
    return h * 2u + (key.syntheticBold ? 1u : 0u);
}

GlyphAtlas::GlyphAtlas(int initialSize, int maxSize, int padding)
    : maxSize_(std::max(16, maxSize)), padding_(std::clamp(padding, 0, 8)) {
    // maxSize_ is already at least 16 here, which std::clamp needs for its bounds to be in order.
    width_ = height_ = std::clamp(initialSize, 16, maxSize_);
    coverage_.assign(static_cast<std::size_t>(width_) * height_, 0);
    resetPacker();
}

std::vector<std::uint8_t> GlyphAtlas::rgba(const AtlasRect& region) const {
    const AtlasRect r{std::clamp(region.x, 0, width_), std::clamp(region.y, 0, height_), 0, 0};
    // Clipped to the atlas: in one 64 px wide, x 60 with width 10 yields 4 columns, and the result
    // is that much smaller.
    const int w = std::clamp(region.width, 0, width_ - r.x);
    const int h = std::clamp(region.height, 0, height_ - r.y);
    // Filled with 255 for white; the loop then overwrites the alpha bytes alone.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 255);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = &coverage_[static_cast<std::size_t>(r.y + y) * width_ + r.x];
        std::uint8_t* dst = &out[static_cast<std::size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) dst[x * 4 + 3] = src[x];
    }
    return out;
}

// Defined here, where Packer is a complete type that unique_ptr can delete.
GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::resetPacker() {
    packer_ = std::make_unique<Packer>(width_, height_);
}

void GlyphAtlas::markDirty(const AtlasRect& rect) {
    if (!dirty_) {
        dirty_ = rect;
        return;
    }
    // Grows to the box around both: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30, 15}. Pixels
    // between them are uploaded as well.
    const int x0 = std::min(dirty_->x, rect.x);
    const int y0 = std::min(dirty_->y, rect.y);
    const int x1 = std::max(dirty_->x + dirty_->width, rect.x + rect.width);
    const int y1 = std::max(dirty_->y + dirty_->height, rect.y + rect.height);
    dirty_ = AtlasRect{x0, y0, x1 - x0, y1 - y0};
}

Vec4 GlyphAtlas::uv(const AtlasRect& rect) const {
    const float w = static_cast<float>(width_);
    const float h = static_cast<float>(height_);
    // Divides by the current size, so the same rect gives other coordinates once the atlas has
    // grown. In a 512 px atlas, x 128 with width 64 spans 0.25 to 0.375.
    return {rect.x / w, rect.y / h, (rect.x + rect.width) / w, (rect.y + rect.height) / h};
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    // The old pixels must go, because glyph() does not write the padding and they would show up in
    // the borders of new cells.
    std::fill(coverage_.begin(), coverage_.end(), std::uint8_t{0});
    resetPacker();
    ++generation_;
    dirty_ = AtlasRect{0, 0, width_, height_};
}

bool GlyphAtlas::pack(int width, int height, AtlasRect& placed) {
    stbrp_rect rect{};
    rect.w = width;
    rect.h = height;
    // On failure `placed` is left as it was. On success it is the whole cell, padding included.
    if (!stbrp_pack_rects(&packer_->context, &rect, 1) || !rect.was_packed) return false;
    placed = AtlasRect{rect.x, rect.y, width, height};
    return true;
}

// Works on local copies until a layout fits, so a false return leaves the atlas as it was.
bool GlyphAtlas::grow() {
    int newWidth = width_;
    int newHeight = height_;
    // Every glyph is packed again into the bigger atlas in one go, which packs tighter than
    // keeping the old layout; their pixels are copied across.
    std::vector<std::pair<Key, AtlasGlyph*>> placed;
    for (auto& [key, glyph] : glyphs_) {
        // Glyphs without pixels hold no cell. The pointers stay valid because nothing is inserted
        // into glyphs_ while they are in use.
        if (!glyph.rect.empty()) placed.emplace_back(key, &glyph);
    }
    std::vector<stbrp_rect> rects(placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = placed[i].second->rect.width + 2 * padding_;
        rects[i].h = placed[i].second->rect.height + 2 * padding_;
    }
    std::unique_ptr<Packer> packer;
    do {
        // Both sides double until the glyphs fit, capped at the limit: 512, 1024, then 1500 if
        // maxSize_ is 1500. An attempt starts with a fresh packer, as a failed one is partly
        // filled. With no glyphs to place, the first larger size is taken.
        if (newWidth >= maxSize_ && newHeight >= maxSize_) return false;
        newWidth = std::min(newWidth * 2, maxSize_);
        newHeight = std::min(newHeight * 2, maxSize_);
        packer = std::make_unique<Packer>(newWidth, newHeight);
    } while (!rects.empty() && !stbrp_pack_rects(&packer->context, rects.data(), static_cast<int>(rects.size())));

    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(newWidth) * newHeight, 0);
    for (const stbrp_rect& r : rects) {
        AtlasGlyph& glyph = *placed[static_cast<std::size_t>(r.id)].second;
        const AtlasRect to{r.x + padding_, r.y + padding_, glyph.rect.width, glyph.rect.height};
        for (int row = 0; row < to.height; ++row) {
            // Reads with the old width and writes with the new one, so width_ and glyph.rect must
            // not change before the copy.
            const std::size_t from = static_cast<std::size_t>(glyph.rect.y + row) * width_ + glyph.rect.x;
            const std::size_t into = static_cast<std::size_t>(to.y + row) * newWidth + to.x;
            std::memcpy(&coverage[into], &coverage_[from], static_cast<std::size_t>(to.width));
        }
        glyph.rect = to;
    }
    width_ = newWidth;
    height_ = newHeight;
    coverage_ = std::move(coverage);
    packer_ = std::move(packer);
    ++generation_;
    // Replaces any smaller dirty region, since the whole layout has changed.
    dirty_ = AtlasRect{0, 0, width_, height_};
    return true;
}

std::optional<AtlasGlyph> GlyphAtlas::glyph(const FontFace& face, int glyphIndex, float pixelSize,
                                            bool syntheticBold) {
    // The rounded size goes into the key, so 15.6 and 16.2 px share one entry; 600 px is drawn at
    // 512.
    const int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 1, maxGlyphPixelSize);
    const Key key{face.id(), glyphIndex, size, syntheticBold};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    GlyphBitmap bitmap = face.rasterize(glyphIndex, static_cast<float>(size));
    if (syntheticBold && bitmap.width > 0) bitmap = dilateHorizontally(bitmap, Font::syntheticBoldWidth(size));

    AtlasGlyph result;
    result.offsetX = bitmap.offsetX;
    result.offsetY = bitmap.offsetY;
    if (bitmap.width == 0 || bitmap.height == 0) {
        // Cached without a cell, so a space takes no room and is not rasterised again.
        glyphs_.emplace(key, result);
        return result;
    }
    const int cellWidth = bitmap.width + 2 * padding_;
    const int cellHeight = bitmap.height + 2 * padding_;
    // No layout grow() can reach would hold such a cell.
    if (cellWidth > maxSize_ || cellHeight > maxSize_) {
        Log::warning("glyph " + std::to_string(glyphIndex) + " of " + face.label() + " at " + std::to_string(size) +
                     " px is larger than the glyph atlas");
        return std::nullopt;
    }

    AtlasRect cell;
    while (!pack(cellWidth, cellHeight, cell)) {
        if (grow()) continue;
        Log::info("glyph atlas full at " + std::to_string(width_) + "x" + std::to_string(height_) +
                  "; clearing it");
        clear();
        if (!pack(cellWidth, cellHeight, cell)) return std::nullopt; // cannot happen: it fits an empty atlas
    }

    // Leaves the padding out: a 10x12 bitmap with padding 1 takes a 12x14 cell, and in a cell at
    // (0, 0) its rect is (1, 1, 10, 12).
    result.rect = AtlasRect{cell.x + padding_, cell.y + padding_, bitmap.width, bitmap.height};
    for (int row = 0; row < bitmap.height; ++row)
        std::memcpy(&coverage_[static_cast<std::size_t>(result.rect.y + row) * width_ + result.rect.x],
                    &bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width],
                    static_cast<std::size_t>(bitmap.width));
    markDirty(result.rect);
    // Inserted last, so grow() and clear() above do not meet an entry that has no place yet.
    glyphs_.emplace(key, result);
    return result;
}

} // namespace engine
