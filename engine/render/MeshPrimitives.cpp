/*
 * Builds the vertex and index data of a fixed set of named shapes and keeps finished copies for
 * sharing. A request enters through shared(), which looks in a process-wide cache and falls back
 * to create(); create() picks a shape function by name, and that function feeds positions, normals
 * and UVs to a Builder writing straight into the new mesh. The normals a shape supplies also
 * decide its triangle winding, so they must point outwards. Step counts are clamped the same way
 * for the cache key and for the geometry, which keeps the two in agreement.
 */
#include "engine/render/MeshPrimitives.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace engine {
namespace {

// A multiple of four puts ring vertices exactly on the X and Z axes (segment 6 of 24 is a quarter
// turn), so round shapes reach their full width there.
constexpr int kRoundSegments = 24;
// Must stay even: roundBody halves it to find the equator, ring 8 of 16, where the polar angle is
// a quarter turn.
constexpr int kSphereRings = 16;

// Builds a mesh face by face; every triangle is wound from its vertices' normals, so the
// shapes below only have to say where things are.
class Builder {
public:
    // Keeps only a reference, so the mesh must outlive the builder.
    explicit Builder(Mesh& mesh) : m_(mesh) {}

    // Appends to the three arrays together so that one index addresses the same vertex in each of
    // them.
    std::uint32_t vertex(const Vec3& p, const Vec3& n, const Vec2& uv) {
        m_.positions.push_back(p);
        m_.normals.push_back(n);
        m_.uvs.push_back(uv);
        return static_cast<std::uint32_t>(m_.positions.size() - 1);
    }

    // Only the sign of the dot product matters, so the summed normals need no normalising. For the
    // plane, the first corners (-0.5, 0, -0.5), (0.5, 0, -0.5), (0.5, 0, 0.5) give a cross product
    // of (0, -1, 0) against normals of +Y; the result is negative, so b and c swap and the
    // triangle faces up.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vec3 face = glm::cross(m_.positions[b] - m_.positions[a], m_.positions[c] - m_.positions[a]);
        const Vec3 n = m_.normals[a] + m_.normals[b] + m_.normals[c];
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        m_.indices.insert(m_.indices.end(), {a, b, c});
    }

    // The corners must run around the outline in either direction, because the split is along a-c;
    // a crossed order would give overlapping triangles.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A flat rectangle: centre, half-size along u and v, normal; uv from the axes.
    void face(const Vec3& center, const Vec3& u, const Vec3& v, float halfU, float halfV, const Vec3& n,
              const Vec2& uvMin = Vec2(0.0f), const Vec2& uvMax = Vec2(1.0f)) {
        const std::uint32_t a = vertex(center - u * halfU - v * halfV, n, {uvMin.x, uvMin.y});
        const std::uint32_t b = vertex(center + u * halfU - v * halfV, n, {uvMax.x, uvMin.y});
        const std::uint32_t c = vertex(center + u * halfU + v * halfV, n, {uvMax.x, uvMax.y});
        const std::uint32_t d = vertex(center - u * halfU + v * halfV, n, {uvMin.x, uvMax.y});
        quad(a, b, c, d);
    }

    // A flat polygon given by its corners (convex, in order); uv from the primitive axes.
    void flat(std::initializer_list<Vec3> corners, const Vec3& n) {
        Vec3 u, v;
        MeshPrimitives::faceAxes(n, u, v);
        std::vector<std::uint32_t> ids;
        // The 0.5 shift maps unit-box coordinates -0.5..0.5 to 0..1. A face covering part of the
        // box gets the matching part of the texture: with four stairs, the first riser spans v 0
        // to 0.25 and the next continues from there.
        for (const Vec3& p : corners) ids.push_back(vertex(p, n, {glm::dot(p, u) + 0.5f, glm::dot(p, v) + 0.5f}));
        // A fan from the first corner, which is why the polygon has to be convex; n corners give n
        // - 2 triangles.
        for (std::size_t i = 1; i + 1 < ids.size(); ++i) triangle(ids[0], ids[i], ids[i + 1]);
    }

private:
    Mesh& m_;
};

