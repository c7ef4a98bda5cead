/*
 * Covers the outline in two stages. The headless tests put a highlight on a parent of several
 * boxes, step the engine and read the outline items that reached the first view of the null
 * backend. The GPU test draws real frames of a box hidden behind a white wall and reads single
 * pixels beside and inside its silhouette. What is read back belongs to the last step or frame, so
 * each block changes the highlight, draws, and only then checks.
 */
#include "engine/render/OutlineHighlight.h"

#include "engine/render/GlSceneRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/NullSceneRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/platform/Window.h"
#include "GlSceneFixture.h"
#include "RenderSceneBuilder.h"
#include "support/EngineFixture.h"
#include "support/TestWindow.h"

#include <array>
#include <gtest/gtest.h>

// The outline highlight: which renderers the front end hands to the backend (headless), and
// what the GPU backend draws (an outline that shows through a wall).
namespace engine {
namespace {

using test::addCamera;
using test::addRenderer;

// A highlight on a parent with two drawn children and one inactive child.
struct Group {
    OutlineHighlight* highlight = nullptr;
    std::vector<MeshRenderer*> drawn;
};

// The children are made at the world origin and parented with false, which keeps their local
// position, so they land on the parent. With the parent at {0, 0, 5} the two drawn boxes stand at
// x 0 and x 1, both at z 5.
Group addGroup(Scene& scene, const Vec3& at) {
    Group g;
    GameObject* root = scene.createObject("Enemies");
    root->transform().setPosition(at);
    g.highlight = root->addComponent<OutlineHighlight>();
    for (const char* name : {"Maid", "Kotil"}) {
        MeshRenderer* r = addRenderer(scene, name, Vec3(0.0f), "default");
        r->transform().setParent(&root->transform(), false);
        g.drawn.push_back(r);
    }
    // Set apart by one unit, the two boxes share a centre at x 0.5, which is neither box's own
    // centre. The test below can then tell a common centre from a separate one.
    g.drawn[1]->transform().setLocalPosition({1.0f, 0.0f, 0.0f});
    // Set up like the other two, so only its inactive state can keep it out. It is left out of the
    // drawn list for that reason.
    MeshRenderer* away = addRenderer(scene, "Inactive", Vec3(0.0f), "default");
    away->transform().setParent(&root->transform(), false);
    away->gameObject().setActive(false);
    return g;
}

class OutlineFrontEndTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MaterialLibrary::setFolder(std::filesystem::path(MARROWMERE_CONTENT_DIR) / "materials");
        // The cast holds because addModule hands back the module just passed in. The 720 lines
        // reported here are what outline widths are scaled by.
        module = static_cast<RenderModule*>(
            &engine_->addModule(std::make_unique<RenderModule>(renderer, [] { return Vec2(1280, 720); })));
        module->setDrawsEveryFrame(true); // the front end under test: drawn every frame, though headless
        emptyScene();
    }
    // Gives an empty list when no view was drawn, so a test can ask without a camera. Ask again
    // after each step instead of keeping the reference, which points into the backend's views.
    const std::vector<OutlineItem>& outlines() {
        static const std::vector<OutlineItem> none;
        const auto& views = static_cast<NullSceneRenderer&>(module->sceneRenderer()).views();
        return views.empty() ? none : views[0].outlines;
    }

    NullRenderer2D renderer;
    RenderModule* module = nullptr;
};

TEST_F(OutlineFrontEndTest, OnlyAnEnabledSwitchedOnHighlightOutlinesItsActiveRenderers) {
    addCamera(scene(), {0, 0, 0});
    Group g = addGroup(scene(), {0, 0, 5});
    // Nearer than the group and in full view but without a highlight above it, so being drawn is
    // not enough to be outlined.
    addRenderer(scene(), "Wall", {0, 0, 2}, "default", Vec3(6, 6, 0.2f));

    step();
    EXPECT_TRUE(outlines().empty()) << "a new highlight is off";
    EXPECT_EQ(module->stats().outlined, 0);

    g.highlight->setHighlighted(true);
    g.highlight->setEnabled(false);
    step();
    EXPECT_TRUE(outlines().empty()) << "disabled, nothing is drawn even when switched on";

    // Only the component is enabled here. The switch turned on while it was disabled still holds,
    // so the two are separate conditions and both must be true.
    g.highlight->setEnabled(true);
    g.highlight->Color = Color{1.0f, 0.5f, 0.0f, 0.5f};
    g.highlight->Width = 6.0f;
    g.highlight->FillAlpha = 0.5f;
    step();
    ASSERT_EQ(outlines().size(), 2u) << "the two active children; the inactive one and the wall are left out";
    EXPECT_EQ(module->stats().outlined, 2);
    for (const OutlineItem& o : outlines()) {
        EXPECT_EQ(o.indexCount, 36u);
        EXPECT_NEAR(o.center.x, 0.5f, 1e-4f) << "both parts grow away from their common centre";
        EXPECT_NEAR(o.center.z, 5.0f, 1e-4f);
        // Widths are meant for 1080 lines: 6 * 720 / 1080 gives 4 pixels here.
        EXPECT_FLOAT_EQ(o.width, 6.0f * 720.0f / 1080.0f);
        EXPECT_FLOAT_EQ(o.color.r, 0.5f) << "premultiplied";
        EXPECT_FLOAT_EQ(o.color.a, 0.5f);
        // The fill takes the colour's alpha times FillAlpha: 0.5 * 0.5 = 0.25.
        EXPECT_FLOAT_EQ(o.fill.a, 0.25f);
    }

    // Out of the view (the camera turned away), nothing to outline.
    Camera::main()->transform().setEulerAngles({0, 180, 0});
    step();
    EXPECT_TRUE(outlines().empty());

    // Facing the group again, so that the empty list after the next step can come only from the
    // switch.
    Camera::main()->transform().setEulerAngles({0, 0, 0});
    g.highlight->setHighlighted(false);
    step();
    EXPECT_TRUE(outlines().empty());
}

