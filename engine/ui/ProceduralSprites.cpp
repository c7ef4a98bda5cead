/*
 * Draws the built-in sprites pixel by pixel into white images whose alpha holds the shape.
 * generate picks a recipe by name; the rounded and circular ones measure a signed distance at each
 * pixel centre, which coverage turns into alpha. isProcedural lists the same names without
 * drawing, so a name added to one must be added to the other.
 */
#include "engine/ui/ProceduralSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

// Coverage of a shape given its signed distance at a pixel centre (negative inside), with a
// one-pixel soft edge.
float coverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

Image shape(int width, int height, const std::function<float(float x, float y)>& alpha) {
    Image img(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = img.pixel(x, y);
            // White even where alpha is 0, so that texture filtering at an edge does not blend in
            // a dark colour.
            p[0] = p[1] = p[2] = 255;
            const float a = std::clamp(alpha(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
            p[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
        }
    }
    return img;
}

float roundedBoxDistance(float x, float y, float size, float radius) {
    // Distance to a square of side `size` with rounded corners.
    const float half = size * 0.5f;
    // How far the point lies past the straight part of the side: for size 64 and radius 18, x = 60
    // gives 28 - 14 = 14.
    const float qx = std::fabs(x - half) - (half - radius);
    const float qy = std::fabs(y - half) - (half - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    const float inside = std::min(std::max(qx, qy), 0.0f);
    // At (60, 32), qx is 14 and qy is -14, so the result is 14 + 0 - 18 = -4: four pixels inside
    // the edge at 64.
    return outside + inside - radius;
}

} // namespace

bool ProceduralSprites::isProcedural(std::string_view name) {
    return name.empty() || name == "white" || name == "rounded" || name == "outline" || name == "circle" || name == "ring" ||
           name == "gradient";
}

std::optional<ProceduralSprites::Generated> ProceduralSprites::generate(std::string_view name) {
    if (name.empty() || name == "white") return Generated{shape(4, 4, [](float, float) { return 1.0f; }), Vec4(0.0f)};
    if (name == "rounded") {
        const float size = float(kRoundedSize);
        Image img = shape(kRoundedSize, kRoundedSize, [size](float x, float y) {
            return coverage(roundedBoxDistance(x, y, size, kRoundedRadius));
        });
        // The border of 24 is wider than the radius of 18, so the whole curve stays within the
        // corner slices.
        return Generated{std::move(img), Vec4(float(kRoundedBorder))};
    }
    if (name == "outline") {
        const float size = float(kRoundedSize);
        Image img = shape(kRoundedSize, kRoundedSize, [size](float x, float y) {
            const float d = roundedBoxDistance(x, y, size, kRoundedRadius);
            // The second term cuts out the middle: at d = -2 both terms are 1, at d = -10 the
            // second is 0.
            return std::min(coverage(d), coverage(-kOutlineWidth - d));
        });
        return Generated{std::move(img), Vec4(float(kRoundedBorder))};
    }
    if (name == "circle") {
        return Generated{shape(128, 128, [](float x, float y) { return coverage(std::hypot(x - 64.0f, y - 64.0f) - 63.0f); }),
                         Vec4(0.0f)};
    }
    if (name == "ring") {
        return Generated{shape(128, 128,
                               [](float x, float y) {
                                   const float r = std::hypot(x - 64.0f, y - 64.0f);
                                   // A band from radius 51 to 63. Stopping one pixel short of 64
                                   // leaves room for the soft outer edge.
                                   return std::min(coverage(r - 63.0f), coverage(51.0f - r));
                               }),
                         Vec4(0.0f)};
    }
    if (name == "gradient") {
        constexpr int height = 256;
        return Generated{shape(8, height,
                               [](float, float y) {
                                   const float t = y / float(height); // 0 at the top row
                                   // Smoothstep: 0, 0.5 and 1 at t = 0, 0.5 and 1, levelling off
                                   // at both ends.
                                   return t * t * (3.0f - 2.0f * t);
                               }),
                         Vec4(0.0f)};
    }
    return std::nullopt;
}

} // namespace engine
