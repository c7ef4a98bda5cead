/*
 * Paints surface textures from noise and simple geometry. generate() derives a noise seed from the
 * name and the caller's seed and picks the painter for that name; the painter hands paint() a
 * function that returns the colour at one point, and paint() runs it over the whole image.
 * Painters start from a base colour, then multiply or mix in layers such as grain, wear and seams,
 * adding different offsets to the seed so that the layers do not repeat each other. A new texture
 * needs an entry in names() as well as a branch in generate(), because known() looks only at the
 * list.
 */
#include "engine/render/ProceduralTextures.h"

#include "engine/core/Types.h"
#include "engine/render/TextureNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {
namespace {

using N = TextureNoise;
constexpr float kTau = 6.2831853f;

// Maps a hash to 0..1, with 1 itself excluded, by keeping the top 24 bits, which a float holds
// exactly: 0x80000000 gives 0.5.
float unit(std::uint32_t h) {
    return float(h >> 8) / float(1u << 24);
}


Vec3 mix(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * t;
}


// Calls `shade(u, v)` for each pixel centre (u, v in 0..1, v = 0 at the top row).
Image paint(int size, const std::function<Vec3(float, float)>& shade) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Painters may overshoot 1 through their brightness factors, and without the clamp the
            // byte would wrap: 1.2 gives 306, stored as 50.
            const Vec3 c = glm::clamp(shade((float(x) + 0.5f) / float(size), (float(y) + 0.5f) / float(size)),
                                      Vec3(0.0f), Vec3(1.0f));
            std::uint8_t* p = image.pixel(x, y);
            p[0] = std::uint8_t(std::lround(c.r * 255.0f));
            p[1] = std::uint8_t(std::lround(c.g * 255.0f));
            p[2] = std::uint8_t(std::lround(c.b * 255.0f));
            p[3] = 255;
        }
    return image;
}

// Grain along u: ring lines bent by noise, for planks and furniture.
float grain(float u, float v, float rings, std::uint32_t s) {
    // The bend is added in units of rings, so a bend of 1 shifts the lines by one whole ring.
    const float bend = N::fbm(u * 2.0f, v * 4.0f, 2, 4, 3, s) * 2.5f;
    const float line = 0.5f + 0.5f * std::sin((v * rings + bend) * kTau);
    const float streak = N::fbm(u * 2.0f, v * 96.0f, 2, 96, 3, s + 11u);
    // The fourth power thins the rings: a mid value of 0.5 drops to about 0.06, leaving only the
    // crests visible.
    return std::clamp(std::pow(line, 4.0f) * 0.45f + streak * 0.6f, 0.0f, 1.0f);
}

// Slow blotches of dirt and wear, shared by most surfaces.
float wear(float u, float v, std::uint32_t s) {
    return N::fbm(u * 4.0f, v * 4.0f, 4, 4, s + 101u);
}

Image woodPlanks(std::uint32_t s) {
    constexpr int kBoards = 8;
    const Vec3 light(0.56f, 0.39f, 0.23f), dark(0.30f, 0.19f, 0.10f);
    return paint(512, [&](float u, float v) {
        // The whole part is the board and the rest the position across it: v = 0.3 gives 2.4, so
        // board 2 at 0.4.
        const float row = v * float(kBoards);
        const int board = int(row);
        const float across = row - float(board);
        // Each board is two planks; the joints sit at a different place on every board.
        const float joint = unit(N::hash(board, 0, s));
        float along = u - joint;
        // Wraps the distance from the joint into 0..1: u = 0.1 with a joint at 0.7 gives -0.6,
        // which becomes 0.4. A plank can therefore run over the image's side edge.
        along -= std::floor(along);
        const int plank = board * 2 + (along < 0.5f ? 0 : 1);
        const float plankTone = 0.78f + 0.4f * unit(N::hash(plank, 7, s));
        // Every plank gets its own shift and seed, so the grain breaks at the joints. Forty rings
        // over the image make five per board.
        const float g = grain(u + unit(N::hash(plank, 3, s)), v, float(kBoards) * 5.0f, s + std::uint32_t(plank));
        Vec3 c = mix(dark, light, 0.45f + 0.55f * (1.0f - g)) * plankTone;
        c *= 0.85f + 0.3f * wear(u, v, s);
        c *= 0.92f + 0.16f * N::value(u * 512.0f, v * 512.0f, 512, s + 5u); // fine fibre
        // Dark seams between boards and at the plank ends.
        const float seam = std::min(across, 1.0f - across) * 64.0f;
        // Both distances are in pixels, so the seams come out equally wide: a board is 512 / 8 =
        // 64 pixels high, while the length spans all 512. The ends of the planks lie at 0 and 0.5.
        const float endSeam = std::min(std::abs(along - 0.5f), std::min(along, 1.0f - along)) * 512.0f;
        const float gap = std::min(seam, endSeam);
        // Where smooth() gives 0, 35 percent of the colour is left; where it gives 1, the wood is
        // untouched.
        c *= 0.35f + 0.65f * N::smooth(0.6f, 2.2f, gap);
        return c;
    });
}

