/*
 * Checks the geometry code on plain data, with no engine or scene. Primitive meshes are appended
 * to a block under a chosen pose and surface mapping, and the tests then measure the written
 * vertices: enclosed volume for the winding, the spread of UVs on one face for texture size, and
 * bytes for the tint. The last two tests cover the frustum, light falloff and the merging of light
 * lists at their limits.
 */
#include "engine/render/SceneGeometry.h"

#include "engine/core/Mathf.h"
#include "engine/render/Frustum.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/SceneLights.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace engine {
namespace {

// The rightmost factor acts first: scale, then turn, then move. In another order the scale would
// act along turned axes or stretch the position too.
Mat4 pose(const Vec3& position, const Vec3& euler, const Vec3& scale) {
    return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(mathf::euler(euler)) * glm::scale(Mat4(1.0f), scale);
}

// Adds up the tetrahedra between the origin and each triangle. For a closed mesh the parts outside
// cancel, leaving the volume, positive when the triangles are wound outwards and negative when
// inside out. The block's indices are used as they are, so they must already count from the start
// of the block.
float signedVolume(const GeometryBlock& b, IndexRange r) {
    double v = 0.0;
    for (std::uint32_t t = r.first; t + 2 < r.first + r.count; t += 3) {
        const Vec3 a = b.vertices[b.indices[t]].position, c1 = b.vertices[b.indices[t + 1]].position,
                   c2 = b.vertices[b.indices[t + 2]].position;
        v += double(glm::dot(a, glm::cross(c1, c2)));
    }
    return float(v / 6.0);
}

TEST(SceneGeometryTest, BatchedMeshesAreInWorldSpaceAndStayOutsideOut) {
    const auto box = MeshPrimitives::shared("box");
    GeometryBlock block;
    // The volume expected below is the product of the scales, 2 * 1 * 3 = 6, which turning and
    // moving do not change.
    const IndexRange a = SceneGeometry::append(block, *box, pose({10, 0, 0}, {0, 45, 0}, {2, 1, 3}), {});
    const IndexRange mirrored = SceneGeometry::append(block, *box, pose({-10, 0, 0}, {0, 0, 0}, {-1, 1, 1}), {});
    EXPECT_EQ(a.first, 0u);
    EXPECT_EQ(a.count, 36u);
    // Each box adds 24 vertices and 36 indices to the same block, so the second range starts where
    // the first ends.
    EXPECT_EQ(mirrored.first, 36u);
    EXPECT_EQ(block.vertices.size(), 48u);
    EXPECT_NEAR(signedVolume(block, a), 6.0f, 1e-3f);        // scaled, still wound outwards
    // A scale of -1 on one axis reverses the winding. A positive 1 here means append turned the
    // triangles back; otherwise the result would be -1.
    EXPECT_NEAR(signedVolume(block, mirrored), 1.0f, 1e-3f); // a mirror would turn it inside out
    for (const SceneVertex& v : block.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // The top face's normal stays straight up through the non-uniform scale.
    bool sawTop = false;
    // The first 24 vertices belong to the first box, whose top is at y 0.5. Side faces have
    // vertices at that height too, hence the check of the normal as well.
    for (std::size_t i = 0; i < 24; ++i)
        if (block.vertices[i].position.y > 0.49f && glm::dot(block.vertices[i].normal, Vec3(0, 1, 0)) > 0.999f)
            sawTop = true;
    EXPECT_TRUE(sawTop);
}

TEST(SceneGeometryTest, WorldUvsKeepTexturesAtTrueSize) {
    const auto box = MeshPrimitives::shared("box");
    // Returns how far the UVs spread over one face, so an offset in the mapping does not matter.
    // If no normal matched, the span would stay hugely negative and the checks would fail.
    auto uvSpan = [&](bool worldUV, Vec2 scale) {
        GeometryBlock block;
        SurfaceMapping m;
        m.worldUV = worldUV;
        m.uvScale = scale;
        SceneGeometry::append(block, *box, pose({0, 1.5f, 0}, {0, 0, 0}, {6, 3, 0.1f}), m);
        // The wall's -Z face: the four vertices whose normal points -Z.
        Vec2 lo(1e9f), hi(-1e9f);
        for (const SceneVertex& v : block.vertices)
            if (v.normal.z < -0.99f) {
                lo = glm::min(lo, v.uv);
                hi = glm::max(hi, v.uv);
            }
        return hi - lo;
    };
    EXPECT_EQ(uvSpan(false, {1, 1}), Vec2(1, 1)); // stretched over the wall
    EXPECT_EQ(uvSpan(false, {2, 3}), Vec2(2, 3));
    const Vec2 world = uvSpan(true, {0.5f, 0.5f});
    EXPECT_NEAR(world.x, 3.0f, 1e-4f); // 6 m wide at half a repeat per metre
    EXPECT_NEAR(world.y, 1.5f, 1e-4f);
}

TEST(SceneGeometryTest, ObjectUvsKeepTrueSizeAndTravelWithTheObject) {
    const auto box = MeshPrimitives::shared("box");
    // A wardrobe door 0.6 x 2 m: the UVs of its front face, wherever the door stands and turns.
    auto front = [&](const Mat4& world) {
        GeometryBlock block;
        SurfaceMapping m;
        m.objectUV = true;
        m.uvScale = {2, 2};
        SceneGeometry::append(block, *box, world, m);
        std::vector<Vec2> uvs;
        // The w of 0 keeps the position out of the direction. Normalizing is needed because the
        // door's 0.04 thickness shortens the vector.
        const Vec3 facing = glm::normalize(Vec3(world * Vec4(0, 0, -1, 0)));
        for (const SceneVertex& v : block.vertices)
            if (glm::dot(v.normal, facing) > 0.99f) uvs.push_back(v.uv);
        return uvs;
    };
    const auto closed = front(pose({1, 1, 0}, {0, 0, 0}, {0.6f, 2, 0.04f}));
    // Moved and turned a quarter, so UVs taken from world positions would differ. The pairwise
    // comparison below relies on append writing the vertices in the same order both times.
    const auto open = front(pose({3, 1, -2}, {0, 90, 0}, {0.6f, 2, 0.04f}));
    ASSERT_EQ(closed.size(), 4u);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const Vec2& uv : closed) {
        lo = glm::min(lo, uv);
        hi = glm::max(hi, uv);
    }
    EXPECT_NEAR(hi.x - lo.x, 1.2f, 1e-4f) << "0.6 m at two repeats a metre";
    EXPECT_NEAR(hi.y - lo.y, 4.0f, 1e-4f);
    ASSERT_EQ(open.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) // the grain swings with the door instead of sliding over it
        EXPECT_NEAR(glm::length(closed[i] - open[i]), 0.0f, 1e-4f) << i;
}

TEST(SceneGeometryTest, TintIsBakedIntoTheVertices) {
    GeometryBlock block;
    SurfaceMapping m;
    // A half becomes 127.5 of 255 and is rounded up to 128. The alpha of 2 lies beyond a byte's
    // range on purpose.
    m.tint = Color{1.0f, 0.5f, 0.0f, 2.0f};
    SceneGeometry::append(block, *MeshPrimitives::shared("quad"), Mat4(1.0f), m);
    EXPECT_EQ(block.vertices[0].color[0], 255);
    EXPECT_EQ(block.vertices[0].color[1], 128);
    EXPECT_EQ(block.vertices[0].color[2], 0);
    EXPECT_EQ(block.vertices[0].color[3], 255); // clamped
}

TEST(SceneGeometryTest, FrustumAndAttenuationBoundaries) {
    const Mat4 projection = glm::perspective(glm::radians(60.0f), 1.0f, 0.1f, 50.0f);
    const Frustum f(projection); // GL eye space: looking down -Z
    EXPECT_TRUE(f.intersects(Aabb::fromCenterExtents({0, 0, -5}, Vec3(0.5f))));
    EXPECT_FALSE(f.intersects(Aabb::fromCenterExtents({0, 0, 5}, Vec3(0.5f))));
    EXPECT_FALSE(f.intersects(Aabb::fromCenterExtents({0, 0, -60}, Vec3(0.5f))));
    // Reaches from z -49.9 to -50.9, across the far plane at -50. The box at -60 lies wholly
    // beyond it.
    EXPECT_TRUE(f.intersects(Aabb::fromCenterExtents({0, 0, -50.4f}, Vec3(0.5f)))); // straddles the far plane
    // A default box is empty and touches nothing.
    EXPECT_FALSE(f.intersects(Aabb()));
    // The centre is behind the eye, but a radius of 2.5 reaches z -0.5, past the near plane at
    // -0.1. From z 4 the same sphere stops at 1.5.
    EXPECT_TRUE(f.intersectsSphere({0, 0, 2}, 2.5f)); // reaches round the camera
    EXPECT_FALSE(f.intersectsSphere({0, 0, 4}, 2.5f));

    EXPECT_FLOAT_EQ(SceneLights::attenuation(0.0f, 10.0f), 1.0f);
    EXPECT_FLOAT_EQ(SceneLights::attenuation(10.0f, 10.0f), 0.0f);
    EXPECT_FLOAT_EQ(SceneLights::attenuation(12.0f, 10.0f), 0.0f);
    float previous = 1.0f;
    // Stops at 9.5, since at the full range the value is exactly 0 and the check for more than 0
    // would not hold.
    for (float d = 0.5f; d < 10.0f; d += 0.5f) { // falls smoothly all the way
        const float a = SceneLights::attenuation(d, 10.0f);
        EXPECT_LT(a, previous);
        EXPECT_GT(a, 0.0f);
        previous = a;
    }
}

TEST(SceneGeometryTest, LightSetsMergeOnlyWhileTheyFit) {
    LightSet a, b;
    for (std::uint16_t i : {1, 3, 5}) a.index[a.count++] = i;
    for (std::uint16_t i : {2, 3, 6, 7}) b.index[b.count++] = i;
    // Both lists are in rising order, and the merged one stays so with the shared 3 kept once: 3 +
    // 4 - 1 = 6 entries.
    ASSERT_TRUE(a.merge(b));
    ASSERT_EQ(a.count, 6);
    const std::uint16_t expected[] = {1, 2, 3, 5, 6, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(a.index[std::size_t(i)], expected[i]);
    LightSet c;
    for (std::uint16_t i : {10, 11, 12}) c.index[c.count++] = i;
    // Kept to show that a refused merge leaves the set as it was, not partly filled.
    const LightSet before = a;
    EXPECT_FALSE(a.merge(c)); // 9 lights do not fit one draw
    EXPECT_TRUE(a == before);
}

} // namespace
} // namespace engine
