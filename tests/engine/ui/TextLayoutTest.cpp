/*
 * Checks how text becomes lines and positioned quads: alignment, pixel snapping, kerning,
 * wrapping, size fitting, markup and the handling of bad input. A layout takes fonts from the
 * shared library and places glyphs in an atlas, and its result carries the decoded text, the
 * lines, the quads and the atlas generation their texture coordinates belong to. measure() yields
 * the same sizes without quads, so the tests use it to derive rectangles and expected widths from
 * the real font instead of fixed numbers. Tests that need a cramped or untouched atlas build their
 * own next to the fixture's.
 */
#include "SystemFonts.h"

#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// GoogleTest builds a new fixture for each test, so glyphs cached in one test's atlas are not seen
// by the next. The font library is shared by them all.
class TextLayoutTest : public testing::Test {
protected:
    // Width of `text` on one line at `size` px.
    float widthOf(const std::string& text, float size = 20.0f) {
        TextSettings settings;
        settings.fontSize = size;
        // Without wrapping the 1000 px rectangle cannot split the text, so the measured width is
        // the natural one.
        settings.wrap = false;
        return layout_.measure(text, {1000.0f, 1000.0f}, settings).size.x;
    }

    // Cuts the lines out of result.text, where begin and end count code points and not bytes. The
    // two characters of "开始" are the range 0 to 2 although they take six bytes in UTF-8, so the
    // slice has to come before the encoding.
    static std::vector<std::string> lineTexts(const TextLayoutResult& result) {
        std::vector<std::string> lines;
        for (const TextLine& line : result.lines) {
            lines.push_back(Utf8::encode(std::u32string_view(result.text).substr(line.begin, line.end - line.begin)));
        }
        return lines;
    }

    // Must be declared before layout_, which is constructed from it: members are initialised in
    // the order of their declaration.
    GlyphAtlas atlas_{1024, 2048};
    TextLayout layout_{systemFonts(), atlas_};
};

// Starts inside out, so that the first quad replaces all four edges. With no quads it stays that
// way.
struct Bounds {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

Bounds boundsOf(const TextLayoutResult& result) {
    Bounds b;
    for (const GlyphQuad& q : result.quads) {
        b.x0 = std::min(b.x0, q.x0);
        b.y0 = std::min(b.y0, q.y0);
        b.x1 = std::max(b.x1, q.x1);
        b.y1 = std::max(b.y1, q.y1);
    }
    return b;
}

TEST_F(TextLayoutTest, NineWayAlignmentOffsetsTheBlock) {
    struct Case {
        TextAlignment alignment;
        float column; // 0 left, 0.5 centre, 1 right
        float row;    // 0 upper, 0.5 middle, 1 lower
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},   {TextAlignment::UpperCenter, 0.5f, 0},   {TextAlignment::UpperRight, 1, 0},
        {TextAlignment::MiddleLeft, 0, 0.5f}, {TextAlignment::MiddleCenter, 0.5f, 0.5f}, {TextAlignment::MiddleRight, 1, 0.5f},
        {TextAlignment::LowerLeft, 0, 1},   {TextAlignment::LowerCenter, 0.5f, 1},   {TextAlignment::LowerRight, 1, 1},
    };
    // Odd sizes make the centred cases likely to land between pixels, so that the rounding is
    // tested as well.
    const Vec2 rect{301.0f, 157.0f};
    TextSettings settings;
    settings.fontSize = 24;
    const std::string text = "Wide line\nshort";
    // Laid out with the default alignment, which the comparisons below take to be upper left: a
    // glyph's shift from here must equal its line's x.
    const TextLayoutResult reference = layout_.layout(text, rect, settings);
    ASSERT_EQ(reference.lineCount, 2);
    const float ascent = systemFont("regular").verticalMetrics(24.0f).ascent;

