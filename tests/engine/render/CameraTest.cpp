/*
 * Pins down where a camera's projection, unprojection and selection land by comparing them with
 * values worked out by hand. Each test starts from an empty scene holding one camera on an "Eye"
 * object, and the screen size is set to 1280x720 because the expected aspect depends on it. Tests
 * move the object through its transform and then ask the camera for points, rays or matrices, so a
 * result reflects the transform at the time of the call. No renderer is created here; the size of
 * a render target is simply told to the camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <gtest/gtest.h>

// Camera maths in the engine's convention (left-handed, +Z forward, +X right, +Y up; screen
// points top-left, viewport points bottom-left) and GL's only inside the matrices.
namespace engine {
namespace {

// Tangent of half a 60 degree vertical view. The visible half height at distance d is d * kTan30,
// about 2.887 at 5 units, and the half width is that times kAspect, about 5.132.
constexpr float kTan30 = 0.57735027f;
constexpr float kAspect = 1280.0f / 720.0f;

class CameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        emptyScene();
        // The screen size is static state of Camera, not of one instance, and has to agree with
        // kAspect or the horizontal expectations drift.
        Camera::setScreenSize({1280, 720});
        object = scene().createObject("Eye");
        camera = object->addComponent<Camera>();
    }
    // Angles are degrees: x pitches, with positive values looking down, and y yaws, with positive
    // values turning from +Z towards +X.
    void place(const Vec3& position, const Vec3& euler) {
        object->transform().setPosition(position);
        object->transform().setEulerAngles(euler);
    }

    GameObject* object = nullptr;
    Camera* camera = nullptr;
};

::testing::AssertionResult near(const Vec3& got, const Vec3& want, float eps = 1e-4f) {
    // The tolerance is absolute and per component. A NaN component fails the comparison, so a
    // broken matrix cannot pass as close enough.
    if (glm::all(glm::lessThanEqual(glm::abs(got - want), Vec3(eps)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.x << ", " << got.y << ", " << got.z << ") want ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

TEST_F(CameraTest, WorldToViewportFollowsTheLeftHandedView) {
    struct Case {
        const char* what;
        Vec3 cameraPosition;
        Vec3 cameraEuler;
        Vec3 world;
        // x and y run from 0 to 1 across the view, while z is the distance along the camera's
        // forward axis in world units, not a depth buffer value.
        Vec3 viewport;
    };
    // The offset from the centre is half the coordinate over the visible half extent. One unit
    // right at distance 5 gives 0.5 + 0.5 / 5.132 = 0.597, and one unit up gives 0.5 + 0.5 / 2.887
    // = 0.673. Behind the camera the divisor turns negative, so one unit right lands at 0.403
    // instead.
    const Case cases[] = {
        {"straight ahead is the centre", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, {0.5f, 0.5f, 5}},
        {"+X is right", {0, 0, 0}, {0, 0, 0}, {1, 0, 5}, {0.5f + 0.5f / (5 * kTan30 * kAspect), 0.5f, 5}},
        {"+Y is up", {0, 0, 0}, {0, 0, 0}, {0, 1, 5}, {0.5f, 0.5f + 0.5f / (5 * kTan30), 5}},
        {"top edge of a 60 degree view", {0, 0, 0}, {0, 0, 0}, {0, 5 * kTan30, 5}, {0.5f, 1.0f, 5}},
        {"right edge", {0, 0, 0}, {0, 0, 0}, {5 * kTan30 * kAspect, 0, 5}, {1.0f, 0.5f, 5}},
        {"behind the camera: negative z", {0, 0, 0}, {0, 0, 0}, {0, 0, -5}, {0.5f, 0.5f, -5}},
        {"behind and right maps mirrored", {0, 0, 0}, {0, 0, 0}, {1, 0, -5},
         {0.5f - 0.5f / (5 * kTan30 * kAspect), 0.5f, -5}},
        {"moved camera", {10, 2, -3}, {0, 0, 0}, {10, 2, 2}, {0.5f, 0.5f, 5}},
        {"yaw 90 looks along +X", {0, 0, 0}, {0, 90, 0}, {5, 0, 0}, {0.5f, 0.5f, 5}},
        {"yaw 90: -Z is to the right", {0, 0, 0}, {0, 90, 0}, {5, 0, -1},
         {0.5f + 0.5f / (5 * kTan30 * kAspect), 0.5f, 5}},
        {"pitch 90 looks down", {0, 0, 0}, {90, 0, 0}, {0, -5, 0}, {0.5f, 0.5f, 5}},
        {"pitch 90: +Z is up the screen", {0, 0, 0}, {90, 0, 0}, {0, -5, 1}, {0.5f, 0.5f + 0.5f / (5 * kTan30), 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.cameraPosition, c.cameraEuler);
        EXPECT_TRUE(near(camera->worldToViewportPoint(c.world), c.viewport));
    }
}

TEST_F(CameraTest, GlMatricesPutForwardIntoTheScreen) {
    // A position and a yaw that are both non-zero make the view matrix prove its translation and
    // its rotation together.
    place({1, 2, 3}, {0, 30, 0});
    const Vec3 ahead = object->transform().position() + object->transform().forward() * 10.0f;
    const Vec4 eye = camera->viewMatrix() * Vec4(ahead, 1.0f);
    EXPECT_NEAR(eye.x, 0.0f, 1e-4f);
    EXPECT_NEAR(eye.z, -10.0f, 1e-4f); // GL eye space looks down -Z
    const Vec3 right = object->transform().position() + object->transform().right();
    // Right stays positive x in eye space: changing handedness flips z alone, otherwise the
    // picture would come out mirrored.
    EXPECT_GT((camera->viewMatrix() * Vec4(right, 1.0f)).x, 0.0f);

    // Depth: the near plane at -1, the far plane at +1.
    auto ndcDepth = [&](float distance) {
        const Vec4 clip = camera->viewProjectionMatrix() *
                          Vec4(object->transform().position() + object->transform().forward() * distance, 1.0f);
        // The perspective divide; without it clip.z would still grow with distance and could not
        // be compared with the -1 to 1 range.
        return clip.z / clip.w;
    };
    EXPECT_NEAR(ndcDepth(camera->NearClip), -1.0f, 1e-3f);
    EXPECT_NEAR(ndcDepth(camera->FarClip), 1.0f, 1e-3f);
    EXPECT_NEAR(camera->aspect(), kAspect, 1e-5f);
}

TEST_F(CameraTest, ScreenPointRaysStartOnTheNearPlaneAndRoundTrip) {
    place({2, 1.6f, -4}, {15, -40, 0});
    const Transform& t = object->transform();

    const Ray centre = camera->screenPointToRay({640, 360});
    EXPECT_TRUE(near(centre.direction, t.forward()));
    // Rays begin on the near plane rather than at the eye, so the centre ray's origin is NearClip
    // ahead of the position.
    EXPECT_TRUE(near(centre.origin, t.position() + t.forward() * camera->NearClip));
    EXPECT_TRUE(near(camera->viewportPointToRay({0.5f, 0.5f}).direction, t.forward()));

    // Window pixels have their origin at the top-left: pixel (0, 0) looks up and to the left.
    const Ray corner = camera->screenPointToRay({0, 0});
    EXPECT_LT(glm::dot(corner.direction, t.right()), 0.0f);
    EXPECT_GT(glm::dot(corner.direction, t.up()), 0.0f);

    const Vec3 world(3.5f, 0.4f, 1.0f);
    const Vec3 screen = camera->worldToScreenPoint(world);
    const Ray through = camera->screenPointToRay({screen.x, screen.y});
    // Eye, near plane origin and world point lie on one line, so the direction from the origin to
    // the point must equal the ray's direction even away from the centre.
    const Vec3 toPoint = world - through.origin;
    EXPECT_TRUE(near(glm::normalize(toPoint), through.direction, 1e-3f));
    // The inverse needs the z that worldToViewportPoint returns: x and y alone fix a line, and the
    // distance picks the point on it.
    EXPECT_TRUE(near(camera->viewportToWorldPoint(camera->worldToViewportPoint(world)), world, 1e-3f));
}

TEST_F(CameraTest, FieldOfViewChangesAtRunTime) {
    const Vec3 p(0, 1, 5);
    for (float fov : {60.0f, 30.0f, 20.0f, 90.0f}) {
        camera->FieldOfView = fov;
        // The point rises 1 unit over 5, a slope of 0.2. At 90 degrees the result is 0.5 + 0.5 *
        // 0.2 / 1 = 0.6; at 20 degrees it is about 1.067, above the top edge, and is not clamped
        // to 1.
        const float expected = 0.5f + 0.5f * (1.0f / 5.0f) / std::tan(fov * 0.5f * mathf::Deg2Rad);
        EXPECT_NEAR(camera->worldToViewportPoint(p).y, expected, 1e-4f) << fov;
    }
    camera->FieldOfView = 0.0f; // out of range: clamped, never a broken matrix
    EXPECT_TRUE(std::isfinite(camera->worldToViewportPoint(p).y));
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
    GameObject* second = scene().createObject("Second");
    Camera* other = second->addComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera); // first enabled
    second->setTag("MainCamera");
    EXPECT_EQ(Camera::main(), other);
    // A tag does not help a disabled camera, so the choice falls back to the untagged one.
    other->setEnabled(false);
    EXPECT_EQ(Camera::main(), camera);
    // The component is still enabled here; an inactive object is enough to take its camera out of
    // the choice.
    object->setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    other->setEnabled(true);
    EXPECT_EQ(Camera::main(), other);
    // Two cameras exist, but the one on the inactive object is not counted.
    EXPECT_EQ(Camera::allCameras().size(), 1u);
}

TEST_F(CameraTest, TargetTextureSizeGivesTheAspect) {
    // The handle is just a number in this test. The aspect changes once setRenderedTargetSize
    // supplies the size, not when the texture is assigned.
    camera->setTargetTexture(RenderTargetHandle{7});
    EXPECT_NEAR(camera->aspect(), kAspect, 1e-5f); // not drawn yet: the screen's
    camera->setRenderedTargetSize({512, 512});
    EXPECT_NEAR(camera->aspect(), 1.0f, 1e-6f);
    // A point straight ahead lands in the middle of the 512x512 target, at 256, so screen points
    // follow the target's pixels and not the window's.
    const Vec3 screen = camera->worldToScreenPoint(Vec3(0, 0, 3));
    EXPECT_NEAR(screen.x, 256.0f, 1e-3f);
    EXPECT_NEAR(screen.y, 256.0f, 1e-3f);
}

} // namespace
} // namespace engine
