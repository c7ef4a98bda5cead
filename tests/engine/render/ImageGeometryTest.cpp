/*
 * Checks the triangles that ImageGeometry::build makes for 2D images, on the CPU and without a
 * window. The local build() collects vertices and indices in a Mesh, whose area and bounds the
 * tests compare with values worked out by hand. Many cases use a 1 x 1 image, where the area is
 * the filled fraction and a texture coordinate equals its position. Positions are in screen space
 * with y running down, so a smaller y is higher up.
 */
#include "engine/render/ImageGeometry.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

struct Mesh {
    std::vector<Vertex2D> vertices;
    std::vector<std::uint16_t> indices;
    // The count that ImageGeometry::build returned, kept apart from the indices rather than
    // derived from them.
    int triangles = 0;

    // Total area of the triangles (positions).
    float area() const {
        float sum = 0.0f;
        // Adding to i instead of subtracting from size() keeps the unsigned arithmetic from
        // wrapping when there are no indices.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const Vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                       c = vertices[indices[i + 2]].position;
            // Half the cross product of two edges: (0,0), (1,0), (1,1) gives 0.5. The absolute
            // value makes winding irrelevant, and overlapping triangles count twice, so an overlap
            // shows up as too large an area.
            sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    }
    Vec2 minPos() const {
        // With no vertices this seed is returned as it is, and maxPos() likewise returns -1e9, so
        // bounds mean something only for a mesh that has vertices.
        Vec2 m(1e9f);
        for (const auto& v : vertices)
            m = glm::min(m, v.position);
        return m;
    }
    Vec2 maxPos() const {
        Vec2 m(-1e9f);
        for (const auto& v : vertices)
            m = glm::max(m, v.position);
        return m;
    }
};

Mesh build(const ImageDraw& d) {
    Mesh m;
    m.triangles = ImageGeometry::build(d, Vec4(1.0f), m.vertices, m.indices);
    return m;
}

ImageDraw unitImage(FillMethod fill, float amount, int origin = 0, bool clockwise = true) {
    ImageDraw d;
    d.rect = {0, 0, 1, 1};
    d.fill = fill;
    d.fillAmount = amount;
    d.fillOrigin = origin;
    d.fillClockwise = clockwise;
    return d;
}

TEST(ImageGeometryTest, PlainQuadMapsCornersToTheUvRect) {
    ImageDraw d;
    d.rect = {10, 20, 100, 50};
    d.uv = {0.25f, 0.5f, 0.5f, 0.25f};
    const Mesh m = build(d);
    ASSERT_EQ(m.triangles, 2);
    ASSERT_EQ(m.vertices.size(), 4u);
    EXPECT_EQ(m.vertices[0].position, Vec2(10, 20));
    // The uv rect is x, y, width, height, like the position rect. Vertex 0 takes its start and
    // vertex 2 the opposite corner: 0.25 + 0.5 = 0.75 across and 0.5 + 0.25 = 0.75 down.
    EXPECT_EQ(m.vertices[0].uv, Vec2(0.25f, 0.5f));
    EXPECT_EQ(m.vertices[2].position, Vec2(110, 70));
    EXPECT_EQ(m.vertices[2].uv, Vec2(0.75f, 0.75f));
    EXPECT_FLOAT_EQ(m.area(), 5000.0f);
}

TEST(ImageGeometryTest, LinearFillsCropPositionAndUv) {
    struct Case {
        FillMethod fill;
        int origin;
        Vec2 min, max;
    };
    // Each case keeps 0.3 of the image at its origin's side. From the right that leaves x from 0.7
    // to 1, and from the bottom y from 0.7 to 1, as y runs down.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {0, 0}, {0.3f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, {0.7f, 0}, {1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, {0, 0.7f}, {1, 1}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 0}, {1, 0.3f}},
    };
    for (const Case& c : cases) {
        const Mesh m = build(unitImage(c.fill, 0.3f, c.origin));
        EXPECT_EQ(m.triangles, 2);
        EXPECT_NEAR(m.minPos().x, c.min.x, 1e-6f);
        EXPECT_NEAR(m.minPos().y, c.min.y, 1e-6f);
        EXPECT_NEAR(m.maxPos().x, c.max.x, 1e-6f);
        EXPECT_NEAR(m.maxPos().y, c.max.y, 1e-6f);
        // The texture has to be cropped along with the shape; squeezing the whole picture into the
        // smaller quad would break this equality.
        for (const auto& v : m.vertices)
            EXPECT_EQ(v.uv, v.position); // unit rect, full uv: uv follows position
    }
}