    for (const Case& c : cases) {
        settings.alignment = c.alignment;
        const TextLayoutResult result = layout_.layout(text, rect, settings);
        ASSERT_EQ(result.quads.size(), reference.quads.size());
        // Rounds to the nearest pixel, halves upwards. If the block were 56 high, the middle row
        // would give 101 * 0.5 + 0.5 = 51. One offset serves the whole block, so the line
        // distances do not change.
        const float dy = std::floor((rect.y - result.size.y) * c.row + 0.5f);
        for (std::size_t l = 0; l < 2; ++l) {
            const TextLine& line = result.lines[l];
            // Horizontally each line is placed by its own width and not by the block's, so the
            // short line gets a larger offset than the wide one.
            EXPECT_EQ(line.x, std::floor((rect.x - line.width) * c.column + 0.5f)) << static_cast<int>(c.alignment);
            EXPECT_EQ(line.baseline, reference.lines[l].baseline + dy);
        }
        // Once the block's offset is taken away, the first baseline is the rounded ascent whatever
        // the alignment.
        EXPECT_EQ(result.lines[0].baseline - dy, std::floor(ascent + 0.5f));
        // Every glyph moves with its line, by whole pixels.
        std::size_t q = 0;
        // The quads form one flat list in line order, so q runs on from the first line into the
        // second.
        for (std::size_t l = 0; l < 2; ++l) {
            const std::size_t glyphs = l == 0 ? 8 : 5; // "Wide line" minus the space, "short"
            for (std::size_t k = 0; k < glyphs; ++k, ++q) {
                EXPECT_EQ(result.quads[q].x0 - reference.quads[q].x0, result.lines[l].x);
                EXPECT_EQ(result.quads[q].y0 - reference.quads[q].y0, dy);
            }
        }
    }
}

TEST_F(TextLayoutTest, GlyphOriginsAndBaselinesAreWholePixels) {
    TextSettings settings;
    settings.fontSize = 17;
    settings.alignment = TextAlignment::MiddleCenter;
    // The fractional spacing, together with the fractional rectangle and centring, would put lines
    // between pixels if the layout did not snap them.
    settings.lineSpacing = 1.13f;
    const TextLayoutResult result = layout_.layout("Kerning AVAWAY fits\nstill whole 开始 플레이", {233.7f, 91.3f}, settings);
    ASSERT_FALSE(result.quads.empty());
    for (const GlyphQuad& q : result.quads) {
        // The edges of the quads are whole too, so a glyph's texels can map one to one onto screen
        // pixels instead of being blurred.
        for (float v : {q.x0, q.y0, q.x1, q.y1}) ASSERT_EQ(v, std::floor(v));
    }
    for (const TextLine& line : result.lines) {
        EXPECT_EQ(line.x, std::floor(line.x));
        EXPECT_EQ(line.baseline, std::floor(line.baseline));
    }
}

TEST_F(TextLayoutTest, KerningTightensPairs) {
    const Font& font = systemFont("regular");
    const ResolvedGlyph a = font.resolve(U'A');
    const ResolvedGlyph v = font.resolve(U'V');
    const float plain = a.face->advance(a.glyph, 40.0f) + v.face->advance(v.glyph, 40.0f);
    const float kern = a.face->kerning(a.glyph, v.glyph, 40.0f);
    // The pair must kern by more than half a pixel, otherwise snapping could hide the effect in
    // the quad positions below.
    ASSERT_LT(kern, -0.5f);
    // The measured width is not snapped, hence the tight tolerance.
    EXPECT_NEAR(widthOf("AV", 40.0f), plain + kern, 1e-3);

    TextSettings settings;
    settings.fontSize = 40;
    const TextLayoutResult kerned = layout_.layout("AV", {500, 100}, settings);
    // The space keeps A and V from being a kerning pair and draws no quad, so index 1 is the V in
    // both results.
    const TextLayoutResult apart = layout_.layout("A V", {500, 100}, settings);
    ASSERT_EQ(kerned.quads.size(), 2u);
    // The V's quad starts where the pen stood after the kerned advance, snapped.
    const ResolvedGlyph vGlyph = font.resolve(U'V');
    // Fetches the cached glyph for its left offset. The pen is rounded first and the whole-pixel
    // offset added afterwards: an advance of 27.4 with a kerning of -2.6 puts the pen at 24.8,
    // which snaps to 25.
    const auto vInAtlas = atlas_.glyph(*vGlyph.face, vGlyph.glyph, 40.0f, false);
    ASSERT_TRUE(vInAtlas);
    EXPECT_EQ(kerned.quads[1].x0, std::floor(a.face->advance(a.glyph, 40.0f) + kern + 0.5f) + vInAtlas->offsetX);
    EXPECT_LT(kerned.quads[1].x0, apart.quads[1].x0);
}

