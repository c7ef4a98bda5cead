/*
 * Provides a float colour for arithmetic and blending, and an 8-bit colour for pixels and hex
 * text. Color does not clamp its channels, so sums and unclamped blends may leave 0..1; the
 * conversion to Color32 is where values are clamped and rounded. Both hex functions go through
 * Color32, so text and pixels agree on rounding. They are defined below the two structs because
 * they need Color32 complete.
 */
#pragma once

// Colours as the designers write them: linear 0..1 floats (r, g, b, a), and 8-bit Color32
// for pixels. The named colours are the values the behaviours were tuned with.
#include "engine/core/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    // Only declared here, since Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white;
    static const Color black;
    static const Color clear;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    // t clamped to 0..1.
    static constexpr Color lerp(const Color& from, const Color& to, float t) {
        return lerpUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
    }
    // A t outside 0..1 extrapolates: from 0.2 to 0.6 at t = 1.5 gives 0.8.
    static constexpr Color lerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // The same colour with another opacity.
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Vec4 toVec4() const { return Vec4(r, g, b, a); }
    static constexpr Color fromVec4(const Vec4& v) { return {v.x, v.y, v.z, v.w}; }

    // "#RRGGBB" or "#RRGGBBAA" (hex digits in either case); nothing for any other text.
    static std::optional<Color> fromHex(std::string_view text);
    // "#RRGGBB", or "#RRGGBBAA" with alpha; channels clamped to 0..1 and rounded to 8 bits.
    std::string toHex(bool withAlpha = false) const;

    // The operators treat alpha like the other channels, so adding two opaque colours gives an
    // alpha of 2. Use withAlpha() to put the opacity back.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // Colours that went through arithmetic compare equal when within float noise of each other.
    constexpr bool operator==(const Color& o) const {
        float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
        // The squared distance is compared, so colours match when they are less than 1e-5 apart.
        // One 8-bit step is about 0.004, so neighbouring pixel values still differ. A NaN channel
        // makes the colours unequal, even to themselves.
        return dr * dr + dg * dg + db * db + da * da < 1e-10f;
    }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
// Not full green and zero blue: toHex() gives #FFEB04 for this one.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

// 8 bits per channel, as pixels and hex codes hold colours.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    static Color32 fromColor(const Color& c) {
        auto channel = [](float v) {
            // Written as a negated test because NaN fails every comparison; it ends here as 0 and
            // does not reach lround, whose result for NaN is unspecified.
            if (!(v > 0.0f)) return uint8_t{0}; // also NaN
            // Limiting to 1 before scaling keeps the result within a byte. Halves round up: 0.5
            // becomes 127.5 and then 128.
            return static_cast<uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
        };
        return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
    }
    // Bytes survive the trip to Color and back, but floats need not: 0.5 is stored as 128 and
    // returns as about 0.502.
    constexpr Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Exact comparison, unlike Color's tolerant one.
    constexpr bool operator==(const Color32&) const = default;
};

inline std::optional<Color> Color::fromHex(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 255, so six digits give an opaque colour.
    uint8_t channels[4] = {0, 0, 0, 255};
    // Takes one digit pair per pass: length 7 gives i = 0..2 and length 9 gives i = 0..3, so the
    // fixed array cannot overrun.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int high = nibble(text[1 + i * 2]);
        int low = nibble(text[2 + i * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: "EB" is 14 * 16 + 11 = 235.
        channels[i] = static_cast<uint8_t>(high * 16 + low);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]}.toColor();
}

inline std::string Color::toHex(bool withAlpha) const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    Color32 c = Color32::fromColor(*this);
    uint8_t channels[4] = {c.r, c.g, c.b, c.a};
    std::string s = "#";
    for (int i = 0; i < (withAlpha ? 4 : 3); ++i) {
        // The reverse of fromHex, high half first: 235 gives 14 and 11, written "EB".
        s += kDigits[channels[i] >> 4];
        s += kDigits[channels[i] & 15];
    }
    return s;
}

} // namespace engine