Image woodDark(std::uint32_t s) {
    const Vec3 light(0.30f, 0.18f, 0.10f), dark(0.14f, 0.08f, 0.045f);
    return paint(256, [&](float u, float v) {
        const float g = grain(u, v, 16.0f, s);
        // Strong grain means dark wood: g = 1 leaves a blend of 0.35 and g = 0 the full light
        // tone.
        Vec3 c = mix(dark, light, 0.35f + 0.65f * (1.0f - g));
        c *= 0.85f + 0.3f * wear(u, v, s);
        c *= 0.94f + 0.12f * N::value(u * 256.0f, v * 256.0f, 256, s + 5u);
        return c;
    });
}

Vec3 aged(Vec3 c, float u, float v, std::uint32_t s) {
    // Damp stains and streaks running down from the ceiling.
    const float stain = N::smooth(0.55f, 0.8f, N::fbm(u * 3.0f, v * 3.0f, 3, 4, s + 201u));
    // The high factor on u and the low one on v make the streaks narrow and long, running down the
    // image.
    const float streak = N::fbm(u * 24.0f, v * 2.0f, 24, 2, 2, s + 202u);
    c *= 1.0f - 0.25f * stain;
    // Blue loses most, which yellows the stain: at full strength it falls to 1 - 0.6 * 0.3 = 0.82
    // of its value, on top of the darkening above.
    c = mix(c, c * Vec3(1.05f, 0.95f, 0.7f), stain * 0.6f);
    c *= 0.9f + 0.15f * streak;
    c *= 0.94f + 0.1f * N::value(u * 256.0f, v * 256.0f, 256, s + 203u);
    return c;
}

Image wallpaper(std::uint32_t s) {
    constexpr int kMotifs = 4;
    const Vec3 ground(0.30f, 0.33f, 0.26f), motif(0.46f, 0.46f, 0.34f), edge(0.22f, 0.24f, 0.19f);
    return paint(512, [&](float u, float v) {
        // A diamond lattice of damask-like flowers: every other row shifted by half a motif.
        const float gx = u * float(kMotifs), gy = v * float(kMotifs) * 2.0f;
        const int row = int(std::floor(gy));
        // Shifted rows still meet at the side edges, since u = 0 and u = 1 give 0.5 and 4.5, which
        // have the same fraction. The eight rows are an even number, so the alternation also
        // carries on from bottom to top.
        const float cx = gx + (row % 2 ? 0.5f : 0.0f);
        // Cell units: a motif is 2 wide, a row 1 tall, both at the same pixel scale.
        const float lx = (cx - std::floor(cx)) * 2.0f - 1.0f;
        // Puts the origin in the middle of the cell, as the polar coordinates below need.
        const float ly = (gy - float(row)) - 0.5f;
        const float r = std::hypot(lx, ly * 1.15f);
        const float a = std::atan2(ly, lx);
        // The flower's radius by angle: cos(4a) makes four petals, with 0.46 at the tip (a = 0)
        // and 0.22 in the notch at 45 degrees.
        const float petals = 0.30f + 0.12f * std::cos(4.0f * a) + 0.04f * std::cos(8.0f * a);
        const float flower = 1.0f - N::smooth(petals - 0.03f, petals + 0.02f, r);
        const float ringLine = 1.0f - N::smooth(0.012f, 0.03f, std::abs(r - 0.44f));
        const float dot = 1.0f - N::smooth(0.04f, 0.07f, r);
        // Taking the larger of the two keeps the colour from being pushed past the motif tone
        // where ring and petals overlap.
        Vec3 c = mix(ground, motif, std::max(flower * 0.85f, ringLine * 0.6f));
        c = mix(c, edge, dot);
        return aged(c, u, v, s);
    });
}

