/*
 * Checks how rich text markup is turned into styled runs and how colour values are read. Each
 * table row is decoded from UTF-8, parsed, and compared run by run with the expected text and
 * style. Tags that are malformed, unknown or without a partner are expected to come back as
 * literal text, so no input character is lost. Colours are then tested directly, with rejected
 * values giving an empty optional.
 */
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A run written compactly: text, bold, colour, size.
struct ExpectedRun {
    // Not explicit, so that table rows can write a run as a plain brace list. An empty colour or
    // size means that the run sets none of its own, which differs from setting a default value.
    ExpectedRun(std::string text, bool bold = false, std::optional<Vec4> color = {}, std::optional<float> size = {})
        : text(std::move(text)), bold(bold), color(color), size(size) {}
    std::string text;
    bool bold;
    std::optional<Vec4> color;
    std::optional<float> size;
};

// The name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct ParseCase {
    const char* name;
    std::string markup;
    std::vector<ExpectedRun> runs;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ParseCase. Failures then show the case's name instead of its raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

const Vec4 red{1, 0, 0, 1};
const Vec4 blue{0, 0, 1, 1};

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesStyledRuns) {
    const std::vector<RichTextRun> runs = RichText::parse(Utf8::decode(GetParam().markup));
    const std::vector<ExpectedRun>& expected = GetParam().runs;
    // Has to stop the test on a mismatch, because the loop indexes both lists with the same i.
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(Utf8::encode(runs[i].text), expected[i].text) << i;
        EXPECT_EQ(runs[i].style.bold, expected[i].bold) << i;
        EXPECT_EQ(runs[i].style.color, expected[i].color) << i;
        EXPECT_EQ(runs[i].style.size, expected[i].size) << i;
    }
}

// A tag takes effect only with a valid value and a partner of its own kind; otherwise it stays in
// the text. Kinds close independently: in "<b><color=red>x</b>y</color>" the x is bold and red,
// the y just red. Closing a nested colour brings back the outer one. Neighbours with equal style
// merge, so "<b>a<b>b</b>c</b>" is the single run "abc".
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextParse,
    testing::Values(
        ParseCase{"Plain", "plain text", {{"plain text"}}},
        ParseCase{"Empty", "", {}},
        ParseCase{"Bold", "<b>bold</b> text", {{"bold", true}, {" text"}}},
        ParseCase{"HexColour", "<color=#FF0000>r</color>", {{"r", false, red}}},
        ParseCase{"HexColourWithAlpha", "<color=#0000FF80>b</color>", {{"b", false, Vec4(0, 0, 1, 128.0f / 255.0f)}}},
        ParseCase{"NamedColourAnyCase", "<COLOR=Red>r</Color>", {{"r", false, red}}},
        ParseCase{"QuotedValues", "<color=\"blue\">b</color><size='30'>s</size>",
                  {{"b", false, blue}, {"s", false, std::nullopt, 30.0f}}},
        ParseCase{"Size", "a<size=20>b</size>c", {{"a"}, {"b", false, std::nullopt, 20.0f}, {"c"}}},
        ParseCase{"Nested", "<b>a<color=blue>b<size=30>c</size></color></b>",
                  {{"a", true}, {"b", true, blue}, {"c", true, blue, 30.0f}}},
        ParseCase{"SameKindNested", "<color=red>a<color=blue>b</color>c</color>",
                  {{"a", false, red}, {"b", false, blue}, {"c", false, red}}},
        ParseCase{"KindsCloseIndependently", "<b><color=red>x</b>y</color>", {{"x", true, red}, {"y", false, red}}},
        ParseCase{"RedundantBold", "<b>a<b>b</b>c</b>", {{"abc", true}}},
        ParseCase{"CjkInside", "<b>开始</b>游戏", {{"开始", true}, {"游戏"}}},
        ParseCase{"UnknownTag", "<i>x</i>", {{"<i>x</i>"}}},
        ParseCase{"EmptyColour", "<color=>x</color>", {{"<color=>x</color>"}}},
        ParseCase{"ShortHex", "<color=#12345>x</color>", {{"<color=#12345>x</color>"}}},
        ParseCase{"BadHexDigit", "<color=#12345G>x</color>", {{"<color=#12345G>x</color>"}}},
        ParseCase{"UnknownColourName", "<color=nosuch>x</color>", {{"<color=nosuch>x</color>"}}},
        ParseCase{"SizeNotANumber", "<size=abc>x</size>", {{"<size=abc>x</size>"}}},
        ParseCase{"SizeZero", "<size=0>x</size>", {{"<size=0>x</size>"}}},
        ParseCase{"SizeNegative", "<size=-5>x</size>", {{"<size=-5>x</size>"}}},
        ParseCase{"SizeTooLarge", "<size=100000>x</size>", {{"<size=100000>x</size>"}}},
        ParseCase{"BoldWithValue", "<b=1>x</b>", {{"<b=1>x</b>"}}},
        ParseCase{"ClosingWithValue", "<b>x</b=1>", {{"<b>x</b=1>"}}},
        ParseCase{"NeverClosed", "<b>unclosed", {{"<b>unclosed"}}},
        ParseCase{"NeverOpened", "closed</b>", {{"closed</b>"}}},
        ParseCase{"ExtraClose", "<b>x</b></b>", {{"x", true}, {"</b>"}}},
        ParseCase{"UnclosedBracket", "<b", {{"<b"}}},
        ParseCase{"SpaceInsideTag", "< b>x</b>", {{"< b>x</b>"}}},
        ParseCase{"EmptyTag", "<>x</>", {{"<>x</>"}}},
        ParseCase{"BracketBeforeTag", "<<b>x</b>", {{"<"}, {"x", true}}},
        ParseCase{"Comparison", "a < b > c", {{"a < b > c"}}},
        ParseCase{"NonAsciiInTag", "<color=rеd>x</color>", {{"<color=rеd>x</color>"}}}), // Cyrillic 'е'
    [](const testing::TestParamInfo<ParseCase>& info) { return info.param.name; });

TEST(RichText, ParsesColours) {
    EXPECT_EQ(RichText::parseColor("#FFFFFF"), Vec4(1.0f));
    EXPECT_EQ(RichText::parseColor("#00000000"), Vec4(0.0f));
    // Each pair of hex digits is divided by 255, so 80 is 128 / 255 and not exactly one half. Six
    // digits leave alpha at 1, eight set it. Lower case digits count too.
    EXPECT_EQ(RichText::parseColor("#ff8000"), Vec4(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(RichText::parseColor("white"), Vec4(1.0f));
    // Compares the two spellings with each other, so the shade itself is not fixed here.
    EXPECT_EQ(RichText::parseColor("GREY"), RichText::parseColor("gray"));
    EXPECT_EQ(RichText::parseColor("clear"), Vec4(0.0f));
    // Covers wrong digit counts (0, 3, 7 and 9), a missing '#', a name with a letter too many, and
    // signs, which a general number parser would accept although the length is right.
    for (const char* bad : {"", "#", "#FFF", "#FFFFFFF", "#FFFFFFFFF", "FFFFFF", "#-1FFFF", "#+FFFFF", "redd"}) {
        EXPECT_EQ(RichText::parseColor(bad), std::nullopt) << bad;
    }
}

} // namespace