// Gives the width as a text instead of a number, so that the cases do not depend on the exact
// advances of the fonts.
struct WrapCase {
    const char* name;
    std::string text;
    std::string fitsInWidth; // the rectangle is exactly as wide as this text (plus half a pixel)
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* out) {
    *out << c.name;
}

// Uses WithParamInterface and not TestWithParam, because the fixture already derives from
// testing::Test and a second such base would be ambiguous.
class TextWrap : public TextLayoutTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrap, BreaksWhereExpected) {
    const WrapCase& c = GetParam();
    TextSettings settings;
    settings.fontSize = 20;
    // The extra half pixel lets a line exactly as wide as the reference text fit despite rounding,
    // and is too narrow to admit another character.
    const float width = widthOf(c.fitsInWidth) + 0.5f;
    const TextLayoutResult result = layout_.layout(c.text, {width, 1000.0f}, settings);
    EXPECT_EQ(lineTexts(result), c.lines);
    EXPECT_EQ(result.lineCount, static_cast<int>(c.lines.size()));
    // Spaces at a break hang past the edge and are not part of the line's width, so this holds for
    // the cases with several spaces too.
    for (const TextLine& line : result.lines) EXPECT_LE(line.width, width);
}

// Lines are filled as far as they go and then moved back to an allowed break. "开始游。戏" has room for
// three characters, but "。" may not start a line, so "游" goes down with it. In "开始「游戏」" the
// bracket may not end the first line, and the second stops after "「游" because "」" may not start
// the third. Korean breaks at spaces and splits a word only when it is too long for a line. "\r\n"
// is one break, and a final newline adds an empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    testing::Values(
        WrapCase{"AtSpaces", "word word word word", "word word", {"word word", "word word"}},
        WrapCase{"TrailingSpacesHang", "word    word", "word", {"word", "word"}},
        WrapCase{"LeadingSpacesKept", "  word", "  word", {"  word"}},
        WrapCase{"LongWordByCharacters", "abcdefghij", "abcde", {"abcde", "fghij"}},
        WrapCase{"LongWordAfterShortOne", "go abcdefghij", "abcde", {"go", "abcde", "fghij"}},
        WrapCase{"AfterHyphen", "Haute-Savoie", "Haute-Sa", {"Haute-", "Savoie"}},
        WrapCase{"ExplicitNewlines", "one\ntwo\n\nthree", "three three", {"one", "two", "", "three"}},
        WrapCase{"CarriageReturns", "one\r\ntwo\rthree", "three three", {"one", "two", "three"}},
        WrapCase{"TrailingNewline", "end\n", "end end", {"end", ""}},
        WrapCase{"Ideographs", "开始游戏设置", "开始游", {"开始游", "戏设置"}},
        WrapCase{"IdeographsAndLatin", "Play开始", "Play开", {"Play开", "始"}},
        WrapCase{"NoClosingPunctuationFirst", "开始游。戏", "开始游", {"开始", "游。戏"}},
        WrapCase{"NoOpeningBracketLast", "开始「游戏」", "开始「", {"开始", "「游", "戏」"}},
        WrapCase{"NoFullwidthQuestionMarkFirst", "開始しますか？", "開始しますか", {"開始します", "か？"}},
        WrapCase{"NoProlongedSoundMarkFirst", "プレイゲーム", "プレイゲ", {"プレイ", "ゲーム"}},
        WrapCase{"NoSmallKanaFirst", "プレイしょう", "プレイし", {"プレイ", "しょう"}},
        WrapCase{"KoreanAtSpaces", "게임을 시작할까요", "게임을 시작", {"게임을", "시작할까요"}},
        WrapCase{"KoreanLongWord", "플레이시작", "플레이", {"플레이", "시작"}},
        WrapCase{"CyrillicWords", "Играть снова", "Играть с", {"Играть", "снова"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

TEST_F(TextLayoutTest, WithoutWrapLinesRunPastTheRectangle) {
    TextSettings settings;
    settings.fontSize = 20;
    settings.wrap = false;
    const TextLayoutResult result = layout_.layout("a long line that does not fit\nsecond", {50, 20}, settings);
    // The newline still breaks the line, as turning off wrap affects just the automatic breaks.
    // Both the measured size and the drawn quads then run far past the 50 px rectangle.
    EXPECT_EQ(result.lineCount, 2);
    EXPECT_GT(result.size.x, 200.0f);
    EXPECT_GT(result.size.y, 20.0f); // vertical overflow is allowed by default
    EXPECT_GT(boundsOf(result).x1, 200.0f);
}

TEST_F(TextLayoutTest, LineSpacingScalesTheDistanceBetweenBaselines) {
    const FontVerticalMetrics metrics = systemFont("regular").verticalMetrics(20.0f);
    for (float spacing : {1.0f, 1.5f, 0.8f}) {
        TextSettings settings;
        settings.fontSize = 20;
        settings.lineSpacing = spacing;
        const TextLayoutResult result = layout_.layout("one\ntwo\nthree", {500, 500}, settings);
        ASSERT_EQ(result.lineCount, 3);
        // The spacing scales the full line height. With a line height of 24 and a spacing of 1.5,
        // the baselines are 36 apart and the third lies 72 below the first.
        const float step = spacing * metrics.lineHeight();
        // Baselines are snapped to whole pixels, so they may differ from the exact step by up to
        // one pixel, whereas the block's height below is compared unrounded.
        EXPECT_NEAR(result.lines[1].baseline - result.lines[0].baseline, step, 1.0f) << spacing;
        EXPECT_NEAR(result.lines[2].baseline - result.lines[0].baseline, 2 * step, 1.0f) << spacing;
        // Spacing applies between lines and not outside them: the block has one ascent on top, two
        // steps and one descent, which is a positive number here.
        EXPECT_NEAR(result.size.y, metrics.ascent + 2 * step + metrics.descent, 1e-3) << spacing;
    }
}

TEST_F(TextLayoutTest, BestFitShrinksToTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vec2 rect;
        bool wrap;
    };
    const Case cases[] = {
        {"Einstellungen", {150, 60}, true},      // one long word: shrinks rather than splits
        {"Nouvelle partie", {150, 60}, true},    // may use two lines
        {"Настройки игры", {120, 30}, false},
        {"one two three four five six seven", {100, 40}, true},
        {"继续游戏设置", {90, 25}, true},
    };
    for (const Case& c : cases) {
        TextSettings settings;
        // With best fit on, this is the upper limit of the search. The minimum of 6 is low enough
        // for each case to end with a size that really fits.
        settings.fontSize = 40;
        settings.bestFit = true;
        settings.bestFitMinSize = 6;
        settings.wrap = c.wrap;
        const TextLayoutResult fitted = layout_.layout(c.text, c.rect, settings);
        EXPECT_LT(fitted.fontSize, 40) << c.text;
        EXPECT_LE(fitted.size.x, c.rect.x) << c.text;
        EXPECT_LE(fitted.size.y, c.rect.y) << c.text;

        // Fitting the rectangle is not enough: a size at which a word has to be split counts as
        // too large, even if the split text would fit.
        EXPECT_FALSE(fitted.brokeWord) << c.text;

        // One pixel larger no longer fits, or has to split a word.
        TextSettings larger = settings;
        // Best fit has to be off here, so that the text is measured at exactly one pixel above the
        // chosen size. If that still fitted, the search would have stopped too early.
        larger.bestFit = false;
        larger.fontSize = static_cast<float>(fitted.fontSize + 1);
        const TextLayoutResult tooBig = layout_.measure(c.text, c.rect, larger);
        EXPECT_TRUE(tooBig.size.x > c.rect.x || tooBig.size.y > c.rect.y || tooBig.brokeWord) << c.text;
    }
}

TEST_F(TextLayoutTest, KeepWordsShrinksALongWordRatherThanSplittingIt) {
    struct Case {
        const char* text;
        float share;     // the rectangle is as wide as this share of the longest word
        bool shrinks;    // fits whole at or above the minimum
    };
    const Case cases[] = {
        {"Notizblock", 0.8f, true},
        {"Einstellungen speichern", 0.7f, true},   // the longer word decides
        {"Notizblock", 0.4f, false},               // below the minimum: still breaks
        {"Book", 2.0f, false},                     // fits as it is: untouched
    };
    for (const Case& c : cases) {
        TextSettings settings;
        settings.fontSize = 30;
        // Measures the words one by one. The terminating zero is handled like a space before the
        // loop ends, so the last word is counted as well.
        const float longest = [&] {
            float w = 0.0f;
            std::string word;
            for (const char* p = c.text;; ++p) {
                if (*p == ' ' || !*p) {
                    w = std::max(w, widthOf(word, 30.0f));
                    word.clear();
                    if (!*p) break;
                } else {
                    word += *p;
                }
            }
            return w;
        }();
        // The height of 400 leaves the width as the limit. A share of 0.8 calls for about 30 * 0.8
        // = 24 px and 0.7 for about 21, both above the minimum of 18, while 0.4 would need about
        // 12.
        const Vec2 rect(longest * c.share, 400.0f);
        // Measured before keepWords is switched on, as the result to compare with.
        const TextLayoutResult plain = layout_.measure(c.text, rect, settings);
        settings.keepWords = true;
        settings.keepWordsMinSize = 18;
        const TextLayoutResult kept = layout_.layout(c.text, rect, settings);
        if (c.shrinks) {
            EXPECT_TRUE(plain.brokeWord) << c.text;
            EXPECT_FALSE(kept.brokeWord) << c.text;
            EXPECT_LT(kept.fontSize, 30) << c.text;
            EXPECT_GE(kept.fontSize, 18) << c.text;
            for (const TextLine& line : kept.lines) EXPECT_LE(line.width, rect.x) << c.text;
            // One pixel larger would split a word again.
            settings.keepWords = false;
            settings.fontSize = float(kept.fontSize + 1);
            EXPECT_TRUE(layout_.measure(c.text, rect, settings).brokeWord) << c.text;
        } else {
            // When even the minimum size cannot keep the word whole, the text goes back to its
            // full size and breaks there, instead of being both small and broken. Text that fits
            // anyway also ends up here unchanged.
            EXPECT_EQ(kept.fontSize, plain.fontSize) << c.text;
            EXPECT_EQ(kept.brokeWord, plain.brokeWord) << c.text;
        }
    }
}

TEST_F(TextLayoutTest, BestFitKeepsTheSizeWhenTheTextFitsAndStopsAtTheMinimum) {
    TextSettings settings;
    settings.fontSize = 30;
    settings.bestFit = true;
    settings.bestFitMinSize = 12;
    // The text has room to spare at 30 px, and best fit does not enlarge it to fill the rectangle.
    EXPECT_EQ(layout_.layout("Play", {300, 100}, settings).fontSize, 30);
    // Nothing fits into 5 by 5 pixels, so the search ends at the minimum and accepts the overflow.
    const TextLayoutResult cramped = layout_.layout("Play the game now", {5, 5}, settings);
    EXPECT_EQ(cramped.fontSize, 12);
    EXPECT_FALSE(cramped.quads.empty()); // still drawn, overflowing
}

TEST_F(TextLayoutTest, WithoutVerticalOverflowLinesBelowTheRectangleAreDropped) {
    TextSettings settings;
    settings.fontSize = 20;
    const float lineHeight = systemFont("regular").verticalMetrics(20.0f).lineHeight();
    const std::string text = "one\ntwo\nthree\nfour\nfive";
    EXPECT_EQ(layout_.layout(text, {300, 2.5f * lineHeight}, settings).lineCount, 5);
    settings.verticalOverflow = false;
    const TextLayoutResult truncated = layout_.layout(text, {300, 2.5f * lineHeight}, settings);
    // Just whole lines are kept: two need 2 line heights, a third would need 3, and 2.5 are
    // available. With overflow allowed, the same rectangle kept all five.
    EXPECT_EQ(truncated.lineCount, 2);
    EXPECT_LE(truncated.size.y, 2.5f * lineHeight);
    EXPECT_LE(boundsOf(truncated).y1, 2.5f * lineHeight);
    // Not even the first line fits into 5 px, so nothing is drawn at all.
    EXPECT_EQ(layout_.layout(text, {300, 5}, settings).quads.size(), 0u);
}

TEST_F(TextLayoutTest, InvalidUtf8IsDrawnAsReplacementCharacters) {
    TextSettings settings;
    // A lead byte without its continuation, bytes that never occur in UTF-8, a cut-off sequence,
    // an encoded surrogate and a lone lead byte. The first literal is split because a hex escape
    // swallows the hex digits after it, and 'a' is one.
    for (const std::string& bytes : {std::string("Pl\xC3" "ay"), std::string("\xFF\xFE\xFD"), std::string("\xE5\xBC"),
                                    std::string("\xED\xA0\x80 end"), std::string("\xF0")}) {
        const TextLayoutResult result = layout_.layout(bytes, {300, 100}, settings);
        EXPECT_NE(result.text.find(Utf8::replacement), std::u32string::npos);
        EXPECT_EQ(result.missingGlyphs, 0); // DejaVu draws U+FFFD
        EXPECT_FALSE(result.quads.empty());
    }
    // Control characters (NUL included) are invisible and take no room.
    const TextLayoutResult controls = layout_.layout(std::string("a\0\x01\x7F" "b", 5), {300, 100}, settings);
    // Five characters went in, with the length given explicitly because a plain C string would end
    // at the NUL. Just a and b are drawn, and the controls do not count as missing glyphs either.
    EXPECT_EQ(controls.quads.size(), 2u);
    EXPECT_EQ(controls.missingGlyphs, 0);
}

TEST_F(TextLayoutTest, MissingGlyphsDrawNothingAndTakeNoRoom) {
    TextSettings settings;
    settings.fontSize = 20;
    // U+10FFFD is a private-use code point, which the test relies on the fonts not to cover. The
    // \U escape takes exactly eight digits, so the 'c' after it remains a letter.
    const TextLayoutResult with = layout_.layout("ab\U0010FFFDcd", {300, 100}, settings);
    const TextLayoutResult without = layout_.layout("abcd", {300, 100}, settings);
    EXPECT_EQ(with.missingGlyphs, 1);
    ASSERT_EQ(with.quads.size(), 4u);
    EXPECT_NEAR(with.size.x, without.size.x, 1.0f); // only the lost kerning pair differs
}

TEST_F(TextLayoutTest, ColourComesFromTheSettingsAndMarkup) {
    TextSettings settings;
    settings.color = {0.2f, 0.4f, 0.6f, 0.5f};
    const TextLayoutResult result = layout_.layout("a<color=#FF000080>b</color>c", {300, 100}, settings);
    ASSERT_EQ(result.quads.size(), 3u);
    EXPECT_EQ(result.quads[0].color, settings.color);
    EXPECT_EQ(result.quads[2].color, settings.color);
    // The tag replaces the colour, but its alpha is multiplied by that of the settings: 0.5 * 128
    // / 255 is about 0.25. Faded text therefore stays faded inside a colour tag.
    EXPECT_FLOAT_EQ(result.quads[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(result.quads[1].color.g, 0.0f);
    EXPECT_NEAR(result.quads[1].color.a, 0.5f * 128.0f / 255.0f, 1e-5);

    // With rich text off the tags are ordinary characters and remain in the resulting text.
    settings.richText = false;
    EXPECT_EQ(layout_.layout("a<color=#FF000080>b</color>c", {300, 100}, settings).text,
              U"a<color=#FF000080>b</color>c");
}

TEST_F(TextLayoutTest, BoldMarkupMatchesTheBoldSetting) {
    TextSettings settings;
    settings.fontSize = 24;
    const TextLayoutResult tagged = layout_.layout("<b>Bold 粗体</b>", {400, 100}, settings);
    settings.bold = true;
    const TextLayoutResult flagged = layout_.layout("Bold 粗体", {400, 100}, settings);
    settings.bold = false;
    const TextLayoutResult regular = layout_.layout("Bold 粗体", {400, 100}, settings);
    ASSERT_EQ(tagged.quads.size(), flagged.quads.size());
    for (std::size_t q = 0; q < tagged.quads.size(); ++q) {
        EXPECT_EQ(tagged.quads[q].x0, flagged.quads[q].x0);
        // Equal texture coordinates show that both ways of asking for bold end at the same atlas
        // entry. This relies on the atlas not growing between the two layouts.
        EXPECT_EQ(tagged.quads[q].u0, flagged.quads[q].u0);
    }
    EXPECT_GT(tagged.size.x, regular.size.x);
    // The synthetic bold ideographs are one pixel wider each than the regular ones.
    EXPECT_EQ(tagged.quads[4].x1 - tagged.quads[4].x0, regular.quads[4].x1 - regular.quads[4].x0 + 1);
}

TEST_F(TextLayoutTest, SizeMarkupGrowsItsLine) {
    TextSettings settings;
    settings.fontSize = 20;
    const TextLayoutResult result = layout_.layout("a<size=40>B</size>\nc", {400, 200}, settings);
    ASSERT_EQ(result.quads.size(), 3u);
    const Font& font = systemFont("regular");
    // The largest size on the line sets the baseline, so the smaller 'a' is moved down with it.
    EXPECT_EQ(result.lines[0].baseline, std::floor(font.verticalMetrics(40.0f).ascent + 0.5f));
    EXPECT_GT(result.quads[1].y1 - result.quads[1].y0, 1.8f * (result.quads[0].y1 - result.quads[0].y0));
    // Best fit scales marked-up sizes with the rest of the text.
    settings.fontSize = 40;
    settings.bestFit = true;
    const TextLayoutResult fitted = layout_.layout("a<size=80>B</size>", {1000, 50}, settings);
    // The 50 px height is too small for a B left at 80 px, so the tag's size must shrink in step
    // with the base size for the text to fit.
    EXPECT_LT(fitted.fontSize, 40);
    EXPECT_LE(fitted.size.y, 50.0f);
}

TEST_F(TextLayoutTest, QuadsStayValidWhenTheAtlasGrowsMidLayout) {
    // Starts much smaller than the text needs, so that it grows while quads for earlier glyphs
    // already exist. The fixture's atlas starts at 1024 and serves as the reference.
    GlyphAtlas small(64, 2048);
    TextLayout layout(systemFonts(), small);
    TextSettings settings;
    settings.fontSize = 26;
    const std::string text = "The quick brown fox jumps 开始游戏设置 プレイ 플레이 Играть AVAWAY";
    const TextLayoutResult result = layout.layout(text, {600, 300}, settings);
    const TextLayoutResult reference = layout_.layout(text, {600, 300}, settings);
    // Makes sure that a growth took place; otherwise the comparison below would prove nothing
    // about it.
    ASSERT_GT(small.generation(), 0u);
    // The result has to name the final generation, since the texture coordinates of the early
    // quads are only valid there if they were renewed after the growth.
    EXPECT_EQ(result.atlasGeneration, small.generation());
    ASSERT_EQ(result.quads.size(), reference.quads.size());
    for (std::size_t q = 0; q < result.quads.size(); ++q) {
        const GlyphQuad& a = result.quads[q];
        const GlyphQuad& b = reference.quads[q];
        ASSERT_EQ(a.x0, b.x0);
        ASSERT_EQ(a.y1, b.y1);
        // Same pixels under both quads' texture coordinates.
        const int w = static_cast<int>(a.x1 - a.x0), h = static_cast<int>(a.y1 - a.y0);
        // Turns texture coordinates back into texels, with lround removing the float error: 0.125
        // of a width of 256 is texel 32. The two atlases place glyphs differently, so their pixels
        // are compared and not their coordinates.
        const int ax = static_cast<int>(std::lround(a.u0 * small.width()));
        const int ay = static_cast<int>(std::lround(a.v0 * small.height()));
        const int bx = static_cast<int>(std::lround(b.u0 * atlas_.width()));
        const int by = static_cast<int>(std::lround(b.v0 * atlas_.height()));
        // The quad covers as many texels as pixels, so the glyph is drawn unscaled.
        EXPECT_EQ(std::lround((a.u1 - a.u0) * small.width()), w);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(small.coverage()[(ay + y) * small.width() + ax + x],
                          atlas_.coverage()[(by + y) * atlas_.width() + bx + x]);
            }
        }
    }
}

TEST_F(TextLayoutTest, TextTooBigForTheAtlasDoesNotCrash) {
    // Cannot grow beyond 64 by 64, which has room for about four full-size characters at 30 px,
    // while the text below has sixteen different ones.
    GlyphAtlas tiny(64, 64);
    TextLayout layout(systemFonts(), tiny);
    TextSettings settings;
    settings.fontSize = 30;
    LogCapture log;
    const TextLayoutResult result = layout.layout("开始游戏设置继续退出プレイ플레이", {600, 300}, settings);
    // The atlas may start over during the layout, so the result must still end up with the
    // generation that is current afterwards.
    EXPECT_EQ(result.atlasGeneration, tiny.generation());
    EXPECT_TRUE(log.contains("more glyphs than the atlas holds"));
    // Quads may be missing from the result, but those it holds must stay inside the texture.
    for (const GlyphQuad& q : result.quads) {
        EXPECT_LE(q.u1, 1.0f);
        EXPECT_LE(q.v1, 1.0f);
    }
}

TEST_F(TextLayoutTest, NoFontMeansNoTextAndOneLogLine) {
    TextLayout layout(systemFonts(), atlas_);
    TextSettings settings;
    settings.font = "no such font";
    LogCapture log;
    EXPECT_TRUE(layout.layout("Play", {100, 100}, settings).quads.empty());
    EXPECT_TRUE(layout.layout("Play", {100, 100}, settings).quads.empty());
    // Two layouts with the same unknown font may log just once, otherwise a text drawn each frame
    // would flood the log. The count takes in every captured line, so an unrelated message would
    // fail this too.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("no such font"));
}

TEST_F(TextLayoutTest, MeasureMatchesLayoutWithoutTouchingTheAtlas) {
    // An atlas of its own, so that a glyph count of zero after measure() shows that nothing was
    // rasterised.
    GlyphAtlas untouched(64, 64);
    TextLayout layout(systemFonts(), untouched);
    TextSettings settings;
    settings.bestFit = true;
    settings.fontSize = 40;
    const TextLayoutResult measured = layout.measure("Spielen 开始", {120, 40}, settings);
    EXPECT_EQ(untouched.glyphCount(), 0u);
    EXPECT_TRUE(measured.quads.empty());
    // Uses the fixture's layout with a different atlas. The sizes can still be compared exactly,
    // because they come from the font metrics and not from where glyphs sit in an atlas.
    const TextLayoutResult laidOut = layout_.layout("Spielen 开始", {120, 40}, settings);
    EXPECT_EQ(measured.fontSize, laidOut.fontSize);
    EXPECT_EQ(measured.size, laidOut.size);
    EXPECT_EQ(measured.lineCount, laidOut.lineCount);
}

} // namespace
