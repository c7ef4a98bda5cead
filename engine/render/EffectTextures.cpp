#include "engine/render/EffectTextures.h"

#include "engine/core/Types.h"
#include "engine/render/TextureNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

using N = TextureNoise;
constexpr float kTau = 6.2831853f;



// Calls `shade(x, y)` with x, y in -1..1 from the centre (y up) for each pixel; the result is
// colour and coverage.
Image paint(int size, const std::function<Vec4(float, float)>& shade) {
    Image image(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const float x = (float(px) + 0.5f) / float(size) * 2.0f - 1.0f;
            const float y = 1.0f - (float(py) + 0.5f) / float(size) * 2.0f;
            const Vec4 c = glm::clamp(shade(x, y), Vec4(0.0f), Vec4(1.0f));
            std::uint8_t* p = image.pixel(px, py);
            for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(std::lround(c[i] * 255.0f));
        }
    return image;
}

Image particle() {
    return paint(128, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float a = std::pow(std::max(0.0f, 1.0f - r), 2.2f);
        return Vec4(1.0f, 1.0f, 1.0f, a);
    });
}

Image spark() {
    return paint(64, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        return Vec4(1.0f, 1.0f, 1.0f, N::smooth(0.6f, 0.0f, r));
    });
}

// A four-pointed star of light, the glint of something shiny catching the lantern.
Image glint() {
    return paint(128, [](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float arms = std::exp(-std::abs(x) * 40.0f) + std::exp(-std::abs(y) * 40.0f);
        const float core = std::pow(std::max(0.0f, 1.0f - r * 2.5f), 2.0f);
        return Vec4(1.0f, 1.0f, 1.0f, std::min(1.0f, (arms * 0.8f + core) * N::smooth(1.0f, 0.2f, r)));
    });
}

// A tongue of fire: narrow at the top, round at its root, its edge licked by noise; the root
// is the hottest (whitest) part.
Image flame(std::uint32_t s) {
    return paint(128, [s](float x, float y) {
        const float t = (y + 1.0f) * 0.5f; // 0 at the root, 1 at the tip
        const float lick = (N::fbm(x * 2.0f + 4.0f, t * 3.0f, 8, 3, s) - 0.5f) * 0.35f;
        const float width = 0.62f * std::pow(std::max(0.0f, 1.0f - t), 0.7f) * (0.75f + 0.25f * std::sin(t * 3.1f));
        const float d = std::abs(x + lick * t) / std::max(width, 1e-3f);
        const float body = N::smooth(1.0f, 0.55f, d) * N::smooth(0.0f, 0.12f, t);
        const float hot = N::smooth(0.7f, 0.0f, d) * N::smooth(0.7f, 0.1f, t);
        return Vec4(1.0f, 0.8f + 0.2f * hot, 0.55f + 0.45f * hot, body);
    });
}

Image smoke(std::uint32_t s) {
    return paint(128, [s](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float n = N::fbm((x + 1.0f) * 2.0f, (y + 1.0f) * 2.0f, 4, 4, s);
        const float a = N::smooth(0.95f, 0.2f, r + (n - 0.5f) * 0.6f) * (0.55f + 0.45f * n);
        return Vec4(1.0f, 1.0f, 1.0f, a);
    });
}

// Spiral arms winding out from a bright eye, for the swirling face of a portal.
Image swirl(std::uint32_t s) {
    return paint(256, [s](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        const float wind = angle * 3.0f + std::log(std::max(r, 0.02f)) * 7.0f;
        const float n = N::fbm((x + 1.0f) * 3.0f, (y + 1.0f) * 3.0f, 6, 4, s);
        const float arms = std::pow(0.5f + 0.5f * std::sin(wind + n * 2.5f), 3.0f);
        const float rim = N::smooth(1.0f, 0.82f, r);
        const float eye = N::smooth(0.22f, 0.0f, r);
        const float a = rim * std::clamp(arms * (0.35f + 0.65f * N::smooth(0.05f, 0.5f, r)) + eye, 0.0f, 1.0f);
        return Vec4(1.0f, 1.0f, 1.0f, a);
    });
}

