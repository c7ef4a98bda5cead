/*
 * Checks that UTF-8 decoding turns well-formed bytes into code points and malformed ones into the
 * replacement character, and that encoding reverses it. A table of named byte strings feeds one
 * parameterised test; the encoder has a test of its own.
 */
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    *out << c.name;
}

class Utf8Decode : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, DecodesOrReplaces) {
    EXPECT_EQ(Utf8::decode(GetParam().bytes), GetParam().expected);
}

constexpr char32_t bad = Utf8::replacement;

// A sequence cut short gives one replacement for its whole prefix (E5 BC at the end gives one),
// but a forbidden one gives one per byte: A0 cannot follow ED, so ED A0 80 gives three.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    testing::Values(
        DecodeCase{"Ascii", "Play", U"Play"},
        DecodeCase{"TwoThreeFourBytes", "\xC3\xA9\xE5\xBC\x80\xF0\x9F\x98\x80", U"\u00E9\u5F00\U0001F600"},
        DecodeCase{"StrayContinuation", "a\x80" "b", {U'a', bad, U'b'}},
        DecodeCase{"OverlongSlash", "\xC0\xAF", {bad, bad}},
        DecodeCase{"OverlongThreeByte", "\xE0\x80\xAF", {bad, bad, bad}},
        DecodeCase{"Surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        DecodeCase{"AboveMaximum", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        DecodeCase{"InvalidLead", "\xFF" "a\xF5", {bad, U'a', bad}},
        DecodeCase{"TruncatedAtEnd", "ab\xE5\xBC", {U'a', U'b', bad}},
        DecodeCase{"TruncatedMidText", "\xE5\xBCx\xF0\x9F\x98y", {bad, U'x', bad, U'y'}},
        DecodeCase{"EmbeddedNul", std::string("a\0b", 3), {U'a', U'\0', U'b'}},
        DecodeCase{"Empty", "", U""}),
    [](const testing::TestParamInfo<DecodeCase>& info) { return info.param.name; });

TEST(Utf8, EncodeRoundTripsEveryLength) {
    const std::u32string text = U"Aé€开\U0001F600플레이";
    EXPECT_EQ(Utf8::decode(Utf8::encode(text)), text);
    EXPECT_EQ(Utf8::encode(U"\u00E9"), "\xC3\xA9");
    // A surrogate and a value past 0x10FFFF have no UTF-8 form, so both come out as EF BF BD.
    EXPECT_EQ(Utf8::encode(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