Image wallpaperStripes(std::uint32_t s) {
    constexpr int kStripes = 8;
    const Vec3 wide(0.40f, 0.17f, 0.17f), narrow(0.31f, 0.12f, 0.12f), pin(0.58f, 0.47f, 0.29f);
    return paint(512, [&](float u, float v) {
        const float x = u * float(kStripes);
        const float f = x - std::floor(x);
        Vec3 c = f < 0.62f ? wide : narrow;
        // Distance in pixels to the nearest pin line, at 0.62 or at either end of the stripe. A
        // stripe is 64 pixels wide, so f = 0.60 lies 1.28 pixels away.
        const float pinDist = std::min(std::abs(f - 0.62f), std::min(f, 1.0f - f)) * 512.0f / float(kStripes);
        c = mix(c, pin, 1.0f - N::smooth(0.8f, 1.8f, pinDist));
        c *= 0.96f + 0.08f * N::value(u * 128.0f, v * 4.0f, 128, 4, s + 9u); // printed unevenly
        return aged(c, u, v, s);
    });
}

Image plaster(std::uint32_t s) {
    const Vec3 base(0.74f, 0.71f, 0.65f);
    return paint(256, [&](float u, float v) {
        Vec3 c = base * (0.88f + 0.2f * N::fbm(u * 4.0f, v * 4.0f, 4, 5, s));
        c *= 0.95f + 0.08f * N::value(u * 256.0f, v * 256.0f, 256, s + 3u);
        // Hairline cracks along some cell borders.
        const auto cell = N::cells(u * 5.0f, v * 5.0f, 5, s + 17u);
        const float crackMask = N::smooth(0.55f, 0.7f, N::fbm(u * 3.0f, v * 3.0f, 3, 3, s + 19u));
        // The difference of the two cell distances falls to 0 on a border, which draws the crack;
        // the mask confines cracks to patches so that the cell pattern does not show as a full
        // net.
        const float crack = (1.0f - N::smooth(0.0f, 0.025f, cell.f2 - cell.f1)) * crackMask;
        c *= 1.0f - 0.18f * crack;
        const float stain = N::smooth(0.6f, 0.85f, N::fbm(u * 2.0f, v * 2.0f, 2, 4, s + 23u));
        return mix(c, c * Vec3(0.85f, 0.8f, 0.65f), stain);
    });
}

Image tiles(std::uint32_t s) {
    constexpr int kTiles = 4;
    const Vec3 tile(0.80f, 0.79f, 0.74f), grout(0.42f, 0.41f, 0.38f);
    return paint(256, [&](float u, float v) {
        const float x = u * float(kTiles), y = v * float(kTiles);
        const int tx = int(x), ty = int(y);
        const float fx = x - float(tx), fy = y - float(ty);
        // Pixels to the nearest tile edge: a tile is 64 pixels wide, so fx = 0.05 is 3.2 pixels
        // in.
        const float edge = std::min(std::min(fx, 1.0f - fx), std::min(fy, 1.0f - fy)) * 256.0f / float(kTiles);
        Vec3 c = tile * (0.9f + 0.14f * unit(N::hash(tx, ty, s)));
        c *= 0.96f + 0.06f * N::fbm(u * 8.0f, v * 8.0f, 8, 3, s + 2u);
        c *= 0.82f + 0.18f * N::smooth(1.5f, 5.0f, edge); // bevelled edges
        // The grout goes on after the bevel so that the bevel does not shade it. Each tile gives
        // up its own rim, so a joint is two rims wide.
        c = mix(grout * (0.85f + 0.3f * wear(u, v, s)), c, N::smooth(1.2f, 2.0f, edge));
        return c * (0.9f + 0.12f * wear(u, v, s + 1u));
    });
}

