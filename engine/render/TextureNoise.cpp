/*
 * Builds repeatable noise from an integer hash of lattice points. Coordinates are wrapped into the
 * period before hashing, so opposite edges see the same random values and the result tiles.
 * value() blends four lattice values, fbm() sums several layers of value(), and cells() uses the
 * same hash to scatter one point per grid cell.
 */
#include "engine/render/TextureNoise.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int wrap(int v, int period) {
    // The % operator keeps the sign of v, so -1 with period 8 gives -1 and is moved up to 7.
    const int m = v % period;
    return m < 0 ? m + period : m;
}

float fade(float t) {
    // Slope and curvature are zero at 0 and 1, so neighbouring lattice cells join without visible
    // creases.
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

float toUnit(std::uint32_t h) {
    // The upper 24 bits fit a float exactly, which keeps the result below 1.
    return float(h >> 8) / float(1u << 24);
}

} // namespace

std::uint32_t TextureNoise::seedFor(std::string_view name, std::uint32_t seed) {
    std::uint32_t h = 2166136261u;
    // FNV-1a over the bytes; the cast gives the same hash whether char is signed or not.
    for (char c : name) h = (h ^ std::uint8_t(c)) * 16777619u;
    return h ^ (seed * 0x9E3779B9u);
}

float TextureNoise::smooth(float a, float b, float x) {
    // With a above b both differences turn negative: smooth(1, 0, 0.25) has t = 0.75 and returns
    // about 0.84.
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

std::uint32_t TextureNoise::hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u;
    h ^= std::uint32_t(x) * 0x85EBCA6Bu;
    // Rotating between the two inputs, with a different multiplier for each, keeps (x, y) and (y,
    // x) from hashing alike.
    h = (h << 13) | (h >> 19);
    h ^= std::uint32_t(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

float TextureNoise::lattice(int x, int y, int periodX, int periodY, std::uint32_t seed) {
    // A period below 1 counts as 1, which avoids a modulo by zero.
    return toUnit(hash(wrap(x, std::max(1, periodX)), wrap(y, std::max(1, periodY)), seed));
}

float TextureNoise::value(float x, float y, int periodX, int periodY, std::uint32_t seed) {
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = fade(x - fx), ty = fade(y - fy);
    // With period 8, x = 7.5 blends columns 7 and 8, and column 8 wraps to 0.
    const float a = lattice(ix, iy, periodX, periodY, seed), b = lattice(ix + 1, iy, periodX, periodY, seed);
    const float c = lattice(ix, iy + 1, periodX, periodY, seed), d = lattice(ix + 1, iy + 1, periodX, periodY, seed);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

float TextureNoise::fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int o = 0; o < octaves; ++o) {
        // Each octave has its own seed, so the layers don't repeat one pattern at different sizes.
        sum += value(x, y, periodX, periodY, seed + std::uint32_t(o) * 7919u) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        // The periods double along with the coordinates, so every octave still tiles over the
        // original period.
        periodX *= 2;
        periodY *= 2;
        weight *= 0.5f;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875, and dividing by that restores the full
    // range. No octaves give 0.
    return total > 0.0f ? sum / total : 0.0f;
}

TextureNoise::Cells TextureNoise::cells(float x, float y, int period, std::uint32_t seed) {
    period = std::max(1, period);
    const int cx = int(std::floor(x)), cy = int(std::floor(y));
    Cells out;
    out.f1 = out.f2 = 1e9f;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int gx = cx + dx, gy = cy + dy;
            // The hash uses the wrapped cell but the point below uses the unwrapped one, so
            // distances across the seam are measured to the near copy.
            const std::uint32_t h = hash(wrap(gx, period), wrap(gy, period), seed);
            const float px = float(gx) + 0.15f + 0.7f * toUnit(h);
            // Scrambles the same hash again for a second coordinate. Both offsets stay within
            // 0.15..0.85 of the cell, so points keep clear of its borders.
            const float py = float(gy) + 0.15f + 0.7f * toUnit(h * 0x27D4EB2Fu + 1u);
            const float d = std::hypot(px - x, py - y);
            if (d < out.f1) {
                // The former nearest point becomes the second nearest, so f1 <= f2 holds
                // throughout.
                out.f2 = out.f1;
                out.f1 = d;
                out.id = h;
            } else if (d < out.f2) {
                out.f2 = d;
            }
        }
    return out;
}

} // namespace engine
