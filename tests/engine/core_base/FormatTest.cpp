/*
 * Checks text formatting with numbered placeholders in the .NET style, along with the invariant
 * number text, the parsers and the line escapes that go with it. Most tests are tables of results
 * and expected texts handed to expectAll. Numbers are rounded on their shortest decimal text, and
 * that text must parse back to the same value. Bad input does not throw: a malformed placeholder
 * stays in the output and is logged, and the parsers return an empty optional.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

using engine::format;

namespace {

// The expected text is a view, which is fine for string literals, as they live as long as the
// program; the result is owned because format returns a temporary.
struct Case {
    std::string got;
    std::string_view want;
};

void expectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want) << "row " << row++;
}

} // namespace

// A positive width pads on the left and a negative one on the right, and text that is too long is
// kept whole. In "{{{0}}}" the outer pairs are escaped braces around a placeholder. The two bytes
// C3 A9 are one character, so a width of 4 adds three spaces.
TEST(Format, FillsPlaceholdersAlignmentAndEscapes) {
    expectAll({
        {format("{0}-{1}-{2}", 7, 0, 15), "7-0-15"},
        {format("{1}{0}{1}", "a", "b"), "bab"},
        {format("{{{0}}}", 5), "{5}"},
        {format("{{}}"), "{}"},
        {format("[{0,5}]", 42), "[   42]"},
        {format("[{0,-5}]", 42), "[42   ]"},
        {format("[{0, 6:0.0}]", 3.14159f), "[   3.1]"},
        {format("[{0,3}]", "long text"), "[long text]"},
        {format("[{0,4}]", "\xC3\xA9"), "[   \xC3\xA9]"}, // width counts characters, not bytes
        {format("{0:00}:{1:00}", 7, 5), "07:05"},
        {format("resizing to {0}x{1}", 1280, 720), "resizing to 1280x720"},
        {format("{0} FPS - {8} Avg FPS\nResolution at next refresh: {1}x{2}\nOriginal resolution: {3}x{4}\n"
                "Current res and modifier: {5}x{6} * {7}",
                59.5f, 960, 540, 1920, 1080, 960, 540, 0.5f, 58.25f),
         "59.5 FPS - 58.25 Avg FPS\nResolution at next refresh: 960x540\nOriginal resolution: 1920x1080\n"
         "Current res and modifier: 960x540 * 0.5"},
    });
}

TEST(Format, LeavesBadPlaceholdersAsWrittenAndWarnsOnce) {
    // The capture has to exist before the table is built, since the format calls in it log the
    // warnings checked below.
    engine::LogCapture log;
    expectAll({
        {format("value {5} here", 1), "value {5} here"},
        {format("open {0", 1), "open {0"},
        {format("a}b {0}", 1), "a}b 1"},
        {format("{x} {0}", 2), "{x} 2"},
        {format("{0:0", 3), "{0:0"},
        {format("{-1}", 3), "{-1}"},
        {format("{0,}", 3), "{0,}"},
        {format("{0,99999999}", 3), "{0,99999999}"},
    });
    EXPECT_TRUE(log.contains("value {5} here"));
    // The same format string was already reported above, so using it again must add no line.
    size_t before = log.lines().size();
    format("value {5} here", 1);
    EXPECT_EQ(log.lines().size(), before);
}

// A null string prints as nothing, an unsigned char as a number and a char as a character. Floats
// and doubles each use the fewest digits that identify them in their own type, so a third is
// 0.33333334 as a float. Exponents take over at 1E+15 and at 1E-05, while 0.0001 is still written
// out.
TEST(Format, ValueTypes) {
    std::string owned = "owned";
    expectAll({
        {format("{0} {1}", true, false), "True False"},
        {format("{0}{1}{2}{3}", owned, std::string_view("view"), "literal", 'c'), "ownedviewliteralc"},
        {format("{0}", static_cast<const char*>(nullptr)), ""},
        {format("{0}", std::numeric_limits<int64_t>::min()), "-9223372036854775808"},
        {format("{0}", std::numeric_limits<uint64_t>::max()), "18446744073709551615"},
        {format("{0}", static_cast<unsigned char>(200)), "200"},
        {format("{0} {1}", 0.1f, 0.1), "0.1 0.1"},
        {format("{0} {1}", 1.0f / 3.0f, 1.0 / 3.0), "0.33333334 0.3333333333333333"},
        {format("{0} {1} {2}", 1e15, 123456789012345.0, 1e-5), "1E+15 123456789012345 1E-05"},
        {format("{0} {1} {2}", 0.0001, -0.0f, 100.0f), "0.0001 0 100"},
        {format("{0} {1} {2}", NAN, INFINITY, -INFINITY), "NaN Infinity -Infinity"},
        {format("{0:0.00}", "text ignores formats"), "text ignores formats"},
    });
}

// 2.675 is stored as a double slightly below that value, so rounding the stored number would give
// 2.67; rounding the text "2.675" gives 2.68. The sign is decided after rounding, which is why
// -0.4 prints as "0".
TEST(Format, RoundsMidpointsAwayFromZero) {
    expectAll({
        {format("{0:00}", 2.5f), "03"},
        {format("{0:00}", 7), "07"},
        {format("{0:0}", 0.5), "1"},
        {format("{0:0}", -2.5), "-3"},
        {format("{0:0.0}", 0.25), "0.3"},
        {format("{0:0.0}", 0.35f), "0.4"}, // on the value's shortest text, not its binary expansion
        {format("{0:F2}", 2.675), "2.68"},
        {format("{0:F0}", 2.5f), "3"},
        {format("{0:0.00}", 9.995), "10.00"},
        {format("{0:0}", -0.4), "0"}, // rounds to zero: no minus sign
        {format("{0:F1}", -0.04f), "0.0"},
        {format("{0:0.0}", -1.25), "-1.3"},
    });
}

// A comma after the last digit divides by 1000, so 1234567 becomes 1234.567 and prints as 1235,
// while % multiplies by 100. Sections stand for positive, negative and zero: -5 uses the second,
// which gets no minus sign of its own. 0.01 rounds to 0.0 and so takes the zero section, and an
// empty second section falls back to the first with a minus.
TEST(Format, CustomPatterns) {
    expectAll({
        {format("{0:0.00}", 1.5), "1.50"},
        {format("{0:0.##}", 1.5), "1.5"},
        {format("{0:0.##}", 2), "2"},
        {format("{0:#.##}", 0.5), ".5"},
        {format("[{0:#}]", 0), "[]"},
        {format("{0:#,##0}", 1234567), "1,234,567"},
        {format("{0:#,##0.00}", -1234.567), "-1,234.57"},
        {format("{0:#,#}", 999), "999"},
        {format("{0:000}", 12345), "12345"},
        {format("{0:(###) ###-####}", 5551234567LL), "(555) 123-4567"},
        {format("{0:0%}", 0.256), "26%"},
        {format("{0:0,}", 1234567), "1235"},
        {format("{0:0.0' m'}", 3.25f), "3.3 m"},
        {format("{0:\"#\"0}", 5), "#5"},
        {format("{0:\\#0}", 5), "#5"},
        {format("{0:0;(0);zero} {1:0;(0);zero} {2:0;(0);zero}", 5, -5, 0), "5 (5) zero"},
        {format("{0:0.0;-0.0;zero}", 0.01), "zero"},
        {format("{0:0;}", -4), "-4"},
    });
}

// D is for whole numbers, so 2.5 ignores it. X shows two's complement in the argument's own width:
// -1 is eight F's as an int and two as an int8_t. G changes to an exponent when the number has
// more whole digits than the precision, as 12345 does with G2.
TEST(Format, StandardFormats) {
    expectAll({
        {format("{0:D3} {1:D3} {2:D}", 7, -7, 12), "007 -007 12"},
        {format("{0:D2}", 2.5f), "2.5"},
        {format("{0:F} {1:f3} {2:F0}", 3.14159, 1, 12345.5), "3.14 1.000 12346"},
        {format("{0:N0} {1:N}", 1234567.8, 1234.5), "1,234,568 1,234.50"},
        {format("{0:G3} {1:G2} {2:G}", 3.14159, 12345, 0.5f), "3.14 1.2E+04 0.5"},
        {format("{0:E2} {1:e0}", 12345.678, 0.00042), "1.23E+004 4e-004"},
        {format("{0:X} {1:x4} {2:X}", 255, 255, -1), "FF 00ff FFFFFFFF"},
        {format("{0:X}", static_cast<int8_t>(-1)), "FF"},
        {format("{0:P0} {1:P1}", 0.5, 0.1234), "50 % 12.3 %"},
    });
}

TEST(Format, ShortestInvariantText) {
    using engine::toInvariantString;
    expectAll({
        {toInvariantString(0.2f), "0.2"},
        {toInvariantString(1.0f), "1"},
        {toInvariantString(-1.5f), "-1.5"},
        {toInvariantString(1e20f), "1e+20"},
        {toInvariantString(0.1), "0.1"},
        {toInvariantString(0.1f + 0.2f), "0.3"},
        {toInvariantString(0.1 + 0.2), "0.30000000000000004"},
        {toInvariantString(-42), "-42"},
        {toInvariantString(static_cast<uint16_t>(7)), "7"},
        {toInvariantString(NAN), "NaN"},
        {toInvariantString(-INFINITY), "-Infinity"},
    });
    // Every kind of float reads back bit for bit.
    for (uint32_t bits = 1; bits < 0x7F800000u; bits += 0x00012345u) {
        // The bits run from 1, the smallest subnormal, to below 0x7F800000, which is infinity, so
        // each value is finite. The odd step makes 28,688 samples that also vary the low bits, and
        // the sum cannot wrap around 32 bits.
        float f;
        std::memcpy(&f, &bits, sizeof f);
        for (float v : {f, -f}) {
            auto back = engine::parseFloat(toInvariantString(v));
            ASSERT_TRUE(back.has_value()) << toInvariantString(v);
            ASSERT_EQ(*back, v) << toInvariantString(v);
        }
    }
    EXPECT_TRUE(std::isinf(*engine::parseFloat(toInvariantString(INFINITY))));
    // NaN is unequal even to itself, so it is tested with isnan and not with a comparison.
    EXPECT_TRUE(std::isnan(*engine::parseFloat(toInvariantString(NAN))));
}

TEST(Format, ParsesWholeInvariantNumbersOnly) {
    using engine::parseFloat;
    using engine::parseInt;
    EXPECT_EQ(parseFloat("1.5"), 1.5f);
    EXPECT_EQ(parseFloat(" 2 "), 2.0f);
    EXPECT_EQ(parseFloat("+3"), 3.0f);
    EXPECT_EQ(parseFloat("-0.25"), -0.25f);
    EXPECT_EQ(parseFloat("1e3"), 1000.0f);
    EXPECT_EQ(engine::parseDouble("0.30000000000000004"), 0.1 + 0.2);
    // The whole text has to be one number. Spaces around it and a single sign are accepted, but a
    // decimal comma, a hex prefix or a value beyond a float such as 1e99 is refused.
    for (const char* bad : {"", " ", "abc", "1.5x", "1,5", "--1", "+-1", "1e99", "0x10"})
        EXPECT_FALSE(parseFloat(bad).has_value()) << '"' << bad << '"';

    EXPECT_EQ(parseInt("42"), 42);
    EXPECT_EQ(parseInt("-7"), -7);
    EXPECT_EQ(parseInt("+7"), 7);
    EXPECT_EQ(parseInt("2147483647"), 2147483647);
    // 2147483648 is one more than the largest int and must be refused, not wrapped.
    for (const char* bad : {"2147483648", "4.2", "", "0x10", "12 3", "seven"})
        EXPECT_FALSE(parseInt(bad).has_value()) << '"' << bad << '"';
}

TEST(Format, EscapedLinesReadBackExactly) {
    // The last text holds a real backslash followed by x41. It must come back as those characters
    // and not as "A", so the backslash itself has to be escaped.
    const std::string cases[] = {"", "plain words", "a\\b", "new\nline", std::string("nul\0byte", 8), "tab\tcr\r",
                                 "\x7f\x1b[31m", "caf\xc3\xa9 \xff", "\\x41 is not an escape of A"};
    for (const std::string& bytes : cases) {
        const std::string line = engine::escapeLine(bytes);
        // The length of 3 brings the NUL into the set of characters searched for; without it the
        // set would end after \r.
        EXPECT_EQ(line.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << line;
        EXPECT_EQ(engine::unescapeLine(line), bytes) << line;
    }
    // Refused are a backslash with nothing after it, an unknown escape letter, and \x without two
    // hex digits.
    for (const char* bad : {"\\", "trailing \\", "\\q", "\\x4", "\\xZZ"})
        EXPECT_FALSE(engine::unescapeLine(bad).has_value()) << bad;
}
