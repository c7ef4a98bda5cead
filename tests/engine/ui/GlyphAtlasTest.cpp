/*
 * Checks that a glyph atlas packs rasterised glyphs into one coverage texture without overlap and
 * keeps their pixels intact while it grows, fills up and is cleared. The tests ask the atlas for a
 * glyph, read the returned rect back out of the coverage buffer and compare it with a fresh
 * rasterisation from the same font face. The faces come from one shared font library, while each
 * test builds its own atlas sized to provoke the case it needs. A rect is tied to the atlas
 * generation it was handed out in, and the dirty rect gathers changes until markUploaded() resets
 * it.
 */
#include "SystemFonts.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Keeps the face, glyph index and size next to the atlas's answer, so that a test can rasterise
// the same bitmap again. The rect inside `glyph` is a copy and does not follow the glyph when the
// atlas grows.
struct Placed {
    ResolvedGlyph source;
    int size = 0;
    bool bold = false;
    AtlasGlyph glyph;
};

// Relies on the regular font resolving 'A', since the face is dereferenced directly. The reference
// outlives this call because the library behind systemFont() is never destroyed.
const FontFace& dejaVu() {
    return *systemFont("regular").resolve(U'A').face;
}

// Alpha of the atlas inside `rect`, row by row.
std::vector<std::uint8_t> alphaOf(const GlyphAtlas& atlas, const AtlasRect& rect) {
    std::vector<std::uint8_t> alpha;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            // Coverage is stored row by row across the full atlas width, not the rect's. In an
            // atlas 64 wide, x 3 and y 2 is index 2 * 64 + 3 = 131.
            alpha.push_back(atlas.coverage()[static_cast<std::size_t>(y) * atlas.width() + x]);
        }
    }
    return alpha;
}

// Adds the text once per size, in text order within a size. Characters without a glyph and glyphs
// with an empty rect are left out, so the result can be shorter than text length times sizes.
std::vector<Placed> addGlyphs(GlyphAtlas& atlas, std::u32string_view text, std::initializer_list<int> sizes) {
    std::vector<Placed> placed;
    for (int size : sizes) {
        for (char32_t c : text) {
            const ResolvedGlyph g = systemFont("regular").resolve(c);
            if (!g) continue;
            auto glyph = atlas.glyph(*g.face, g.glyph, static_cast<float>(size), false);
            EXPECT_TRUE(glyph);
            if (glyph && !glyph->rect.empty()) placed.push_back({g, size, false, *glyph});
        }
    }
    return placed;
}

// Every glyph's rect, grown by the padding, lies inside the atlas and touches no other.
void expectPackedWithoutOverlap(const GlyphAtlas& atlas, const std::vector<AtlasRect>& rects, int padding) {
    // Compares each pair once by starting j after i. A failed ASSERT leaves this helper but not
    // the test that called it.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const AtlasRect& a = rects[i];
        ASSERT_GE(a.x - padding, 0);
        ASSERT_GE(a.y - padding, 0);
        ASSERT_LE(a.x + a.width + padding, atlas.width());
        ASSERT_LE(a.y + a.height + padding, atlas.height());
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const AtlasRect& b = rects[j];
            // Both rects bring their own padding, so the gap must be twice the padding on at least
            // one axis. With padding 1, a rect at x 1 that is 10 wide needs its right neighbour at
            // x 13 or later.
            const bool apart = a.x + a.width + 2 * padding <= b.x || b.x + b.width + 2 * padding <= a.x ||
                               a.y + a.height + 2 * padding <= b.y || b.y + b.height + 2 * padding <= a.y;
            ASSERT_TRUE(apart) << "glyph rects " << i << " and " << j << " overlap or share padding";
        }
    }
}

// Holds 80 different characters from several scripts. They must stay different: a repeated one
// would get the same rect from the atlas again and fail the overlap check as if two glyphs
// collided.
const std::u32string sampleText = U"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789开始游戏设置プレイ플레이Играть";