Image fabric(std::uint32_t s) {
    constexpr float kThreads = 64.0f;
    const Vec3 warp(0.50f, 0.44f, 0.36f), weft(0.43f, 0.37f, 0.30f);
    return paint(256, [&](float u, float v) {
        const float x = u * kThreads, y = v * kThreads;
        const int ix = int(x), iy = int(y);
        // A chequerboard decides which thread lies on top, which gives a plain weave.
        const bool over = ((ix + iy) & 1) == 0;
        const float t = over ? (y - float(iy)) : (x - float(ix));
        // Half a sine wave across the thread: 0 at its edges and 1 in the middle, so brightness
        // runs from 0.7 to 1.05.
        const float bulge = std::sin(t * 3.14159f);
        Vec3 c = (over ? warp : weft) * (0.7f + 0.35f * bulge);
        c *= 0.9f + 0.2f * N::fbm(u * 16.0f, v * 16.0f, 16, 3, s);
        return c * (0.9f + 0.15f * wear(u, v, s));
    });
}

Image carpet(std::uint32_t s) {
    const Vec3 field(0.36f, 0.10f, 0.09f), pattern(0.50f, 0.34f, 0.16f), dark(0.16f, 0.05f, 0.05f);
    return paint(256, [&](float u, float v) {
        // A worn diamond pattern under a fuzz of fibres.
        const float dx = std::abs((u * 4.0f - std::floor(u * 4.0f)) - 0.5f);
        const float dy = std::abs((v * 4.0f - std::floor(v * 4.0f)) - 0.5f);
        // The sum of the two offsets is constant along a diamond: 0 in the middle of a cell, 0.5
        // at the middle of a side and 1 in the corners.
        const float d = dx + dy;
        const float band = 1.0f - N::smooth(0.02f, 0.05f, std::abs(d - 0.32f));
        const float centre = 1.0f - N::smooth(0.08f, 0.12f, d);
        Vec3 c = mix(field, pattern, std::max(band, centre) * 0.8f);
        // A thin dark diamond outside the band, mixed in at no more than half strength.
        c = mix(c, dark, (1.0f - N::smooth(0.02f, 0.05f, std::abs(d - 0.45f))) * 0.5f);
        c *= 0.75f + 0.45f * N::value(u * 256.0f, v * 256.0f, 256, s + 1u);
        c *= 0.8f + 0.3f * N::fbm(u * 6.0f, v * 6.0f, 6, 4, s + 2u);
        return c;
    });
}

Image stone(std::uint32_t s) {
    const Vec3 rock(0.47f, 0.46f, 0.43f), mortar(0.22f, 0.21f, 0.19f);
    return paint(512, [&](float u, float v) {
        const auto cell = N::cells(u * 6.0f, v * 6.0f, 6, s);
        // The tone hangs on the cell's id, so a whole stone shares one brightness between 0.8 and
        // 1.15.
        const float tone = 0.8f + 0.35f * unit(cell.id);
        Vec3 c = rock * tone * (0.8f + 0.35f * N::fbm(u * 12.0f, v * 12.0f, 12, 4, s + 1u));
        c *= 0.9f + 0.15f * N::value(u * 512.0f, v * 512.0f, 512, s + 2u);
        const float gap = cell.f2 - cell.f1;
        c *= 0.75f + 0.25f * N::smooth(0.04f, 0.2f, gap); // rounded edges
        // The mortar replaces the stone where the gap is smallest, inside the zone already
        // darkened by the rounding above.
        return mix(mortar * (0.8f + 0.4f * wear(u, v, s)), c, N::smooth(0.03f, 0.06f, gap));
    });
}