// A ritual circle: two rings, a band of marks between them, a star of lines across the middle.
Image sigil(std::uint32_t s) {
    return paint(256, [s](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        auto line = [](float d, float w) { return N::smooth(w, w * 0.3f, std::abs(d)); };
        float ink = line(r - 0.93f, 0.025f) + line(r - 0.78f, 0.018f) + line(r - 0.3f, 0.015f);
        // Marks in the band: short strokes at irregular angles.
        const int count = 24;
        const float cell = (angle / kTau + 0.5f) * float(count);
        const int i = int(std::floor(cell));
        const float along = cell - float(i) - 0.5f;
        const float kind = float(N::hash(i, 1, s) & 255u) / 255.0f;
        if (r > 0.8f && r < 0.91f) {
            const float band = (r - 0.855f) / 0.05f;
            ink += line(along * (0.8f + kind), 0.12f) * N::smooth(1.0f, 0.6f, std::abs(band + (kind - 0.5f) * 0.6f));
            ink += line(band - (kind - 0.5f) * 1.4f, 0.12f) * N::smooth(0.45f, 0.2f, std::abs(along));
        }
        // A five-pointed star inside the inner ring.
        for (int k = 0; k < 5; ++k) {
            const float a0 = kTau * float(k) / 5.0f + 1.5708f, a1 = kTau * float(k + 2) / 5.0f + 1.5708f;
            const Vec2 p0(0.78f * std::cos(a0), 0.78f * std::sin(a0)), p1(0.78f * std::cos(a1), 0.78f * std::sin(a1));
            const Vec2 d = p1 - p0, q = Vec2(x, y) - p0;
            const float t = std::clamp(glm::dot(q, d) / glm::dot(d, d), 0.0f, 1.0f);
            ink += line(glm::length(q - d * t), 0.014f);
        }
        const float rough = 0.7f + 0.3f * N::fbm((x + 1.0f) * 8.0f, (y + 1.0f) * 8.0f, 16, 3, s + 7u);
        return Vec4(1.0f, 1.0f, 1.0f, std::min(1.0f, ink) * rough * N::smooth(1.0f, 0.96f, r));
    });
}

Image blood(std::uint32_t s) {
    return paint(256, [s](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        const float edge = 0.45f + 0.18f * N::fbm(angle / kTau * 8.0f + 8.0f, 0.5f, 8, 3, s);
        float a = N::smooth(edge + 0.03f, edge - 0.03f, r);
        // Droplets flung outwards.
        const N::Cells c = N::cells((x + 1.0f) * 4.0f, (y + 1.0f) * 4.0f, 8, s + 3u);
        const float size = 0.12f + 0.2f * float(c.id & 255u) / 255.0f;
        if (r > edge && r < 0.95f && (c.id >> 8) % 3 == 0) a = std::max(a, N::smooth(size, size * 0.6f, c.f1));
        const float dark = 0.75f + 0.25f * N::fbm((x + 1.0f) * 6.0f, (y + 1.0f) * 6.0f, 12, 3, s + 5u);
        return Vec4(dark, dark, dark, a);
    });
}

// The spreading pool's field (see GlDecalShaders): green is when the pool reaches a point, 0 at
// its source to 1 at its ragged widest, which fingers out unevenly; alpha its widest extent.
Image bloodPool(std::uint32_t s) {
    return paint(256, [s](float x, float y) {
        const float r = std::sqrt(x * x + y * y);
        const float angle = std::atan2(y, x);
        const float edge = 0.6f + 0.3f * N::fbm(angle / kTau * 6.0f + 6.0f, 0.5f, 6, 3, s);
        const float wobble = (N::fbm((x + 1.0f) * 3.0f, (y + 1.0f) * 3.0f, 6, 3, s + 1u) - 0.5f) * 0.25f;
        const float reach = std::clamp(r / edge + wobble * r, 0.0f, 1.0f);
        const float blotch = N::fbm((x + 1.0f) * 5.0f, (y + 1.0f) * 5.0f, 10, 3, s + 2u);
        return Vec4(blotch, reach, 0.0f, N::smooth(1.0f, 0.94f, reach));
    });
}