TEST(GlyphAtlas, PacksGlyphsApartWithTheirCoverage) {
    for (int padding : {1, 2}) {
        // Starting size and maximum are equal, so the atlas cannot grow and the rects collected
        // below stay valid. The generation check at the end of the loop confirms that nothing was
        // moved or cleared.
        GlyphAtlas atlas(1024, 1024, padding);
        const std::vector<Placed> placed = addGlyphs(atlas, sampleText, {12, 20, 33});
        // Three sizes of 80 characters give at most 240 glyphs, so the limit of 200 leaves some
        // room for skipped ones but still guarantees a well filled atlas.
        ASSERT_GT(placed.size(), 200u);
        std::vector<AtlasRect> rects;
        for (const Placed& p : placed) rects.push_back(p.glyph.rect);
        expectPackedWithoutOverlap(atlas, rects, padding);
        for (const Placed& p : placed) {
            const GlyphBitmap bitmap = p.source.face->rasterize(p.source.glyph, static_cast<float>(p.size));
            EXPECT_EQ(p.glyph.rect.width, bitmap.width);
            EXPECT_EQ(p.glyph.offsetY, bitmap.offsetY);
            EXPECT_EQ(alphaOf(atlas, p.glyph.rect), bitmap.coverage);
        }
        EXPECT_EQ(atlas.generation(), 0u);
    }
}

TEST(GlyphAtlas, PixelsAreWhiteWithCoverageInAlpha) {
    GlyphAtlas atlas(64, 64);
    const auto glyph = atlas.glyph(dejaVu(), dejaVu().glyphIndex(U'W'), 30.0f, false);
    ASSERT_TRUE(glyph);
    ASSERT_EQ(atlas.coverage().size(), 64u * 64u) << "one byte a pixel";
    const std::vector<std::uint8_t> pixels = atlas.rgba(AtlasRect{0, 0, 64, 64});
    ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
    int covered = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        ASSERT_EQ(pixels[i], 255);
        ASSERT_EQ(pixels[i + 1], 255);
        ASSERT_EQ(pixels[i + 2], 255);
        ASSERT_EQ(pixels[i + 3], atlas.coverage()[i / 4]);
        // Adds 1 for each pixel with some coverage. Without this count, a blank atlas would pass
        // the checks in this loop.
        covered += pixels[i + 3] > 0;
    }
    EXPECT_GT(covered, 50);
    // A region: its own rows, clipped to the atlas.
    const AtlasRect r = glyph->rect;
    const std::vector<std::uint8_t> part = atlas.rgba(r);
    ASSERT_EQ(part.size(), std::size_t(r.width) * std::size_t(r.height) * 4);
    // Compares the alpha of the region's centre pixel, which has a different index in each buffer:
    // the region's rows are r.width long, the atlas's 64. For a 20 by 10 rect the byte in `part`
    // is (5 * 20 + 10) * 4 + 3 = 443.
    EXPECT_EQ(part[(std::size_t(r.height / 2) * r.width + r.width / 2) * 4 + 3],
              atlas.coverage()[std::size_t(r.y + r.height / 2) * 64 + r.x + r.width / 2]);
    // The rect would reach to 70 on both axes but is cut at 64, which leaves 4 by 4 pixels of 4
    // bytes.
    EXPECT_EQ(atlas.rgba(AtlasRect{60, 60, 10, 10}).size(), 4u * 4u * 4u);
}

TEST(GlyphAtlas, SameGlyphIsRasterisedOnceAndSizesAreWholePixels) {
    GlyphAtlas atlas(256, 256);
    const int a = dejaVu().glyphIndex(U'a');
    const auto first = atlas.glyph(dejaVu(), a, 20.0f, false);
    // Resets the dirty rect, so that its absence after the second request shows that nothing was
    // drawn again.
    atlas.markUploaded();
    const auto again = atlas.glyph(dejaVu(), a, 20.3f, false); // quantised to the same 20 px
    ASSERT_TRUE(first && again);
    EXPECT_EQ(again->rect.x, first->rect.x);
    EXPECT_EQ(again->rect.y, first->rect.y);
    EXPECT_EQ(atlas.glyphCount(), 1u);
    EXPECT_FALSE(atlas.dirtyRect());

    // Another whole size and the bold variant are entries of their own, which makes three together
    // with the plain 20 px glyph.
    atlas.glyph(dejaVu(), a, 21.0f, false);
    atlas.glyph(dejaVu(), a, 20.0f, true);
    EXPECT_EQ(atlas.glyphCount(), 3u);
}

