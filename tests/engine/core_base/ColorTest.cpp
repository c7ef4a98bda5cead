/*
 * Checks colour conversion to and from hex text, bytes and vectors, and the arithmetic between
 * colours. Hex and byte output clamps each channel, while sums keep values above 1.
 */
#include "engine/core/Color.h"

#include <gtest/gtest.h>

using engine::Color;
using engine::Color32;

TEST(Color, HexCodesReadAndWrite) {
    EXPECT_EQ(Color::fromHex("#FF0000"), Color::red);
    EXPECT_EQ(Color::fromHex("#ffffff80")->a, 128 / 255.0f);
    EXPECT_EQ(Color::fromHex("#00fF00")->g, 1.0f);
    for (const char* bad : {"", "FF0000", "#FF000", "#FF00000", "#GG0000", "#FF0000FFF"})
        EXPECT_FALSE(Color::fromHex(bad).has_value()) << bad;

    EXPECT_EQ(Color::yellow.toHex(), "#FFEB04");
    // 0.2 * 255 = 51 is hex 33, and 0.5 * 255 = 127.5 rounds up to 128, hex 80.
    EXPECT_EQ(Color(0.2f, 1.5f, -1.0f, 0.5f).toHex(true), "#33FF0080"); // clamped per channel
    EXPECT_EQ(Color::fromHex(Color::gray.toHex(true))->toHex(true), "#808080FF");
}

TEST(Color, ArithmeticAndInterpolation) {
    EXPECT_EQ(Color::lerp(Color::black, Color::white, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::lerpUnclamped(Color::clear, Color(0.1f, 0.1f, 0.1f, 0.1f), 3.0f),
              Color(0.3f, 0.3f, 0.3f, 0.3f));
    // Both alphas are 1 and the sum is not clamped, hence an alpha of 2.
    EXPECT_EQ(Color::red + Color::blue, Color::magenta.withAlpha(2.0f));
    EXPECT_EQ(Color::white * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(Color::yellow * Color::red, Color::red);
    EXPECT_EQ(Color::fromVec4(Color::cyan.toVec4()), Color::cyan);
    EXPECT_EQ(Color32::fromColor(Color::yellow), (Color32{255, 235, 4, 255}));
    // NaN becomes 0, and the alpha left out counts as 1.
    EXPECT_EQ(Color32::fromColor(Color(std::nanf(""), 2.0f, 0.5f)), (Color32{0, 255, 128, 255}));
}
