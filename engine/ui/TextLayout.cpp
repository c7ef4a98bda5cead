/*
 * Turns a UTF-8 string into positioned lines and, for layout(), textured glyph quads. run() strips
 * the markup once with prepare(), then has a Measurer shape, wrap and stack the text at one
 * whole-pixel size after another until the settings are met. The chosen measurement is cut to the
 * rectangle, aligned, and its glyphs are fetched from the atlas. Text, styles and shaped glyphs
 * share one index per code point, so line spans can address any of them. Texture coordinates are
 * read last, because filling the atlas can move glyphs already placed.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace engine {
namespace {

// Slack in pixels, so that rounding in summed advances does not wrap or reject text that exactly
// fills the rectangle.
constexpr float fitTolerance = 0.01f;
// Marks that a line has no break opportunity yet.
constexpr std::size_t none = static_cast<std::size_t>(-1);

bool isSpace(char32_t c) {
    // The no-break spaces U+00A0 and U+2007 are left out, so they do not offer a break. U+200B is
    // included: it has no width but lets a line break.
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200B) || c == 0x205F;
}

// Zero width and no glyph: control characters, the byte order mark, the soft hyphen, joiners.
bool isIgnorable(char32_t c) {
    // Tab is excepted because shape() gives it the width of a space. Newline does match here, so
    // shape() tells it apart.
    return (c < 0x20 && c != U'\t') || c == 0x7F || (c >= 0x80 && c < 0xA0) || c == 0xAD || c == 0x200B ||
           c == 0x200C || c == 0x200D || c == 0x2060 || c == 0xFEFF;
}

// Chinese and Japanese are written without spaces between words: a line may break before or
// after any of these. Korean separates words with spaces and wraps at them like Latin text
// (a Hangul word longer than the line still breaks between syllables).
bool breaksAnywhere(char32_t c) {
    // Must precede the ranges below, since 0x3100..0x31FF would otherwise take these in.
    if (c >= 0x3130 && c <= 0x318F) return false; // Hangul compatibility jamo
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) || (c >= 0x3040 && c <= 0x30FF) ||
           (c >= 0x3100 && c <= 0x31FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not start a line (closing punctuation, small kana, prolonged sound mark).
bool noBreakBefore(char32_t c) {
    static constexpr std::u32string_view set =
        U"!%),.:;?]}¢°’”‰′″℃、。々〉》」』】〕〗〙〛〞〟ぁぃぅぇぉっゃゅょゎゕゖ゛゜ゝゞァィゥェォッャュョヮヵヶ"
        U"ー・ヽヾㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ！％），．：；？］｝｡｣､･ｧｨｩｪｫｬｭｮｯｰ゙゚…‥〜～";
    return set.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (opening brackets and quotes).
bool noBreakAfter(char32_t c) {
    static constexpr std::u32string_view set = U"([{£¥‘“〈《「『【〔〖〘〚〝（［｛｢￡￥";
    return set.find(c) != std::u32string_view::npos;
}

// A break between two non-space characters.
bool canBreakBetween(char32_t before, char32_t after) {
    // The prohibitions win over the free breaking of Chinese and Japanese: no break falls between
    // 日 and 。 although both are in the free ranges.
    if (noBreakAfter(before) || noBreakBefore(after)) return false;
    if (breaksAnywhere(before) || breaksAnywhere(after)) return true;
    // After a hyphen inside a word ("Haute-Savoie"), not after a leading minus sign.
    return before == U'-' && after != U'-' && !(after >= U'0' && after <= U'9');
}

// Rounds halves upward on both sides of zero, 2.5 to 3 and -2.5 to -2, so the rounding does not
// change direction for negative positions.
float snap(float v) {
    return std::floor(v + 0.5f);
}

int quantise(float pixelSize) {
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, GlyphAtlas::maxGlyphPixelSize);
}

// A run's markup merged with the text settings. The size stays as the tag gave it, because it is
// scaled anew for each size tried.
struct Style {
    bool bold = false;
    Vec4 color{1.0f};
    std::optional<float> size;
};

// The text with markup removed and each code point's style; independent of the font size.
struct Prepared {
    std::u32string text;
    // One entry per code point of text, each an index into styles.
    std::vector<std::uint32_t> styleOf;
    std::vector<Style> styles;
};

// Normalises line ends before parsing, so the later steps look for '\n' alone.
Prepared prepare(std::string_view utf8, const TextSettings& settings) {
    std::u32string decoded = Utf8::decode(utf8);
    // "\r\n" and a lone "\r" are line breaks too (text pasted from other systems).
    std::size_t out = 0;
    // Compacts in place; out never passes i, so no unread character is overwritten. "a\r\nb"
    // becomes "a\nb".
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (decoded[i] == U'\r') {
            if (i + 1 < decoded.size() && decoded[i + 1] == U'\n') continue;
            decoded[out++] = U'\n';
        } else {
            decoded[out++] = decoded[i];
        }
    }
    decoded.resize(out);
    std::vector<RichTextRun> runs;
    if (settings.richText) {
        runs = RichText::parse(decoded);
    } else {
        runs.push_back({decoded, {}});
    }
    Prepared prepared;
    for (const RichTextRun& run : runs) {
        Style style;
        style.bold = settings.bold || run.style.bold;
        style.color = settings.color;
        // A colour tag replaces the RGB but multiplies the alpha, so fading the whole text fades
        // tagged parts too: 0.5 in the tag and 0.5 in the settings give 0.25.
        if (run.style.color) style.color = Vec4(Vec3(*run.style.color), run.style.color->a * settings.color.a);
        style.size = run.style.size;
        prepared.styles.push_back(style);
        const auto index = static_cast<std::uint32_t>(prepared.styles.size() - 1);
        prepared.text += run.text;
        prepared.styleOf.insert(prepared.styleOf.end(), run.text.size(), index);
    }
    return prepared;
}

// One code point at a given size. Newlines, ignorable characters and missing glyphs keep an empty
// glyph and no advance, but their font and size are set.
struct Shaped {
    ResolvedGlyph glyph;
    const Font* font = nullptr;
    int pixelSize = 0;
    float advance = 0.0f;
    float kernBefore = 0.0f; // applied only when the previous character is on the same line
};

// A half-open range of code points. Trailing spaces lie outside both the range and the width.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    float width = 0.0f;
};

// The result of trying one size. shaped runs parallel to the text, baselines and descents parallel
// to lines.
struct Measured {
    std::vector<Shaped> shaped;
    std::vector<LineSpan> lines;
    std::vector<float> baselines;
    std::vector<float> descents;
    Vec2 size{0.0f};
    bool forcedWordBreak = false;
    int missing = 0;
};

// Keeps references to the prepared text, the fonts and the settings, which must outlive it.
// measure() changes nothing here, so it can be repeated for any number of sizes.
class Measurer {
public:
    Measurer(const Prepared& prepared, const Font& regular, const Font& bold, bool boldIsSynthetic,
             const TextSettings& settings)
        : prepared_(prepared), regular_(regular), bold_(bold), boldIsSynthetic_(boldIsSynthetic),
          settings_(settings) {}

    Measured measure(int baseSize, Vec2 rect) const {
        Measured m;
        shape(baseSize, m);
        // A rectangle without width turns wrapping off instead of putting each character on its
        // own line.
        const bool wrap = settings_.wrap && rect.x > 0.0f;
        const std::u32string& text = prepared_.text;
        std::size_t paragraph = 0;
        // The <= yields a line for empty text and for the end after a final newline: "a\n" has
        // paragraphs at 0 and 2, hence two lines.
        while (paragraph <= text.size()) {
            std::size_t end = text.find(U'\n', paragraph);
            if (end == std::u32string::npos) end = text.size();
            breakParagraph(m, paragraph, end, wrap, rect.x);
            paragraph = end + 1;
        }
        placeBaselines(m, baseSize);
        return m;
    }

private:
    const Font& fontFor(const Style& style) const { return style.bold ? bold_ : regular_; }

    // Tagged sizes shrink in proportion with the base size: a tag of 40 in text set at 20 becomes
    // 20 when a base size of 10 is tried.
    int pixelSizeFor(const Style& style, int baseSize) const {
        if (!style.size) return baseSize;
        const float requested = settings_.fontSize > 0.0f ? settings_.fontSize : 1.0f;
        return quantise(*style.size * static_cast<float>(baseSize) / requested);
    }

    void shape(int baseSize, Measured& m) const {
        const std::u32string& text = prepared_.text;
        // Sized once up front, so the pointer to the previous glyph stays valid throughout the
        // loop.
        m.shaped.resize(text.size());
        const Shaped* previous = nullptr;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Style& style = prepared_.styles[prepared_.styleOf[i]];
            Shaped& s = m.shaped[i];
            // Font and size are set before any skip, since line metrics are read from characters
            // without a glyph too.
            s.font = &fontFor(style);
            s.pixelSize = pixelSizeFor(style, baseSize);
            const char32_t c = text[i];
            if (c == U'\n' || isIgnorable(c)) {
                // A newline ends the kerning pair, while an ignorable character is looked through,
                // so the letters around a soft hyphen still kern.
                previous = c == U'\n' ? nullptr : previous;
                continue;
            }
            s.glyph = s.font->resolve(c == U'\t' ? U' ' : c);
            if (!s.glyph) {
                // Takes no width, and the neighbours on either side are not kerned with each
                // other.
                ++m.missing;
                previous = nullptr;
                continue;
            }
            if (style.bold && boldIsSynthetic_) s.glyph.syntheticBold = true;
            const auto px = static_cast<float>(s.pixelSize);
            s.advance = s.glyph.face->advance(s.glyph.glyph, px);
            // The thickened glyph is wider, so the pen must move further or letters would touch.
            if (s.glyph.syntheticBold) s.advance += static_cast<float>(Font::syntheticBoldWidth(s.pixelSize));
            // Kerning is looked up by glyph ids of one face at one size, so a change of face, size
            // or synthetic weight drops it.
            if (previous && previous->glyph.face == s.glyph.face && previous->pixelSize == s.pixelSize &&
                previous->glyph.syntheticBold == s.glyph.syntheticBold) {
                s.kernBefore = s.glyph.face->kerning(previous->glyph.glyph, s.glyph.glyph, px);
            }
            previous = &s;
        }
    }

    // Greedy line filling. Spaces hang past the edge instead of wrapping; when a character
    // overflows, the line ends at the last break opportunity, or before that character when
    // the line has none (a word longer than the line).
    void breakParagraph(Measured& m, std::size_t begin, std::size_t end, bool wrap, float maxWidth) const {
        const std::u32string& text = prepared_.text;
        std::size_t lineStart = begin;
        while (true) {
            // pen counts spaces as they come, while contentEnd and contentWidth stop at the last
            // non-space character.
            float pen = 0.0f;
            std::size_t contentEnd = lineStart;
            float contentWidth = 0.0f;
            std::size_t breakAt = none;      // where the next line starts if we break
            std::size_t breakContentEnd = 0; // where this line's content ends if we break
            float breakWidth = 0.0f;
            std::size_t i = lineStart;
            bool broke = false;
            for (; i < end; ++i) {
                const Shaped& s = m.shaped[i];
                const float kern = i > lineStart ? s.kernBefore : 0.0f;
                if (isSpace(text[i])) {
                    pen += kern + s.advance;
                    // Spaces before any content offer no break, as that would leave an empty line.
                    // In a row of spaces breakAt moves on with each one, so the next line starts
                    // after them all.
                    if (contentEnd > lineStart) {
                        breakAt = i + 1;
                        breakContentEnd = contentEnd;
                        breakWidth = contentWidth;
                    }
                    continue;
                }
                // contentEnd == i means the previous character was not a space; after a space the
                // break is already recorded.
                if (i > lineStart && contentEnd == i && canBreakBetween(text[i - 1], text[i])) {
                    breakAt = i;
                    breakContentEnd = i;
                    breakWidth = contentWidth;
                }
                const float next = pen + kern + s.advance;
                // Requiring content on the line places at least one character even when it is
                // wider than the rectangle, which keeps the loop advancing.
                if (wrap && next > maxWidth + fitTolerance && contentEnd > lineStart) {
                    if (breakAt != none) {
                        // With advances of 10 and a width of 50, "aaa bbb" overflows at the second
                        // b (60): the line is 0..3, 30 wide, and the next starts at 4.
                        m.lines.push_back({lineStart, breakContentEnd, breakWidth});
                        lineStart = breakAt;
                    } else {
                        m.lines.push_back({lineStart, i, contentWidth});
                        // Read by fits() and the keepWords search to reject this size.
                        m.forcedWordBreak = true;
                        lineStart = i;
                    }
                    broke = true;
                    break;
                }
                pen = next;
                contentEnd = i + 1;
                contentWidth = pen;
            }
            if (!broke) {
                // An empty or all-space paragraph still adds a line, with begin equal to end, so
                // blank lines take up height.
                m.lines.push_back({lineStart, contentEnd, contentWidth});
                return;
            }
        }
    }

    FontVerticalMetrics metricsFor(const Shaped& s) const {
        return s.font->verticalMetrics(static_cast<float>(s.pixelSize));
    }

    void placeBaselines(Measured& m, int baseSize) const {
        m.baselines.resize(m.lines.size());
        m.descents.resize(m.lines.size());
        FontVerticalMetrics previous;
        float width = 0.0f;
        for (std::size_t l = 0; l < m.lines.size(); ++l) {
            const LineSpan& line = m.lines[l];
            FontVerticalMetrics metrics;
            if (line.begin == line.end) {
                // A blank line takes its height from the character at its start, usually its
                // newline. At the very end of the text there is none, so the regular font at the
                // base size is used.
                const bool styled = line.begin < m.shaped.size();
                metrics = styled ? metricsFor(m.shaped[line.begin])
                                 : regular_.verticalMetrics(static_cast<float>(baseSize));
            }
            for (std::size_t i = line.begin; i < line.end; ++i) {
                const FontVerticalMetrics f = metricsFor(m.shaped[i]);
                metrics.ascent = std::max(metrics.ascent, f.ascent);
                metrics.descent = std::max(metrics.descent, f.descent);
                metrics.lineGap = std::max(metrics.lineGap, f.lineGap);
            }
            // With descent 4, gap 2, ascent 14 and spacing 1 the step is 20, so baselines fall at
            // 14 and 34. The tallest character of each line sets its metrics, and lineSpacing does
            // not affect the first line.
            m.baselines[l] = l == 0 ? metrics.ascent
                                    : m.baselines[l - 1] + settings_.lineSpacing *
                                                               (previous.descent + previous.lineGap + metrics.ascent);
            m.descents[l] = metrics.descent;
            previous = metrics;
            width = std::max(width, line.width);
        }
        const float height = m.lines.empty() ? 0.0f : m.baselines.back() + previous.descent;
        // A negative lineSpacing could stack lines upward, so the height is held at zero or above.
        m.size = Vec2(width, std::max(0.0f, height));
    }

    const Prepared& prepared_;
    const Font& regular_;
    const Font& bold_;
    bool boldIsSynthetic_;
    const TextSettings& settings_;
};

bool fits(const Measured& m, Vec2 rect, bool wrap) {
    if (m.size.y > rect.y + fitTolerance || m.size.x > rect.x + fitTolerance) return false;
    // A word cut in two counts as not fitting, which makes best fit try smaller sizes even when
    // the block is within the rectangle.
    return !(wrap && m.forcedWordBreak);
}

} // namespace

TextLayout::TextLayout(FontLibrary& fonts, GlyphAtlas& atlas) : fonts_(fonts), atlas_(atlas) {}

TextLayoutResult TextLayout::layout(std::string_view utf8, Vec2 rectSize, const TextSettings& settings) {
    return run(utf8, rectSize, settings, true);
}

// Takes the same path as layout() but requests no glyphs from the atlas, so the quads stay empty.
TextLayoutResult TextLayout::measure(std::string_view utf8, Vec2 rectSize, const TextSettings& settings) {
    return run(utf8, rectSize, settings, false);
}

TextLayoutResult TextLayout::run(std::string_view utf8, Vec2 rectSize, const TextSettings& settings,
                                 bool placeGlyphs) {
    TextLayoutResult result;
    // Holds for a return without a font and for measure(); placing glyphs sets it again at the
    // end.
    result.atlasGeneration = atlas_.generation();
    const Font* regular = fonts_.font(settings.font);
    if (!regular || regular->empty()) {
        // Logged once per TextLayout, not on each call.
        if (!warnedNoFont_) {
            Log::error("text layout: font '" + settings.font + "' is not available; text is not drawn");
            warnedNoFont_ = true;
        }
        return result;
    }
    const Font* bold = fonts_.font(settings.boldFont);
    const bool boldIsSynthetic = !bold || bold->empty();
    // The regular face stands in, and shape() then marks the bold glyphs for synthetic thickening.
    if (boldIsSynthetic) bold = regular;

    Prepared prepared = prepare(utf8, settings);
    const Measurer measurer(prepared, *regular, *bold, boldIsSynthetic, settings);

    const int requested = quantise(settings.fontSize);
    int size = requested;
    Measured m = measurer.measure(size, rectSize);
    if (settings.bestFit && !fits(m, rectSize, settings.wrap)) {
        // The largest whole-pixel size that fits, by bisection; the minimum when none does.
        int low = std::min(quantise(settings.bestFitMinSize), requested);
        int high = requested - 1;
        std::optional<Measured> best;
        int bestSize = 0;
        while (low < high) {
            // Rounding up makes low = mid advance when the two are neighbours. For 10..19 with 13
            // the largest fit, it tries 15, 12, 13 and 14, then stops at 13.
            const int mid = (low + high + 1) / 2;
            Measured candidate = measurer.measure(mid, rectSize);
            if (fits(candidate, rectSize, settings.wrap)) {
                low = mid;
                best = std::move(candidate);
                bestSize = mid;
            } else {
                high = mid - 1;
            }
        }
        size = low;
        // When no candidate fitted, size is the minimum, which the search never measured, so it is
        // measured now.
        m = best && bestSize == size ? std::move(*best) : measurer.measure(size, rectSize);
    }
    // Starts from the size best fit settled on, and can go below bestFitMinSize if
    // keepWordsMinSize is smaller.
    if (settings.keepWords && settings.wrap && m.forcedWordBreak) {
        // The largest size below at which no word breaks, by bisection; none: keep the break.
        int low = std::min(quantise(settings.keepWordsMinSize), size);
        int high = size - 1;
        std::optional<Measured> best;
        // Unlike the search above, low itself is tested, hence <= and mid + 1. size changes only
        // on success, so it stays in step with best.
        while (low <= high) {
            const int mid = (low + high + 1) / 2;
            Measured candidate = measurer.measure(mid, rectSize);
            if (!candidate.forcedWordBreak) {
                best = std::move(candidate);
                size = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        if (best) m = std::move(*best);
    }

    // Without vertical overflow only the lines that end inside the rectangle stay.
    std::size_t kept = m.lines.size();
    if (!settings.verticalOverflow) {
        kept = 0;
        while (kept < m.lines.size() && m.baselines[kept] + m.descents[kept] <= rectSize.y + fitTolerance) ++kept;
        // The extent is taken again from the lines that stay, so alignment centres what is shown
        // rather than the full text.
        m.lines.resize(kept);
        float width = 0.0f;
        for (const LineSpan& line : m.lines) width = std::max(width, line.width);
        m.size = Vec2(width, kept == 0 ? 0.0f : m.baselines[kept - 1] + m.descents[kept - 1]);
    }

    result.fontSize = size;
    // Counted over the whole text, including lines dropped above.
    result.missingGlyphs = m.missing;
    result.brokeWord = m.forcedWordBreak;
    result.lineCount = static_cast<int>(m.lines.size());
    result.size = m.size;

    // Text taller than the rectangle gives a negative offset and sticks out at the top: 120 in 100
    // starts at -10 for the middle rows and -20 for the lower ones.
    const float blockY = [&] {
        switch (settings.alignment) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight: return snap((rectSize.y - m.size.y) * 0.5f);
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight: return snap(rectSize.y - m.size.y);
        default: return 0.0f;
        }
    }();
    // Relies on TextAlignment listing its values in rows of three, ordered left, center, right.
    const int column = static_cast<int>(settings.alignment) % 3; // left, center, right
    for (std::size_t l = 0; l < m.lines.size(); ++l) {
        const LineSpan& span = m.lines[l];
        TextLine line;
        line.begin = span.begin;
        line.end = span.end;
        line.width = span.width;
        line.x = column == 0 ? 0.0f : column == 1 ? snap((rectSize.x - span.width) * 0.5f) : snap(rectSize.x - span.width);
        line.baseline = snap(blockY + m.baselines[l]);
        result.lines.push_back(line);
    }

    if (placeGlyphs) {
        // Asking the atlas for a glyph may grow or clear it, which moves the glyphs placed
        // before; then the placement is simply done again (everything needed is now cached,
        // unless this text alone overflows the atlas).
        std::vector<AtlasRect> rects;
        for (int attempt = 0; attempt < 3; ++attempt) {
            const std::uint32_t generation = atlas_.generation();
            result.quads.clear();
            rects.clear();
            for (const TextLine& line : result.lines) {
                float pen = 0.0f;
                for (std::size_t i = line.begin; i < line.end; ++i) {
                    const Shaped& s = m.shaped[i];
                    // Matches breakParagraph(), which also ignores kerning at a line start;
                    // otherwise the drawn text would not have the measured width.
                    if (i > line.begin) pen += s.kernBefore;
                    // Only the drawn position is rounded, not the pen, so errors do not add up:
                    // advances of 7.4 place glyphs at 0, 7 and 15.
                    const float originX = snap(line.x + pen);
                    pen += s.advance;
                    if (!s.glyph) continue;
                    const auto glyph = atlas_.glyph(*s.glyph.face, s.glyph.glyph, static_cast<float>(s.pixelSize),
                                                    s.glyph.syntheticBold);
                    // Glyphs without pixels, such as spaces, need no quad; the pen has already
                    // moved past them.
                    if (!glyph || glyph->rect.empty()) continue;
                    GlyphQuad quad;
                    quad.x0 = originX + static_cast<float>(glyph->offsetX);
                    quad.y0 = line.baseline + static_cast<float>(glyph->offsetY);
                    quad.x1 = quad.x0 + static_cast<float>(glyph->rect.width);
                    quad.y1 = quad.y0 + static_cast<float>(glyph->rect.height);
                    quad.color = prepared.styles[prepared.styleOf[i]].color;
                    result.quads.push_back(quad);
                    rects.push_back(glyph->rect);
                }
            }
            // An unchanged generation means all rectangles collected in this pass are still valid.
            // After the third pass the last placement is kept, with a warning.
            if (atlas_.generation() == generation) break;
            if (attempt == 2) Log::warning("text layout: the text needs more glyphs than the atlas holds");
        }
        // rects and quads were filled in pairs, so one index serves both. The coordinates wait
        // until here because an earlier pass may have moved or resized the atlas.
        for (std::size_t q = 0; q < result.quads.size(); ++q) {
            const Vec4 uv = atlas_.uv(rects[q]);
            result.quads[q].u0 = uv.x;
            result.quads[q].v0 = uv.y;
            result.quads[q].u1 = uv.z;
            result.quads[q].v1 = uv.w;
        }
        // Records the generation these coordinates belong to; once the atlas moves on, they no
        // longer match.
        result.atlasGeneration = atlas_.generation();
    }

    // Moved out last, as the measurer refers to it. The begin and end of each line index this text
    // without markup, not the input.
    result.text = std::move(prepared.text);
    return result;
}

} // namespace engine