TEST(GlyphAtlas, SpacesTakeNoRoom) {
    GlyphAtlas atlas(64, 64);
    // A space succeeds with an empty rect. Callers therefore have to tell "nothing to draw" from a
    // refused glyph, which gives no value at all.
    const auto space = atlas.glyph(dejaVu(), dejaVu().glyphIndex(U' '), 20.0f, false);
    ASSERT_TRUE(space);
    EXPECT_TRUE(space->rect.empty());
    EXPECT_FALSE(atlas.dirtyRect());
}

TEST(GlyphAtlas, DirtyRectCoversWhatChangedSinceUpload) {
    GlyphAtlas atlas(256, 256);
    EXPECT_FALSE(atlas.dirtyRect());
    const auto x = atlas.glyph(dejaVu(), dejaVu().glyphIndex(U'x'), 20.0f, false);
    ASSERT_TRUE(x && atlas.dirtyRect());
    // After a single glyph the dirty rect starts at the glyph itself, without its padding.
    EXPECT_EQ(atlas.dirtyRect()->x, x->rect.x);
    EXPECT_EQ(atlas.dirtyRect()->width, x->rect.width);
    const auto y = atlas.glyph(dejaVu(), dejaVu().glyphIndex(U'y'), 20.0f, false);
    const AtlasRect dirty = *atlas.dirtyRect();
    // Only containment is checked, because the dirty rect is one box around both glyphs and may
    // take in untouched pixels between them.
    for (const AtlasRect& r : {x->rect, y->rect}) {
        EXPECT_LE(dirty.x, r.x);
        EXPECT_LE(dirty.y, r.y);
        EXPECT_GE(dirty.x + dirty.width, r.x + r.width);
        EXPECT_GE(dirty.y + dirty.height, r.y + r.height);
    }
    atlas.markUploaded();
    EXPECT_FALSE(atlas.dirtyRect());
}

TEST(GlyphAtlas, GrowsKeepingEveryGlyphAndBumpsTheGeneration) {
    // Starts at 64 and may grow up to 1024, so that the sample text forces at least one growth
    // while glyphs are already placed.
    GlyphAtlas atlas(64, 1024);
    const std::vector<Placed> placed = addGlyphs(atlas, sampleText, {24});
    EXPECT_GT(atlas.width(), 64);
    EXPECT_LE(atlas.width(), 1024);
    EXPECT_GE(atlas.generation(), 1u);
    ASSERT_TRUE(atlas.dirtyRect());
    // Growth moves glyphs and changes the texture's size, so the whole atlas has to be uploaded
    // again and not just the latest glyph.
    EXPECT_EQ(atlas.dirtyRect()->width, atlas.width());
    EXPECT_EQ(atlas.dirtyRect()->height, atlas.height());

    // Rects handed out before a growth are stale; asking again gives the moved ones, and every
    // glyph is still there with its pixels.
    std::vector<AtlasRect> rects;
    // Taken before asking again: an unchanged count afterwards shows that the glyphs were found
    // and not added a second time.
    const std::size_t count = atlas.glyphCount();
    for (const Placed& p : placed) {
        const auto now = atlas.glyph(*p.source.face, p.source.glyph, static_cast<float>(p.size), false);
        ASSERT_TRUE(now);
        rects.push_back(now->rect);
        EXPECT_EQ(alphaOf(atlas, now->rect), p.source.face->rasterize(p.source.glyph, 24.0f).coverage);
    }
    EXPECT_EQ(atlas.glyphCount(), count);
    // The atlas was built without a padding argument, so the 1 passed here has to agree with its
    // default.
    expectPackedWithoutOverlap(atlas, rects, 1);
}

