#pragma once

#include "engine/core/Color.h"
#include "engine/core/Types.h"

#include <cmath>

namespace engine {

// Colours are picked on screen (sRGB); light adds up in linear space. The exact sRGB curves.
inline float srgbToLinear(float c) {
    if (!(c > 0.0f)) return 0.0f;
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

inline float linearToSrgb(float c) {
    if (!(c > 0.0f)) return 0.0f;
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

inline Vec3 srgbToLinear(const Color& c) { return Vec3(srgbToLinear(c.r), srgbToLinear(c.g), srgbToLinear(c.b)); }

} // namespace engine
