#include "engine/render/ImageGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kAngleEpsilon = 1e-5f;

// Up to the centre, two boundary points and four corners.
struct Polygon {
    std::array<Vec2, 8> points{};
    int count = 0;
    void add(Vec2 p) {
        if (count < int(points.size())) points[std::size_t(count++)] = p;
    }
};

// The point where a ray from `c` (inside or on the unit square) leaves the square.
Vec2 exitPoint(Vec2 c, float angle) {
    const Vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    if (d.x > kAngleEpsilon) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -kAngleEpsilon) t = std::min(t, (0.0f - c.x) / d.x);
    if (d.y > kAngleEpsilon) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -kAngleEpsilon) t = std::min(t, (0.0f - c.y) / d.y);
    Vec2 p = c + d * t;
    return Vec2(std::clamp(p.x, 0.0f, 1.0f), std::clamp(p.y, 0.0f, 1.0f));
}

// Normalised space: (0,0) top-left, (1,1) bottom-right, y down, so a growing angle turns
// clockwise on screen. Angle 0 points right, 90 down, 180 left, 270 up.
void radialSetup(FillMethod method, int origin, bool clockwise, Vec2& centre, float& start, float& sweep) {
    const float dir = clockwise ? 1.0f : -1.0f;
    switch (method) {
    case FillMethod::Radial90: {
        static constexpr Vec2 corners[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        static constexpr float bisectors[] = {315.0f, 45.0f, 135.0f, 225.0f}; // into the rectangle
        const int o = std::clamp(origin, 0, 3);
        centre = corners[o];
        start = bisectors[o] - 45.0f * dir;
        sweep = 90.0f * dir;
        break;
    }
    case FillMethod::Radial180: {
        static constexpr Vec2 edges[] = {{0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}};
        static constexpr float normals[] = {270.0f, 0.0f, 90.0f, 180.0f}; // into the rectangle
        const int o = std::clamp(origin, 0, 3);
        centre = edges[o];
        start = normals[o] - 90.0f * dir;
        sweep = 180.0f * dir;
        break;
    }
    default: {                                                           // Radial360
        static constexpr float starts[] = {90.0f, 0.0f, 270.0f, 180.0f}; // bottom, right, top, left
        centre = Vec2(0.5f);
        start = starts[std::clamp(origin, 0, 3)];
        sweep = 360.0f * dir;
        break;
    }
    }
}

// The fill's sector clipped to the unit square, as a fan around its centre.
Polygon radialPolygon(FillMethod method, int origin, bool clockwise, float amount) {
    Vec2 c;
    float startDeg = 0.0f, fullSweepDeg = 0.0f;
    radialSetup(method, origin, clockwise, c, startDeg, fullSweepDeg);
    const float start = startDeg * kDegToRad;
    const float sweep = fullSweepDeg * amount * kDegToRad;
    const float sweepAbs = std::fabs(sweep);
    const float sign = sweep >= 0.0f ? 1.0f : -1.0f;

    Polygon poly;
    poly.add(c);
    poly.add(exitPoint(c, start));

    // Corners strictly inside the swept angle, in sweep order.
    struct Corner {
        float along;
        Vec2 p;
    };
    std::array<Corner, 4> inside{};
    int n = 0;
    static constexpr Vec2 square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Vec2& q : square) {
        const Vec2 d = q - c;
        if (glm::length(d) < 1e-6f) continue; // the fan's own centre
        float along = (std::atan2(d.y, d.x) - start) * sign;
        along = std::fmod(along, 2.0f * kPi);
        if (along < 0.0f) along += 2.0f * kPi;
        if (along > kAngleEpsilon && along < sweepAbs - kAngleEpsilon) inside[std::size_t(n++)] = {along, q};
    }
    for (int i = 1; i < n; ++i) // at most four: insertion sort
        for (int j = i; j > 0 && inside[std::size_t(j)].along < inside[std::size_t(j - 1)].along; --j)
            std::swap(inside[std::size_t(j)], inside[std::size_t(j - 1)]);
    for (int i = 0; i < n; ++i)
        poly.add(inside[std::size_t(i)].p);

    poly.add(exitPoint(c, start + sweep));
    return poly;
}

} // namespace

int ImageGeometry::build(const ImageDraw& draw, const Vec4& color, std::vector<Vertex2D>& vertices,
                         std::vector<std::uint16_t>& indices) {
    const RectF& r = draw.rect;
    if (r.empty()) return 0;
    const float amount = std::isfinite(draw.fillAmount) ? std::clamp(draw.fillAmount, 0.0f, 1.0f) : 0.0f;
    const FillMethod method = draw.fill;
    if (method != FillMethod::None && amount <= 0.0f) return 0;

    // The shape in the rectangle's normalised space.
    Polygon poly;
    if (method == FillMethod::None || amount >= 1.0f) {
        poly.add({0, 0});
        poly.add({1, 0});
        poly.add({1, 1});
        poly.add({0, 1});
    } else if (method == FillMethod::Horizontal) {
        const float x0 = draw.fillOrigin == FillOrigin::Right ? 1.0f - amount : 0.0f;
        const float x1 = x0 + amount;
        poly.add({x0, 0});
        poly.add({x1, 0});
        poly.add({x1, 1});
        poly.add({x0, 1});
    } else if (method == FillMethod::Vertical) {
        const float y0 = draw.fillOrigin == FillOrigin::Top ? 0.0f : 1.0f - amount;
        const float y1 = y0 + amount;
        poly.add({0, y0});
        poly.add({1, y0});
        poly.add({1, y1});
        poly.add({0, y1});
    } else {
        poly = radialPolygon(method, draw.fillOrigin, draw.fillClockwise, amount);
    }

    const std::size_t base = vertices.size();
    const Vec2 pivot(r.x + draw.pivot.x * r.width, r.y + draw.pivot.y * r.height);
    const bool rotate = std::isfinite(draw.rotation) && draw.rotation != 0.0f;
    // Counter-clockwise on a y-down screen is a negative angle in these coordinates.
    const float angle = rotate ? -draw.rotation * kDegToRad : 0.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    for (int i = 0; i < poly.count; ++i) {
        const Vec2 n = poly.points[std::size_t(i)];
        Vec2 p(r.x + n.x * r.width, r.y + n.y * r.height);
        if (rotate) {
            const Vec2 d = p - pivot;
            p = pivot + Vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
        const Vec2 uv(draw.uv.x + n.x * draw.uv.width, draw.uv.y + n.y * draw.uv.height);
        vertices.push_back({p, uv, color});
    }

    // Quads and fans both triangulate as (first, i, i+1).
    const int triangles = poly.count - 2;
    for (int i = 1; i <= triangles; ++i) {
        indices.push_back(static_cast<std::uint16_t>(base));
        indices.push_back(static_cast<std::uint16_t>(base + std::size_t(i)));
        indices.push_back(static_cast<std::uint16_t>(base + std::size_t(i) + 1));
    }
    return triangles;
}

} // namespace engine
