#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Tileable noise for the procedural textures: every function repeats after `period` units in
// x and y, so a texture sampled over 0..period wraps without a seam. Values are 0..1.
// All results depend only on the arguments and the seed (no hidden state).
class TextureNoise {
public:
    TextureNoise() = delete;

    static std::uint32_t hash(int x, int y, std::uint32_t seed);
    // The seed a picture of this name paints with: the same name and seed, the same picture.
    static std::uint32_t seedFor(std::string_view name, std::uint32_t seed);
    // 0 below a, 1 above b, smooth between (a > b runs the other way).
    static float smooth(float a, float b, float x);
    // 0..1 for a lattice point (wrapped into the periods).
    static float lattice(int x, int y, int periodX, int periodY, std::uint32_t seed);
    // Smoothly interpolated lattice values. Stretched noise (grain, streaks) gives each axis its
    // own period.
    static float value(float x, float y, int periodX, int periodY, std::uint32_t seed);
    static float value(float x, float y, int period, std::uint32_t seed) { return value(x, y, period, period, seed); }
    // Octaves of value noise, each at twice the frequency and half the weight; normalised to 0..1.
    static float fbm(float x, float y, int periodX, int periodY, int octaves, std::uint32_t seed);
    static float fbm(float x, float y, int period, int octaves, std::uint32_t seed) {
        return fbm(x, y, period, period, octaves, seed);
    }

    struct Cells {
        float f1 = 0.0f;      // distance to the nearest cell point (cell units)
        float f2 = 0.0f;      // distance to the second nearest
        std::uint32_t id = 0; // the nearest cell's hash (stable per cell)
    };
    // Jittered-grid cells (stones, cracks) over a period x period grid.
    static Cells cells(float x, float y, int period, std::uint32_t seed);
};

} // namespace engine