TEST_F(OutlineFrontEndTest, ADeactivatedHighlightObjectDrawsNoOutline) {
    addCamera(scene(), {0, 0, 0});
    Group g = addGroup(scene(), {0, 0, 5});
    g.highlight->setHighlighted(true);
    step();
    EXPECT_EQ(outlines().size(), 2u);
    g.highlight->gameObject().setActive(false);
    step();
    EXPECT_TRUE(outlines().empty());
    g.highlight->gameObject().setActive(true);
    step();
    EXPECT_EQ(outlines().size(), 2u) << "the switch survives a deactivation";
}

using Rgb = std::array<int, 3>;
// The outline's pixel width follows from the height: 180 / 1080 scales it to a sixth. The offsets
// of 3 and 20 pixels in the test below rest on that.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

class OutlineGlTest : public test::GlSceneFixture<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        // A skip or fatal failure in the base set-up returns only from that function, so without
        // this check the lines below would run with no usable scene.
        if (IsSkipped() || HasFatalFailure()) return;
        emptyScene();
        auto white = std::make_shared<Material>("flat-white");
        white->setColor(Color::white);
        // Unlit white comes out as 255 in each channel with no light in the scene, so pixels can
        // be compared exactly.
        white->setUnlit(true);
        MaterialLibrary::add("flat-white", white);
    }
    // Cuts the screen position down to whole pixels and drops alpha. The point, moved right by dx,
    // must lie inside the image.
    static Rgb at(const Image& img, const Vec3& screen, int dx = 0) {
        const std::uint8_t* p = img.pixel(int(screen.x) + dx, int(screen.y));
        return {p[0], p[1], p[2]};
    }
};

TEST_F(OutlineGlTest, TheOutlineShowsThroughAWallAndLeavesTheShapeInsideAlone) {
    Camera* camera = addCamera(scene(), {0, 0, 0});
    camera->BackgroundColor = Color::black;
    addRenderer(scene(), "Wall", {0, 0, 3}, "flat-white", Vec3(8, 8, 0.2f));
    MeshRenderer* hidden = addRenderer(scene(), "Hidden", {0, 0, 6}, "flat-white");
    auto* h = hidden->gameObject().addComponent<OutlineHighlight>();
    h->Color = Color{1.0f, 0.0f, 0.0f, 1.0f};
    h->Width = 36.0f; // 6 pixels at 180 lines
    h->FillAlpha = 0.0f;

    // The highlight is attached and set up but still off, so this frame is the picture without an
    // outline.
    const Image plain = frame();
    // The silhouette's right edge (the near face's edge) and the middle of the shape, on screen
    // (known once a frame has set the screen size).
    const Vec3 edge = camera->worldToScreenPoint({0.5f, 0.0f, 5.5f});
    const Vec3 middle = camera->worldToScreenPoint({0.0f, 0.0f, 5.5f});
    EXPECT_EQ(at(plain, edge, 3), (Rgb{255, 255, 255})) << "the wall hides the box";

    h->setHighlighted(true);
    const Image lit = frame();
    // Three pixels out lies in the middle of the 6-pixel ring, while 20 pixels out is well past
    // it.
    const Rgb ring = at(lit, edge, 3);
    EXPECT_GT(ring[0], 200);
    EXPECT_LT(ring[1], 40) << "red outline over the wall just outside the hidden shape";
    EXPECT_EQ(at(lit, middle), (Rgb{255, 255, 255})) << "no fill: the shape's inside stays the wall";
    EXPECT_EQ(at(lit, edge, 20), (Rgb{255, 255, 255})) << "the outline is only a few pixels wide";

    h->FillAlpha = 0.5f;
    // Red stays at 255, and green becomes half of the wall's 255, about 128. A new frame is drawn
    // here, so the new FillAlpha counts.
    const Rgb filled = at(frame(), middle);
    EXPECT_NEAR(filled[0], 255, 2);
    EXPECT_NEAR(filled[1], 128, 3) << "half red over white inside the shape";
}

} // namespace
} // namespace engine
