/*
 * Checks the built-in shapes by measuring them instead of comparing vertex lists. Volume and
 * bounds show that closed shapes have the right size and winding, and a pass over the triangles
 * compares each face with its normals. Further tests cover the direction of the flat shapes, the
 * limits on the stair count and the sharing of meshes. The last test turns to Mesh itself: arrays
 * that do not fit together are refused when the change is announced, and accepted once repaired.
 */
#include "engine/render/MeshPrimitives.h"

#include "engine/core/Log.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

// Enclosed volume by the divergence theorem: positive only when every triangle is wound with
// its front outwards (clockwise seen from outside, the left-handed convention).
float signedVolume(const Mesh& m) {
    double v = 0.0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        // Each term is six times the signed volume of the tetrahedron between the origin and one
        // triangle. Parts outside the shape cancel out, and the division by 6 is done once at the
        // end. The sum is kept in double so that many small terms do not lose precision.
        v += double(glm::dot(a, glm::cross(b, c)));
    }
    return float(v / 6.0);
}

TEST(MeshPrimitivesTest, ClosedShapesAreWoundOutwardsWithTheirVolume) {
    struct Case {
        const char* name;
        float volume;
        float tolerance; // round shapes are polygons
        Vec3 size;
    };
    // The volumes follow from a width of 1, so a radius of 0.5. The cylinder has pi * 0.25 * 1 and
    // the cone a third of that. The capsule is 2 high: a cylinder of height 1 plus two half
    // spheres, which together make one sphere of pi / 6.
    const Case cases[] = {
        {"box", 1.0f, 1e-5f, {1, 1, 1}},
        {"cylinder", kPi / 4.0f, 0.02f, {1, 1, 1}},
        {"sphere", kPi / 6.0f, 0.03f, {1, 1, 1}},
        {"capsule", kPi / 4.0f + kPi / 6.0f, 0.04f, {1, 2, 1}},
        {"cone", kPi / 12.0f, 0.01f, {1, 1, 1}},
        {"wedge", 0.5f, 1e-5f, {1, 1, 1}},
        {"stairs", 0.625f, 1e-5f, {1, 1, 1}}, // 4 steps: (1 + 2 + 3 + 4) / 16
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = MeshPrimitives::create(c.name);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->valid());
        EXPECT_NEAR(signedVolume(*mesh), c.volume, c.tolerance);
        EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(mesh->bounds().size() - c.size), Vec3(1e-4f))));
        // Shapes are centred on the origin, so an object's position is the middle of its mesh and
        // not its base.
        EXPECT_TRUE(glm::all(glm::lessThan(glm::abs(mesh->bounds().center()), Vec3(1e-4f))));
    }
}

TEST(MeshPrimitivesTest, TrianglesFaceTheirNormalsAndUvsStayInRange) {
    for (std::string_view name : MeshPrimitives::names()) {
        SCOPED_TRACE(std::string(name));
        auto mesh = MeshPrimitives::create(name);
        ASSERT_TRUE(mesh);
        for (const Vec3& n : mesh->normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        for (const Vec2& uv : mesh->uvs) {
            EXPECT_GE(uv.x, -1e-4f);
            EXPECT_LE(uv.x, 1.0f + 1e-4f);
            EXPECT_GE(uv.y, -1e-4f);
            EXPECT_LE(uv.y, 1.0f + 1e-4f);
        }
        int wrongWay = 0, degenerate = 0;
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const auto i = mesh->indices[t], j = mesh->indices[t + 1], k = mesh->indices[t + 2];
            const Vec3 face = glm::cross(mesh->positions[j] - mesh->positions[i], mesh->positions[k] - mesh->positions[i]);
            // The cross product is as long as twice the triangle's area. Triangles without area
            // are counted first, because their dot product would be near zero and could be taken
            // for a wrong winding.
            if (glm::length(face) < 1e-9f) ++degenerate;
            else if (glm::dot(face, mesh->normals[i] + mesh->normals[j] + mesh->normals[k]) <= 0.0f) ++wrongWay;
        }
        // Counting first gives one failure for a bad shape instead of one for each of its
        // triangles.
        EXPECT_EQ(wrongWay, 0);
        EXPECT_EQ(degenerate, 0);
    }
}

TEST(MeshPrimitivesTest, FlatPrimitivesFaceTheirDocumentedWay) {
    auto plane = MeshPrimitives::create("plane");
    auto quad = MeshPrimitives::create("quad");
    for (const Vec3& n : plane->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    for (const Vec3& n : quad->normals) EXPECT_EQ(n, Vec3(0, 0, -1)); // towards a camera looking along +Z
    EXPECT_EQ(plane->triangleCount(), 2u);
    EXPECT_NEAR(plane->bounds().size().x, 1.0f, 1e-6f);
    EXPECT_NEAR(plane->bounds().size().z, 1.0f, 1e-6f);
    EXPECT_NEAR(quad->bounds().size().y, 1.0f, 1e-6f);
}

TEST(MeshPrimitivesTest, StairsStepCountIsClampedAndSharedMeshesAreCached) {
    EXPECT_LT(MeshPrimitives::create("stairs", 2)->triangleCount(), MeshPrimitives::create("stairs", 8)->triangleCount());
    // The step count is held between 1 and 64, so 0 builds the same stairs as 1, and 500 the same
    // as 64.
    EXPECT_EQ(MeshPrimitives::create("stairs", 0)->triangleCount(), MeshPrimitives::create("stairs", 1)->triangleCount());
    EXPECT_EQ(MeshPrimitives::create("stairs", 500)->triangleCount(),
              MeshPrimitives::create("stairs", 64)->triangleCount());
    EXPECT_EQ(MeshPrimitives::shared("box"), MeshPrimitives::shared("box"));
    // The step count is part of what tells cached meshes apart; with the name alone, the second
    // caller would get stairs with 3 steps.
    EXPECT_NE(MeshPrimitives::shared("stairs", 3), MeshPrimitives::shared("stairs", 5));
    EXPECT_EQ(MeshPrimitives::create("teapot"), nullptr);
    EXPECT_EQ(MeshPrimitives::shared("teapot"), nullptr);
}

TEST(MeshTest, InconsistentArraysAreRefusedWithAReason) {
    LogCapture log;
    Mesh m("broken");
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    m.normals = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    m.uvs = {{0, 0}, {1, 0}, {0, 1}};
    // Three positions allow the indices 0 to 2, so 3 is the first one past the end.
    m.indices = {0, 1, 3};
    EXPECT_FALSE(m.markChanged());
    EXPECT_FALSE(m.valid());
    EXPECT_TRUE(log.contains("broken"));
    // The indices are now valid and wound to face -Z: the edges (0, 1, 0) and (1, 0, 0) have the
    // cross product (0, 0, -1). Dropping a normal then leaves two for three vertices, so the next
    // refusal has a different cause.
    m.indices = {0, 2, 1};
    m.normals.pop_back();
    EXPECT_FALSE(m.markChanged());
    m.recalculateNormals();
    // Read after the normals are rebuilt, so the rise below comes from markChanged alone.
    const std::uint64_t before = m.version();
    EXPECT_TRUE(m.markChanged());
    EXPECT_GT(m.version(), before);
    EXPECT_NEAR(m.normals[0].z, -1.0f, 1e-6f); // clockwise seen from -Z faces -Z
}

} // namespace
} // namespace engine
