/*
 * Renders a two-bone bar through real OpenGL and judges skinning by reading pixels back from the
 * frames. The fixture writes the mesh file to a temporary content folder, registers an unlit
 * material, and builds a camera and a bone hierarchy whose names match the mesh's bones. The tests
 * then pose the bones by hand or through an animator, draw a frame, and probe world positions for
 * white or black. Render statistics show whether the mesh was drawn or culled, so a frame has to
 * be drawn before they are read.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/FileUtil.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshAsset.h"
#include "GlSceneFixture.h"
#include "MeshFileBuilder.h"
#include "RenderSceneBuilder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 200;

// A bar two metres tall on two bones (Root at the floor, Tip at one metre), drawn unlit white
// against black, seen from five metres in front.
class SkinnedMeshGlTest : public test::GlSceneFixture<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be checked here before the scene is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        content = std::filesystem::temp_directory_path() / ("mm-skin-" + std::to_string(::getpid()));
        std::filesystem::create_directories(content / "meshes");
        Application::setContentPath(content);
        MeshAsset::clearCache();
        test::MeshFileBuilder bar;
        // Each bone gives its name, parent index and position; -1 marks the root. The last
        // argument of the quads below is the bone index they follow.
        bar.bones = {{"Root", -1, {0, 0, 0}}, {"Tip", 0, {0, 1, 0}}};
        bar.quad(-0.1f, 0.0f, 0.1f, 1.0f, 0.0f, 0);
        bar.quad(-0.1f, 1.0f, 0.1f, 2.0f, 0.0f, 1);
        ASSERT_TRUE(FileUtil::writeFileAtomically(content / "meshes" / "Bar.mesh.json", bar.text()));
        auto white = std::make_shared<Material>("flat-white");
        white->setUnlit(true);
        MaterialLibrary::add("flat-white", white);

        emptyScene();
        Camera* camera = test::addCamera(scene(), {0, 1, -5});
        camera->BackgroundColor = Color::black;
        figure = scene().createObject("Figure");
        root = scene().createObject("Root", &figure->transform());
        tip = scene().createObject("Tip", &root->transform());
        // Matches the bind position of Tip in the mesh, so the unposed bar stands straight.
        tip->transform().setLocalPosition({0, 1, 0});
        renderer = figure->addComponent<SkinnedMeshRenderer>();
        renderer->Mesh = "Bar";
        renderer->Materials = {"flat-white"};
    }
    // Runs even when SetUp stopped early, in which case content is still empty and there is no
    // folder to remove.
    void TearDown() override {
        GlSceneFixture::TearDown();
        MeshAsset::clearCache();
        std::error_code ec;
        if (!content.empty()) std::filesystem::remove_all(content, ec);
    }
    // Projects the world point through the main camera and tests the red channel at half
    // brightness. The point must lie inside the view, since the pixel coordinates are not clamped
    // here.
    bool lit(const Image& img, const Vec3& world) {
        const Vec3 p = Camera::main()->worldToScreenPoint(world);
        return img.pixel(int(p.x), int(p.y))[0] > 128;
    }

    std::filesystem::path content;
    GameObject *figure = nullptr, *root = nullptr, *tip = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
};

TEST_F(SkinnedMeshGlTest, BendingABoneMovesItsVerticesOnTheGpu) {
    Image straight = frame();
    ASSERT_TRUE(renderer->asset());
    EXPECT_TRUE(lit(straight, {0, 0.5f, 0}));
    EXPECT_TRUE(lit(straight, {0, 1.7f, 0}));
    EXPECT_FALSE(lit(straight, {-0.7f, 1.05f, 0}));

    // The tip bone turned 90 degrees about Z: the upper half now points to -X.
    tip->transform().setLocalEulerAngles({0, 0, 90});
    Image bent = frame();
    EXPECT_TRUE(lit(bent, {0, 0.5f, 0})) << "the lower half follows the root, which did not move";
    // The spot (0.05, 1.7) on the unbent bar is (0.05, 0.7) from the tip bone; turned by 90
    // degrees it becomes (-0.7, 0.05), which is world (-0.7, 1.05). So the light leaves this probe
    // and appears at the next one.
    EXPECT_FALSE(lit(bent, {0, 1.7f, 0}));
    EXPECT_TRUE(lit(bent, {-0.7f, 1.05f, 0}));

    // Moving the character moves everything.
    figure->transform().setPosition({1.0f, 0, 0});
    Image moved = frame();
    EXPECT_TRUE(lit(moved, {1.0f, 0.5f, 0}));
    EXPECT_FALSE(lit(moved, {0, 0.5f, 0}));
    EXPECT_EQ(module->stats().skinned, 1);
}

// The nine euler numbers are three keys one second apart: 0, 90 and 90 degrees about Z. The bone
// path starts below Figure, which carries the animator.
TEST_F(SkinnedMeshGlTest, AnAnimatorsBoneClipDeformsTheMeshEveryFrame) {
    std::filesystem::create_directories(content / "animations");
    std::filesystem::create_directories(content / "controllers");
    // Two seconds: straight, then bent over to -X at 1 s, held.
    ASSERT_TRUE(FileUtil::writeFileAtomically(content / "animations" / "Bend.json", R"({"name": "Bend", "length": 2,
        "sampleRate": 1, "bones": [{"path": "Root/Tip", "euler": [0, 0, 0, 0, 0, 90, 0, 0, 90]}]})"));
    ASSERT_TRUE(FileUtil::writeFileAtomically(content / "controllers" / "Bender.json",
                                              R"({"states": [{"name": "Bend", "clip": "Bend"}]})"));
    auto* animator = figure->addComponent<Animator>();
    animator->Controller = "Bender";
    engine_->addModule(std::make_unique<AnimationModule>());
    Image first = frame();
    EXPECT_TRUE(lit(first, {0, 1.7f, 0}));
    // The pose is the same from the key at 1 s to the one at 2 s, so the check does not need to
    // land on an exact moment.
    step(60);
    Image later = frame();
    EXPECT_FALSE(lit(later, {0, 1.7f, 0}));
    EXPECT_TRUE(lit(later, {-0.7f, 1.05f, 0}));
}

TEST_F(SkinnedMeshGlTest, IsCulledOnlyWhenNoPoseCouldReachTheView) {
    frame();
    EXPECT_EQ(module->stats().skinned, 1);
    // Behind the camera: culled.
    figure->transform().setPosition({0, 0, -10});
    frame();
    EXPECT_EQ(module->stats().skinned, 0);
    EXPECT_GE(module->stats().culled, 1);
    // The bound follows the bones: the bent tip keeps the bar in view only through its bone.
    figure->transform().setPosition({0, 0, 0});
    tip->transform().setLocalEulerAngles({0, 0, 90});
    // No frame is drawn after the bones change, so the bound has to come from their current
    // transforms. The bent half spans x from -1 to 0 and y from 0.9 to 1.1.
    const Aabb b = renderer->bounds();
    EXPECT_LE(b.min.x, -0.99f) << "the bent upper half reaches a metre out";
    EXPECT_GE(b.max.y, 1.0f);
}

} // namespace
} // namespace engine