TEST(GlyphAtlas, FullAtlasIsClearedAndStartsANewGeneration) {
    // The maximum of 128 is too small for the whole sample text at 40 px, so the atlas first grows
    // and then has to start over.
    GlyphAtlas atlas(64, 128);
    LogCapture log;
    std::uint32_t generation = atlas.generation();
    int clears = 0;
    std::size_t previousCount = 0;
    for (char32_t c : sampleText) {
        // The result is used without a test, so the installed fonts must cover each character of
        // sampleText.
        const ResolvedGlyph g = systemFont("regular").resolve(c);
        const auto glyph = atlas.glyph(*g.face, g.glyph, 40.0f, false);
        ASSERT_TRUE(glyph);
        // Adding or finding a glyph does not lower the count, so a drop reveals that the atlas was
        // cleared during this call.
        if (atlas.glyphCount() < previousCount) {
            ++clears;
            EXPECT_GT(atlas.generation(), generation);
            EXPECT_EQ(atlas.width(), 128);
            // The glyph that did not fit is the first of the new generation.
            EXPECT_EQ(atlas.glyphCount(), 1u);
            EXPECT_EQ(alphaOf(atlas, glyph->rect), g.face->rasterize(g.glyph, 40.0f).coverage);
        }
        previousCount = atlas.glyphCount();
        // Refreshed after each glyph, because growth raises the generation too. After the loop it
        // holds the current value, which lets the explicit clear() be checked for a step of
        // exactly one.
        generation = atlas.generation();
    }
    EXPECT_GE(clears, 1);
    EXPECT_TRUE(log.contains("glyph atlas full"));

    atlas.clear();
    EXPECT_EQ(atlas.glyphCount(), 0u);
    EXPECT_EQ(atlas.generation(), generation + 1);
    for (const std::uint8_t a : atlas.coverage()) ASSERT_EQ(a, 0);
}

TEST(GlyphAtlas, GlyphLargerThanTheAtlasIsRefused) {
    GlyphAtlas atlas(32, 32);
    LogCapture log;
    // The refusal is an empty result plus a log message, and it leaves no entry behind. The log
    // capture has to exist before this call to see the message.
    EXPECT_FALSE(atlas.glyph(dejaVu(), dejaVu().glyphIndex(U'W'), 200.0f, false));
    EXPECT_TRUE(log.contains("larger than the glyph atlas"));
    EXPECT_EQ(atlas.glyphCount(), 0u);
}

TEST(GlyphAtlas, SyntheticBoldWidensTheStrokes) {
    GlyphAtlas atlas(256, 256);
    const ResolvedGlyph hangul = systemFont("regular").resolve(U'플');
    for (int size : {16, 48}) {
        const auto regular = atlas.glyph(*hangul.face, hangul.glyph, static_cast<float>(size), false);
        const auto bold = atlas.glyph(*hangul.face, hangul.glyph, static_cast<float>(size), true);
        ASSERT_TRUE(regular && bold);
        // Bold adds its extra pixels to the width alone. Height and left offset stay the same, so
        // the strokes thicken towards the right.
        EXPECT_EQ(bold->rect.width, regular->rect.width + Font::syntheticBoldWidth(size));
        EXPECT_EQ(bold->rect.height, regular->rect.height);
        EXPECT_EQ(bold->offsetX, regular->offsetX);
        long inkRegular = 0, inkBold = 0;
        for (std::uint8_t a : alphaOf(atlas, regular->rect)) inkRegular += a;
        for (std::uint8_t a : alphaOf(atlas, bold->rect)) inkBold += a;
        // Asks for more than 5% extra ink in integer arithmetic: 1000 becomes 1000 * 21 / 20 =
        // 1050. Multiplying first keeps the fraction from being cut to 1.
        EXPECT_GT(inkBold, inkRegular * 21 / 20) << size;
    }
    EXPECT_EQ(Font::syntheticBoldWidth(12), 1);
    EXPECT_EQ(Font::syntheticBoldWidth(48), 2);
}

TEST(GlyphAtlas, UvIsTheRectOverTheAtlasSize) {
    GlyphAtlas atlas(128, 128);
    // The last two components are the right and bottom edges, not a size: (32 + 16) / 128 = 0.375
    // and (64 + 32) / 128 = 0.75.
    const Vec4 uv = atlas.uv({32, 64, 16, 32});
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.5f);
    EXPECT_FLOAT_EQ(uv.z, 0.375f);
    EXPECT_FLOAT_EQ(uv.w, 0.75f);
}

} // namespace