// Runs down a wall from a splash at the top (see GlDecalShaders): green is the share of its own
// run at which the blood gets to a point, so every run reaches its end at the same moment, the
// long ones faster; alpha the runs' full extent, a bulb at each end.
Image bloodRun(std::uint32_t s) {
    return paint(256, [s](float x, float y) {
        constexpr float kTop = 0.6f; // the splash's centre
        float cover = 0.0f, reach = 1.0f;
        // A ragged splash, wider than high, flung droplets round it.
        const float angle = std::atan2(y - kTop, x);
        const float rim = 0.19f + 0.09f * N::fbm(angle / kTau * 7.0f + 7.0f, 0.5f, 7, 3, s);
        const float r = std::sqrt(x * x * 0.55f + (y - kTop) * (y - kTop) * 2.4f);
        if (r < rim + 0.02f) {
            cover = N::smooth(rim + 0.02f, rim - 0.02f, r);
            reach = 0.05f * r / rim;
        }
        const N::Cells c = N::cells((x + 1.0f) * 5.0f, (y + 1.0f) * 5.0f, 10, s + 3u);
        if (y > 0.25f && r > rim && r < 0.42f && (c.id >> 8) % 3 == 0) {
            const float size = 0.08f + 0.14f * float(c.id & 255u) / 255.0f;
            const float drop = N::smooth(size, size * 0.6f, c.f1);
            if (drop > cover) {
                cover = drop;
                reach = 0.06f;
            }
        }
        for (int i = 0; i < 9; ++i) {
            const float u = float(N::hash(i, 3, s) & 1023u) / 1023.0f;
            const float v = float(N::hash(i, 5, s) & 1023u) / 1023.0f;
            const float cx = -0.4f + 0.8f * (float(i) + 0.15f + 0.7f * u) / 9.0f;
            // Runs leave the splash's lower edge, the middle ones lowest.
            const float start = kTop - 0.55f * std::sqrt(std::max(0.0f, 0.04f - cx * cx * 0.18f));
            const float end = start - 0.25f - (0.55f + 0.6f * float(i % 3 == 1)) * v;
            if (y > start + 0.02f || y < std::max(end, -0.97f) - 0.04f) continue;
            const float stop = std::max(end, -0.92f);
            const float t = std::clamp((start - y) / (start - stop), 0.0f, 1.0f); // 0 at the splash, 1 at the end
            const float wiggle = 0.012f * std::sin(y * 11.0f + float(i) * 2.3f) + 0.006f * std::sin(y * 27.0f + u * 6.0f);
            const float width = (0.007f + 0.02f * u * u) * (1.0f - 0.45f * t);
            const float bulb = N::smooth(0.05f, 0.0f, std::abs(y - stop));
            const float d = std::abs(x - cx - wiggle) - width * (1.0f + 1.1f * bulb);
            const float k = N::smooth(0.005f, -0.005f, d) * (y >= stop ? 1.0f : N::smooth(0.035f, 0.0f, stop - y));
            if (k > cover * 0.5f) reach = std::min(reach, 0.05f + 0.9f * t);
            cover = std::max(cover, k);
        }
        const float blotch = N::fbm((x + 1.0f) * 6.0f, (y + 1.0f) * 6.0f, 12, 3, s + 4u);
        return Vec4(blotch, reach, 0.0f, cover);
    });
}

} // namespace

const std::vector<std::string_view>& EffectTextures::names() {
    static const std::vector<std::string_view> list = {"particle", "flame", "smoke", "spark", "glint", "swirl", "sigil", "blood",
                                                          "blood-pool", "blood-run"};
    return list;
}

bool EffectTextures::known(std::string_view name) {
    const auto& n = names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

std::optional<Image> EffectTextures::generate(std::string_view name, std::uint32_t seed) {
    const std::uint32_t s = N::seedFor(name, seed);
    if (name == "particle") return particle();
    if (name == "spark") return spark();
    if (name == "glint") return glint();
    if (name == "flame") return flame(s);
    if (name == "smoke") return smoke(s);
    if (name == "swirl") return swirl(s);
    if (name == "sigil") return sigil(s);
    if (name == "blood") return blood(s);
    if (name == "blood-pool") return bloodPool(s);
    if (name == "blood-run") return bloodRun(s);
    return std::nullopt;
}

} // namespace engine