Image brick(std::uint32_t s) {
    constexpr int kColumns = 4, kRows = 8;
    const Vec3 clay(0.52f, 0.23f, 0.15f), mortar(0.56f, 0.53f, 0.48f);
    return paint(512, [&](float u, float v) {
        const float y = v * float(kRows);
        const int row = int(y);
        // Odd rows move by half a brick to give a running bond.
        const float x = u * float(kColumns) + (row % 2 ? 0.5f : 0.0f);
        const int col = int(std::floor(x));
        const float fx = x - float(col), fy = y - float(row);
        const float edgeX = std::min(fx, 1.0f - fx) * 512.0f / float(kColumns);
        // Measured in pixels because a brick is 128 wide and 64 high; with plain fractions the
        // upright joints would be twice as wide as the level ones.
        const float edgeY = std::min(fy, 1.0f - fy) * 512.0f / float(kRows);
        const float edge = std::min(edgeX, edgeY);
        // In odd rows the last brick is cut by the right edge: u = 0.9 gives column 4, which wraps
        // to 0, the brick at the left edge. Without this the two halves would differ in tone.
        const int wrappedCol = ((col % kColumns) + kColumns) % kColumns;
        const float tone = 0.75f + 0.4f * unit(N::hash(wrappedCol, row, s));
        Vec3 c = clay * tone * (0.85f + 0.25f * N::fbm(u * 16.0f, v * 16.0f, 16, 3, s + 1u));
        c *= 0.85f + 0.15f * N::smooth(1.0f, 6.0f, edge);
        c = mix(mortar * (0.85f + 0.25f * N::value(u * 256.0f, v * 256.0f, 256, s + 2u)), c, N::smooth(2.5f, 4.0f, edge));
        return c * (0.85f + 0.25f * wear(u, v, s));
    });
}

Image metal(std::uint32_t s) {
    const Vec3 steel(0.56f, 0.56f, 0.57f), rust(0.36f, 0.20f, 0.11f);
    return paint(256, [&](float u, float v) {
        // The noise changes far faster along v than along u, which draws it out into brush lines
        // running sideways.
        const float brushed = N::fbm(u * 2.0f, v * 128.0f, 2, 128, 3, s);
        Vec3 c = steel * (0.8f + 0.35f * brushed);
        const float spots = N::smooth(0.66f, 0.85f, N::fbm(u * 5.0f, v * 5.0f, 5, 5, s + 1u));
        // Rust covers at most 45 percent, so the brushing still shows through.
        return mix(c, rust, spots * 0.45f);
    });
}

Image paper(std::uint32_t s) {
    const Vec3 cream(0.88f, 0.84f, 0.72f);
    return paint(256, [&](float u, float v) {
        Vec3 c = cream * (0.95f + 0.08f * N::fbm(u * 32.0f, v * 32.0f, 32, 3, s));
        const float fibre = N::value(u * 256.0f, v * 16.0f, 256, 16, s + 1u);
        c *= 0.97f + 0.05f * fibre;
        const float foxing = N::smooth(0.64f, 0.85f, N::fbm(u * 4.0f, v * 4.0f, 4, 4, s + 2u));
        // Tinting by multiplication keeps the grain and fibres visible inside the spots; blue
        // drops most, so they look brown.
        return mix(c, c * Vec3(0.92f, 0.84f, 0.68f), foxing * 0.7f);
    });
}

} // namespace

const std::vector<std::string_view>& ProceduralTextures::names() {
    // The views point at string literals, so they stay valid for the whole run.
    static const std::vector<std::string_view> list = {"wood-planks", "wood-dark", "wallpaper", "wallpaper-stripes",
                                                       "plaster",     "tiles",     "fabric",    "carpet",
                                                       "stone",       "brick",     "metal",     "paper",
                                                       "white"};
    return list;
}

bool ProceduralTextures::known(std::string_view name) {
    const auto& n = names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

std::optional<Image> ProceduralTextures::generate(std::string_view name, std::uint32_t seed) {
    const std::uint32_t s = N::seedFor(name, seed);
    if (name == "wood-planks") return woodPlanks(s);
    if (name == "wood-dark") return woodDark(s);
    if (name == "wallpaper") return wallpaper(s);
    if (name == "wallpaper-stripes") return wallpaperStripes(s);
    if (name == "plaster") return plaster(s);
    if (name == "tiles") return tiles(s);
    if (name == "fabric") return fabric(s);
    if (name == "carpet") return carpet(s);
    if (name == "stone") return stone(s);
    if (name == "brick") return brick(s);
    if (name == "metal") return metal(s);
    if (name == "paper") return paper(s);
    if (name == "white") {
        Image white(4, 4);
        // Fills all four channels, so the image is opaque as well as white; the seed has no effect
        // here.
        std::fill(white.rgba.begin(), white.rgba.end(), std::uint8_t(255));
        return white;
    }
    return std::nullopt;
}

} // namespace engine