// Segment 0 lies on +Z and segment 6 on +X. Segment 24 returns to the start, which callers use to
// close a ring with a second set of vertices.
Vec3 ringPoint(int segment, float radius, float y) {
    const float a = 2.0f * mathf::PI * float(segment) / float(kRoundSegments);
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

void box(Builder& b) {
    const Vec3 normals[] = {{0, 0, -1}, {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (const Vec3& n : normals) {
        Vec3 u, v;
        MeshPrimitives::faceAxes(n, u, v);
        b.face(n * 0.5f, u, v, 0.5f, 0.5f, n);
    }
}

// The rim gets its own vertices rather than reusing the side's, since the flat normal here differs
// from the side's and the edge must shade sharply. The radius must not be zero, as the UVs divide
// by it.
void cap(Builder& b, float y, float radius, const Vec3& n) {
    const std::uint32_t centre = b.vertex({0, y, 0}, n, {0.5f, 0.5f});
    std::uint32_t previous = 0;
    for (int s = 0; s <= kRoundSegments; ++s) {
        const Vec3 p = ringPoint(s, radius, y);
        const std::uint32_t id = b.vertex(p, n, {p.x / (2.0f * radius) + 0.5f, p.z / (2.0f * radius) + 0.5f});
        if (s > 0) b.triangle(centre, previous, id);
        previous = id;
    }
}

void cylinder(Builder& b) {
    std::uint32_t prevLow = 0, prevHigh = 0;
    // Runs to 24 inclusive: the last column repeats the first position with u = 1 instead of 0.
    // Sharing one column would squeeze the whole texture backwards into the last segment.
    for (int s = 0; s <= kRoundSegments; ++s) {
        const Vec3 low = ringPoint(s, 0.5f, -0.5f), high = ringPoint(s, 0.5f, 0.5f);
        const Vec3 n = glm::normalize(Vec3(low.x, 0.0f, low.z));
        const float u = float(s) / float(kRoundSegments);
        const std::uint32_t l = b.vertex(low, n, {u, 0.0f});
        const std::uint32_t h = b.vertex(high, n, {u, 1.0f});
        if (s > 0) b.quad(prevLow, l, h, prevHigh);
        prevLow = l;
        prevHigh = h;
    }
    cap(b, 0.5f, 0.5f, {0, 1, 0});
    cap(b, -0.5f, 0.5f, {0, -1, 0});
}

// A latitude-longitude sphere of radius 0.5 whose upper half is lifted by `stretch` and lower
// half lowered by it (stretch 0: a sphere; 0.5: a capsule 2 tall).
void roundBody(Builder& b, float stretch) {
    const int half = kSphereRings / 2;
    const float height = 1.0f + 2.0f * stretch;
    std::vector<std::uint32_t> previous;
    float previousRadius = 0.0f;
    // Rings from the bottom pole to the top; the equator appears twice when stretched.
    std::vector<std::pair<float, float>> rings; // (polar angle from the bottom, y offset)
    // The sphere gets 9 + 8 = 17 rings, the capsule 9 + 9 = 18; the capsule's two equator rings,
    // one at each offset, are joined by the ordinary band code into its straight middle.
    for (int r = 0; r <= half; ++r) rings.push_back({mathf::PI * float(r) / float(kSphereRings), -stretch});
    for (int r = stretch > 0.0f ? half : half + 1; r <= kSphereRings; ++r)
        rings.push_back({mathf::PI * float(r) / float(kSphereRings), stretch});
    for (const auto& [theta, offset] : rings) {
        std::vector<std::uint32_t> ring;
        const float y = -std::cos(theta) * 0.5f;
        const float radius = std::sin(theta) * 0.5f;
        for (int s = 0; s <= kRoundSegments; ++s) {
            const Vec3 onSphere = ringPoint(s, radius, y);
            const Vec3 p = onSphere + Vec3(0, offset, 0);
            // Taken before the offset is added, so a capsule's halves keep sphere normals and its
            // middle gets horizontal ones. Doubling brings the 0.5 radius to unit length.
            Vec3 n = onSphere * 2.0f;
            if (glm::length(n) < 1e-4f) n = Vec3(0, y < 0 ? -1.0f : 1.0f, 0);
            ring.push_back(b.vertex(p, glm::normalize(n),
                                    {float(s) / float(kRoundSegments), (p.y + height * 0.5f) / height}));
        }
        if (!previous.empty())
            for (int s = 0; s < kRoundSegments; ++s) {
                const std::uint32_t p0 = previous[std::size_t(s)], p1 = previous[std::size_t(s + 1)];
                const std::uint32_t r0 = ring[std::size_t(s)], r1 = ring[std::size_t(s + 1)];
                // At the poles one half of each quad has no area: leave it out.
                if (previousRadius > 1e-5f) b.triangle(p0, p1, r1);
                if (radius > 1e-5f) b.triangle(p0, r1, r0);
            }
        previousRadius = radius;
        previous = std::move(ring);
    }
}

void cone(Builder& b) {
    for (int s = 0; s < kRoundSegments; ++s) {
        const Vec3 p0 = ringPoint(s, 0.5f, -0.5f), p1 = ringPoint(s + 1, 0.5f, -0.5f);
        // The sum points to the middle of the segment and is almost 2 long, so the quarter of it
        // passed below is close to a rim point at radius 0.5.
        const Vec3 mid = ringPoint(s, 1.0f, 0.0f) + ringPoint(s + 1, 1.0f, 0.0f);
        auto slopeNormal = [](const Vec3& rim) {
            // The side goes 0.5 inwards while rising 1, so a normal with 1 outwards and 0.5
            // upwards is perpendicular to it: -0.5 + 0.5 = 0.
            return glm::normalize(Vec3(rim.x, 0.0f, rim.z) * 2.0f + Vec3(0, 0.5f, 0));
        };
        const float u0 = float(s) / float(kRoundSegments), u1 = float(s + 1) / float(kRoundSegments);
        const std::uint32_t a = b.vertex(p0, slopeNormal(p0), {u0, 0.0f});
        const std::uint32_t c = b.vertex(p1, slopeNormal(p1), {u1, 0.0f});
        // Each segment has its own tip vertex, because a single shared one could hold only one
        // normal and one u for the whole cone.
        const std::uint32_t apex = b.vertex({0, 0.5f, 0}, slopeNormal(mid * 0.25f), {(u0 + u1) * 0.5f, 1.0f});
        b.triangle(a, c, apex);
    }
    cap(b, -0.5f, 0.5f, {0, -1, 0});
}

void wedge(Builder& b) {
    const float h = 0.5f;
    b.flat({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    b.flat({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    b.flat({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
    b.flat({{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    // The slope keeps its texture unstretched: v runs up along it.
    const Vec3 n = glm::normalize(Vec3(0, 1, -1));
    // The axes are given by hand because faceAxes would see a tie between Y and Z here and return
    // a flat +Z for v. Half of the slope's length, about 0.707 along this direction, lands exactly
    // on the box edges at (y, z) = (-0.5, -0.5) and (0.5, 0.5).
    const Vec3 up = glm::normalize(Vec3(0, 1, 1));
    const float halfLength = std::sqrt(2.0f) * 0.5f;
    b.face(Vec3(0), Vec3(1, 0, 0), up, 0.5f, halfLength, n);
}

// Needs at least one step, since the step size divides by the count; create() clamps before
// calling. Each step adds side panels from the floor up to its tread, while the back and bottom
// are single faces.
void stairs(Builder& b, int steps) {
    const float h = 0.5f;
    const float step = 1.0f / float(steps);
    for (int i = 0; i < steps; ++i) {
        const float z0 = -h + step * float(i), z1 = z0 + step;
        const float y0 = -h + step * float(i), y1 = y0 + step;
        b.flat({{-h, y0, z0}, {h, y0, z0}, {h, y1, z0}, {-h, y1, z0}}, {0, 0, -1}); // riser
        b.flat({{-h, y1, z0}, {h, y1, z0}, {h, y1, z1}, {-h, y1, z1}}, {0, 1, 0});  // tread
        b.flat({{-h, -h, z0}, {-h, -h, z1}, {-h, y1, z1}, {-h, y1, z0}}, {-1, 0, 0});
        b.flat({{h, -h, z0}, {h, -h, z1}, {h, y1, z1}, {h, y1, z0}}, {1, 0, 0});
    }
    b.flat({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    b.flat({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
}

std::string cacheKey(std::string_view name, int steps) {
    std::string key(name);
    // Clamped as in create(), so counts that build the same stairs share an entry: 100 and 64 both
    // give "stairs/64". Other shapes ignore the count and keep the bare name.
    if (name == "stairs") key += "/" + std::to_string(std::clamp(steps, 1, 64));
    return key;
}

} // namespace

// Ties go to Y first, then X. Only u changes sign with the normal, which keeps the picture
// unmirrored on opposite faces: -Z gives u = +X and +Z gives u = -X, both with v = +Y.
void MeshPrimitives::faceAxes(const Vec3& n, Vec3& u, Vec3& v) {
    const Vec3 a = glm::abs(n);
    if (a.y >= a.x && a.y >= a.z) { // floors and ceilings: seen from above, +Z is up the picture
        u = Vec3(n.y >= 0.0f ? 1.0f : -1.0f, 0, 0);
        v = Vec3(0, 0, 1);
    } else if (a.x >= a.z) {
        u = Vec3(0, 0, n.x >= 0.0f ? 1.0f : -1.0f);
        v = Vec3(0, 1, 0);
    } else {
        u = Vec3(n.z >= 0.0f ? -1.0f : 1.0f, 0, 0);
        v = Vec3(0, 1, 0);
    }
}

const std::vector<std::string_view>& MeshPrimitives::names() {
    static const std::vector<std::string_view> list = {"box",     "plane", "quad",  "cylinder", "sphere",
                                                       "capsule", "wedge", "stairs", "cone"};
    return list;
}

bool MeshPrimitives::known(std::string_view name) {
    const auto& n = names();
    return std::find(n.begin(), n.end(), name) != n.end();
}

std::shared_ptr<Mesh> MeshPrimitives::create(std::string_view name, int steps) {
    // MeshRenderer relies on this null to go on and try the name as a mesh file. A name added to
    // names() also needs a branch below, or it would yield a mesh without geometry.
    if (!known(name)) return nullptr;
    auto mesh = std::make_shared<Mesh>(cacheKey(name, steps));
    Builder b(*mesh);
    if (name == "box") box(b);
    else if (name == "plane") b.face({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f, 0.5f, {0, 1, 0});
    else if (name == "quad") b.face({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.5f, 0.5f, {0, 0, -1});
    else if (name == "cylinder") cylinder(b);
    else if (name == "sphere") roundBody(b, 0.0f);
    else if (name == "capsule") roundBody(b, 0.5f);
    else if (name == "cone") cone(b);
    else if (name == "wedge") wedge(b);
    else if (name == "stairs") stairs(b, std::clamp(steps, 1, 64));
    // Comes after the geometry is complete, because the builder writes to the arrays directly.
    mesh->markChanged();
    return mesh;
}

std::shared_ptr<const Mesh> MeshPrimitives::shared(std::string_view name, int steps) {
    static std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> cache;
    const std::string key = cacheKey(name, steps);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<const Mesh> mesh = create(name, steps);
    // Unknown names are not stored, so the cache holds only real shapes, which stay in it until
    // the program ends.
    if (mesh) cache.emplace(key, mesh);
    return mesh;
}

} // namespace engine