TEST(ImageGeometryTest, RadialFillAreaIsTheFillAmount) {
    const FillMethod methods[] = {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360};
    for (FillMethod method : methods)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false})
                for (float amount : {0.125f, 0.25f, 0.5f, 0.75f}) {
                    const Mesh m = build(unitImage(method, amount, origin, cw));
                    // Radial90/180 sectors at these amounts cut the square exactly in proportion
                    // only for 0.5; Radial360 for every multiple of 1/8.
                    if (method == FillMethod::Radial360 || amount == 0.5f) {
                        // For Radial360, 0.125 is a 45 degree slice from the centre: a right
                        // triangle with legs of 0.5, so its area is 0.5 * 0.5 / 2 = 0.125. Further
                        // eighths add equal triangles.
                        EXPECT_NEAR(m.area(), amount, 1e-4f)
                            << int(method) << " origin " << origin << " cw " << cw << " amount " << amount;
                    }
                    // The vertex limit and the need for some triangles hold for every combination,
                    // including those whose area is not checked.
                    EXPECT_LE(int(m.vertices.size()), ImageGeometry::kMaxFanPoints);
                    EXPECT_GT(m.triangles, 0);
                }
}

TEST(ImageGeometryTest, RadialFillStartsAtItsOriginAndTurnsTheRightWay) {
    // Screen y runs down: "bottom" is y = 1.
    struct Case {
        FillMethod fill;
        int origin;
        bool cw;
        Vec2 min, max;
    };
    const Case cases[] = {
        // From the bottom, clockwise on screen is towards the left.
        {FillMethod::Radial360, FillOrigin::Bottom360, true, {0, 0.5f}, {0.5f, 1}},
        {FillMethod::Radial360, FillOrigin::Bottom360, false, {0.5f, 0.5f}, {1, 1}},
        {FillMethod::Radial360, FillOrigin::Top360, true, {0.5f, 0}, {1, 0.5f}},
        {FillMethod::Radial360, FillOrigin::Right360, true, {0.5f, 0.5f}, {1, 1}},
        // Half of a 180 fill from the bottom edge: the left half, clockwise.
        {FillMethod::Radial180, FillOrigin::Bottom180, true, {0, 0}, {0.5f, 1}},
        {FillMethod::Radial180, FillOrigin::Bottom180, false, {0.5f, 0}, {1, 1}},
        {FillMethod::Radial180, FillOrigin::Left180, true, {0, 0}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        // Both amounts sweep 90 degrees: a quarter of a full turn fills one quadrant, and half of
        // a 180 fill covers half the image. Their edges run along the axes, so the bounds describe
        // the shape exactly.
        const float amount = c.fill == FillMethod::Radial360 ? 0.25f : 0.5f;
        const Mesh m = build(unitImage(c.fill, amount, c.origin, c.cw));
        EXPECT_NEAR(m.minPos().x, c.min.x, 1e-5f) << int(c.fill) << "/" << c.origin << "/" << c.cw;
        EXPECT_NEAR(m.minPos().y, c.min.y, 1e-5f) << int(c.fill) << "/" << c.origin << "/" << c.cw;
        EXPECT_NEAR(m.maxPos().x, c.max.x, 1e-5f) << int(c.fill) << "/" << c.origin << "/" << c.cw;
        EXPECT_NEAR(m.maxPos().y, c.max.y, 1e-5f) << int(c.fill) << "/" << c.origin << "/" << c.cw;
    }
    // Radial90 from the bottom-left corner, clockwise: starts pointing up, so half is the
    // triangle above the diagonal, holding the top-left corner and not the bottom-right one.
    const Mesh m = build(unitImage(FillMethod::Radial90, 0.5f, FillOrigin::BottomLeft, true));
    // Either half of the square cut along its diagonal has the full square as its bounds, so only
    // the corners present tell which half was filled.
    bool hasTopLeft = false, hasBottomRight = false;
    for (const auto& v : m.vertices) {
        hasTopLeft |= glm::length(v.position - Vec2(0, 0)) < 1e-5f;
        hasBottomRight |= glm::length(v.position - Vec2(1, 1)) < 1e-5f;
    }
    EXPECT_TRUE(hasTopLeft);
    EXPECT_FALSE(hasBottomRight);
}

TEST(ImageGeometryTest, EmptyAndFullFills) {
    EXPECT_EQ(build(unitImage(FillMethod::Radial360, 0.0f)).triangles, 0);
    EXPECT_EQ(build(unitImage(FillMethod::Horizontal, -1.0f)).triangles, 0);
    // NaN fails every ordered comparison, so a plain "amount <= 0" check would not catch it. It
    // has to come out as empty, like zero and negative amounts.
    EXPECT_EQ(build(unitImage(FillMethod::Radial360, std::nanf(""))).triangles, 0);
    const Mesh full = build(unitImage(FillMethod::Radial360, 1.0f));
    EXPECT_EQ(full.triangles, 2); // a whole image is a plain quad
    EXPECT_NEAR(full.area(), 1.0f, 1e-6f);
    ImageDraw empty;
    // No width but a height of 10: one missing dimension is enough for nothing to be drawn.
    empty.rect = {5, 5, 0, 10};
    EXPECT_EQ(build(empty).triangles, 0);
}

TEST(ImageGeometryTest, RotatesCounterClockwiseAboutThePivot) {
    ImageDraw d;
    d.rect = {0, 0, 40, 20};
    d.rotation = 90.0f;
    d.pivot = {0.0f, 0.0f}; // about the top-left corner
    const Mesh m = build(d);
    // The top-right corner (40, 0) turns counter-clockwise on screen: up, to (0, -40).
    EXPECT_NEAR(m.vertices[1].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(m.vertices[1].position.y, -40.0f, 1e-4f);
    // Rotation moves positions only; the corner keeps its own texture coordinate.
    EXPECT_EQ(m.vertices[1].uv, Vec2(1, 0));

    // The pivot is a fraction of the rect, here the point (20, 10). A half turn about it sends the
    // corner (0, 0) to (2 * 20, 2 * 10) = (40, 20), and the area stays 40 * 20 = 800.
    d.pivot = {0.5f, 0.5f};
    d.rotation = 180.0f;
    const Mesh centred = build(d);
    EXPECT_NEAR(centred.vertices[0].position.x, 40.0f, 1e-4f);
    EXPECT_NEAR(centred.vertices[0].position.y, 20.0f, 1e-4f);
    EXPECT_NEAR(centred.area(), 800.0f, 1e-2f);
}

TEST(ImageGeometryTest, IndicesContinueAfterExistingVertices) {
    Mesh m;
    ImageDraw d;
    d.rect = {0, 0, 1, 1};
    ImageGeometry::build(d, Vec4(1), m.vertices, m.indices);
    // Appends to the same vectors. The first quad holds vertices 0 to 3 and six indices, so the
    // second must refer to vertices 4 to 7.
    ImageGeometry::build(d, Vec4(1), m.vertices, m.indices);
    // Fatal on a mismatch, because the checks below step six indices in and read what follows.
    ASSERT_EQ(m.indices.size(), 12u);
    EXPECT_EQ(*std::min_element(m.indices.begin() + 6, m.indices.end()), 4);
    EXPECT_EQ(*std::max_element(m.indices.begin() + 6, m.indices.end()), 7);
}

} // namespace
} // namespace engine
