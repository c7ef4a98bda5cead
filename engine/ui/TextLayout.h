#pragma once

#include "engine/core/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FontLibrary;
class GlyphAtlas;

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
    std::string font = "regular";
    std::string boldFont = "bold"; // for bold text and <b>; without it the font is thickened
    float fontSize = 14.0f;        // em size in pixels, rounded to whole pixels (1..512)
    bool bold = false;
    Vec4 color{1.0f};              // RGBA 0..1; a <color> tag replaces RGB and multiplies alpha
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;              // wrap at the rectangle's width; off: lines run past it
    bool verticalOverflow = true;  // off: lines whose bottom falls below the rectangle are dropped
    float lineSpacing = 1.0f;      // multiplies the distance between baselines
    bool bestFit = false;          // shrink fontSize towards bestFitMinSize until the text fits
    float bestFitMinSize = 10.0f;
    bool richText = true;          // <b>, <color>, <size> markup (see RichText)
    // When wrapping: rather than break a word wider than the line between its characters, shrink
    // the text towards keepWordsMinSize (pixels) until every word fits on a line; a word too wide
    // even then still breaks. Scripts that wrap between characters (Chinese, Japanese) are not
    // affected.
    bool keepWords = false;
    float keepWordsMinSize = 1.0f;
};

// One glyph to draw: a quad in pixels relative to the rectangle's top-left corner (y down) and
// its texture coordinates in the glyph atlas.
struct GlyphQuad {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    Vec4 color{1.0f};
};

// A laid-out line: [begin, end) indexes TextLayoutResult::text (without the line break and the
// spaces the line ended on); x is where its first glyph's pen starts, baseline its y.
struct TextLine {
    std::size_t begin = 0;
    std::size_t end = 0;
    float x = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> quads;
    std::vector<TextLine> lines;
    std::u32string text;            // the displayed code points (markup removed)
    Vec2 size{0.0f};                // measured size of the laid-out lines, pixels
    int lineCount = 0;
    int fontSize = 0;               // the size used (after best fit)
    int missingGlyphs = 0;          // code points no font face could draw (drawn as nothing)
    bool brokeWord = false;         // a word wider than the line had to break between characters
    std::uint32_t atlasGeneration = 0; // lay out again when the atlas' generation differs
};

// Lays out UTF-8 text in a rectangle with the fonts of a FontLibrary, rasterising the glyphs it
// needs into a GlyphAtlas. Pure CPU: the renderer draws the quads with the atlas' pixels.
//
// Lines break at "\n" and, when wrapping, at spaces (and after a hyphen); Chinese and Japanese
// text may also break between any two characters except before closing punctuation and small
// kana or after opening brackets. Korean wraps at spaces. A word wider than the line breaks between
// characters (unless keepWords shrinks the text instead). Glyph origins and baselines are snapped to whole pixels; the pen itself keeps
// fractional advances and kerning so spacing stays even.
class TextLayout {
public:
    TextLayout(FontLibrary& fonts, GlyphAtlas& atlas);

    TextLayoutResult layout(std::string_view utf8, Vec2 rectSize, const TextSettings& settings);

    // Everything layout() works out except the quads; the atlas is not touched.
    TextLayoutResult measure(std::string_view utf8, Vec2 rectSize, const TextSettings& settings);

private:
    TextLayoutResult run(std::string_view utf8, Vec2 rectSize, const TextSettings& settings, bool placeGlyphs);

    FontLibrary& fonts_;
    GlyphAtlas& atlas_;
    bool warnedNoFont_ = false;
};

} // namespace engine
