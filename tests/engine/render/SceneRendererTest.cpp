/*
 * Runs the scene renderer's front end inside the engine with a backend that records instead of
 * drawing. A test fills the scene, steps, and reads two results of that frame: the counters in
 * stats() and the views with their draw items, lights and targets. Both describe the last drawn
 * frame, so a change to the scene needs another step before it shows. Batches live on between
 * steps, which is why several tests compare one frame with the next.
 */
#include "engine/render/NullSceneRenderer.h"

#include "engine/console/Console.h"
#include "engine/core/Log.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/render/RenderCommands.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "RenderSceneBuilder.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

// The shared front end of the 3D renderer (batching, culling, lights, sorting, stats and the
// console commands) through the real engine with the headless backend.
namespace engine {
namespace {

using test::addCamera;
using test::addLight;
using test::addRenderer;

class SceneRendererTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        MaterialLibrary::setFolder(std::filesystem::path(MARROWMERE_CONTENT_DIR) / "materials");
        // The module belongs to the engine once added, and this pointer only refers to it. The
        // size callback stands for the window, so the scene image is 1280 by 720 at full scale.
        module = static_cast<RenderModule*>(
            &engine_->addModule(std::make_unique<RenderModule>(renderer, [] { return Vec2(1280, 720); })));
        module->setDrawsEveryFrame(true); // the front end under test: drawn every frame, though headless
        emptyScene();
    }
    NullSceneRenderer& backend() { return static_cast<NullSceneRenderer&>(module->sceneRenderer()); }
    const SceneRenderStats& stats() { return module->stats(); }
    // Returns a copy, which stays valid after the next step, and an empty list when the view does
    // not exist, so a size check fails plainly instead of reading past the end.
    std::vector<DrawItem> draws(std::size_t view = 0) {
        return view < backend().views().size() ? backend().views()[view].draws : std::vector<DrawItem>{};
    }

    NullRenderer2D renderer; // outlives the engine and its modules
    RenderModule* module = nullptr;
    LogCapture log;
};

TEST_F(SceneRendererTest, NothingIsDrawnWithoutACamera) {
    addRenderer(scene(), "Box", {0, 0, 5});
    step();
    EXPECT_FALSE(module->hasSceneImage());
    EXPECT_EQ(stats().cameras, 0);
    EXPECT_EQ(stats().drawCalls, 0);
    EXPECT_TRUE(backend().views().empty());

    // The same box now has a camera, which alone turns the frame from nothing into one draw call
    // and a scene image.
    Camera* camera = addCamera(scene(), {0, 0, 0});
    step();
    EXPECT_TRUE(module->hasSceneImage());
    EXPECT_TRUE(module->sceneTexture());
    EXPECT_EQ(stats().drawCalls, 1);

    // The image of the frame before must not linger: with no enabled camera the module reports
    // none.
    camera->setEnabled(false);
    step();
    EXPECT_FALSE(module->hasSceneImage());
}

TEST_F(SceneRendererTest, HeadlessFramesPrepareNothingForDrawingUntilAsked) {
    EXPECT_FALSE(RenderModule(renderer, [] { return Vec2(1280, 720); }).drawsEveryFrame());
    // The fixture switches drawing on for the other tests. This one puts back the default checked
    // in the line above.
    module->setDrawsEveryFrame(false);
    addCamera(scene(), {0, 0, 0});
    addRenderer(scene(), "Box", {0, 0, 5});
    addLight(scene(), LightType::Point, {0, 0, 4});
    step(3);
    EXPECT_FALSE(module->hasSceneImage());
    EXPECT_TRUE(backend().views().empty());
    EXPECT_EQ(stats().cameras, 0);
    EXPECT_EQ(stats().batches, 0) << "no static batch built";
    EXPECT_EQ(Screen::nativeWidth(), 1280) << "the screen still follows the window";

    // The stats command draws the scene for its answer.
    Console console;
    registerRenderCommands(console, *module);
    // No step is made between the empty views above and this command, so the view and the counts
    // in the answer come from a draw made by the command itself.
    const auto reply = console.run("stats");
    ASSERT_TRUE(reply && reply->ok);
    EXPECT_EQ(reply->value["drawCalls"], 1);
    EXPECT_EQ(reply->value["lights"], 1);
    ASSERT_EQ(backend().views().size(), 1u);
    EXPECT_EQ(draws().size(), 1u);
    EXPECT_TRUE(module->drawNow());
    step();
    EXPECT_FALSE(module->hasSceneImage()) << "the next frame draws nothing again";
}

TEST_F(SceneRendererTest, ObjectsOutsideTheViewAreCulled) {
    addCamera(scene(), {0, 1, 0});
    // The only box in front. The other four each miss the view in another way: behind, to the
    // side, too far and too low.
    MeshRenderer* ahead = addRenderer(scene(), "Ahead", {0, 1, 5});
    addRenderer(scene(), "Behind", {0, 1, -5});
    addRenderer(scene(), "FarRight", {40, 1, 5});
    addRenderer(scene(), "BeyondFarClip", {0, 1, 80});
    addRenderer(scene(), "Below", {0, -30, 3});
    step();
    EXPECT_EQ(stats().objects, 1);
    EXPECT_EQ(stats().culled, 4);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].indexCount, 36u); // one box, nothing else
    // 36 indices make 12 triangles, two for each of the six faces.
    EXPECT_EQ(stats().triangles, 12);

    // Turning round brings the one behind into view.
    Camera::main()->transform().setEulerAngles({0, 180, 0});
    // The count is one again, but now it is the box at z -5 that is seen.
    step();
    EXPECT_EQ(stats().objects, 1);
    EXPECT_EQ(draws()[0].material, ahead->drawnMaterial().get()); // same material, the other box
}

TEST_F(SceneRendererTest, CullingMaskAndVisibleFlagHideWithoutCounting) {
    Camera* camera = addCamera(scene(), {0, 0, 0});
    MeshRenderer* onLayer = addRenderer(scene(), "Layer3", {0, 0, 5});
    onLayer->gameObject().setLayer(3);
    MeshRenderer* hidden = addRenderer(scene(), "Hidden", {1, 0, 5});
    hidden->Visible = false;
    step();
    EXPECT_EQ(stats().objects, 1);
    // Clears bit 3 alone, so the camera still draws the other layers. The box on layer 3 is then
    // left out before culling, and the culled count stays at 0.
    camera->CullingMask = ~(1 << 3);
    step();
    EXPECT_EQ(stats().objects, 0);
    EXPECT_EQ(stats().culled, 0);
    // Hidden was never moved off its layer, which the mask still lets through, so the one object
    // counted now is this box.
    hidden->Visible = true;
    step();
    EXPECT_EQ(stats().objects, 1);
}

TEST_F(SceneRendererTest, LightsOutOfViewAreCulledAndObjectsTakeTheStrongestEight) {
    addCamera(scene(), {0, 0, 0});
    addRenderer(scene(), "Box", {0, 0, 5});
    addLight(scene(), LightType::Point, {0, 0, -40}, 5.0f, Vec3(0), "Behind"); // culled
    addLight(scene(), LightType::Directional, {0, 0, -40}, 1.0f, {50, 0, 0}, "Moon"); // never culled
    Light* off = addLight(scene(), LightType::Point, {0, 0, 4}, 5.0f, Vec3(0), "Off");
    off->Intensity = 0.0f; // neither drawn nor counted
    Light* disabled = addLight(scene(), LightType::Point, {0, 0, 4}, 5.0f, Vec3(0), "Disabled");
    disabled->setEnabled(false);
    step();
    // Only the moon is left. The point light at z -40 reaches just 5 units and counts as culled,
    // while the dark and the disabled lamp appear in neither count.
    EXPECT_EQ(stats().lights, 1);
    EXPECT_EQ(stats().lightsCulled, 1);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].lights.count, 1);

    // Twelve lamps around the box: it takes the eight nearest; a spot aimed away counts for nothing.
    for (int i = 0; i < 12; ++i)
        addLight(scene(), LightType::Point, {float(i < 6 ? 1 : 4) * (i % 2 ? 1.0f : -1.0f), 0, 5 + 0.1f * float(i)},
                 10.0f, Vec3(0), "Lamp" + std::to_string(i));
    addLight(scene(), LightType::Spot, {0, 0, 3}, 10.0f, {0, 180, 0}, "AimedAway");
    step();
    // The moon, twelve lamps and the spot. The spot is in view and so is counted here, although
    // the box does not take it.
    EXPECT_EQ(stats().lights, 14);
    ASSERT_EQ(draws().size(), 1u);
    EXPECT_EQ(draws()[0].lights.count, Light::kMaxPerObject);
    // The chosen ones: the directional moon (as bright at any distance), the six lamps at 1 m,
    // and one of the six at 4 m; never the spot that looks away.
    const auto& lights = backend().views().at(0).lights;
    ASSERT_EQ(lights.size(), 14u);
    int moon = 0, near = 0, far = 0;
    for (int i = 0; i < draws()[0].lights.count; ++i) {
        // A draw item holds positions in its view's light list, not the lights themselves, so the
        // two must come from the same view and frame.
        const SceneLight& l = lights.at(draws()[0].lights.index[std::size_t(i)]);
        if (l.type == LightType::Directional) ++moon;
        else if (l.type == LightType::Spot) ADD_FAILURE() << "the spot aimed away was chosen";
        else if (std::abs(l.position.x) < 2.0f) ++near;
        else ++far;
    }
    EXPECT_EQ(moon, 1);
    EXPECT_EQ(near, 6);
    EXPECT_EQ(far, 1);
}

TEST_F(SceneRendererTest, ManyBoxesOfOneMaterialBatchIntoFewDrawCalls) {
    addCamera(scene(), {2, 6, -6}, {35, 0, 0});
    // Positions run from 0 to 4.2 on both axes, so the whole grid fits into one cell and can
    // become one batch.
    for (int x = 0; x < 8; ++x)
        for (int z = 0; z < 8; ++z)
            addRenderer(scene(), "Box", {float(x) * 0.6f, 0, float(z) * 0.6f}, "wood-floor", Vec3(0.5f));
    step();
    EXPECT_EQ(stats().objects, 64);
    EXPECT_EQ(stats().triangles, 64 * 12);
    EXPECT_EQ(stats().drawCalls, 1); // all in one 8 m cell

    // Interleaving a second material costs one more batch, not one call per box.
    for (int x = 0; x < 8; ++x)
        addRenderer(scene(), "Plank", {float(x) * 0.6f, 0.6f, 0.0f}, "plaster", Vec3(0.5f));
    step();
    EXPECT_EQ(stats().objects, 72);
    EXPECT_EQ(stats().drawCalls, 2);
    // Draws come sorted by material: each material's ranges are together.
    const auto d = draws();
    // If a later draw uses the first material again, the one just before it must use it too. A gap
    // would mean another material came between.
    for (std::size_t i = 2; i < d.size(); ++i)
        if (d[i].material == d[0].material) {
            EXPECT_EQ(d[i - 1].material, d[0].material);
        }
}

TEST_F(SceneRendererTest, ADrawRunsOnOverCulledNeighboursButNeverOverHiddenOnes) {
    // One batch (one 8 m cell) laid out in this order: seen, behind the camera, seen.
    addCamera(scene(), {2, 0, 2});
    addRenderer(scene(), "Left", {1, 0, 5}, "plaster", Vec3(0.5f));
    // The camera stands at z 2 and looks along +Z, so this box at z 0.5 is behind it. Being
    // created second puts its indices between those of the other two.
    MeshRenderer* behind = addRenderer(scene(), "Behind", {2, 0, 0.5f}, "plaster", Vec3(0.5f));
    addRenderer(scene(), "Right", {3, 0, 5}, "plaster", Vec3(0.5f));
    step();
    EXPECT_EQ(stats().objects, 2);
    EXPECT_EQ(stats().culled, 1);
    EXPECT_EQ(stats().drawCalls, 1) << "one call, the culled box's triangles included";
    // Triangles count what the call covers, not what is seen: three boxes, although only two count
    // as objects. Drawing the extra box costs less than a second call would, and it falls outside
    // the picture.
    EXPECT_EQ(stats().triangles, 3 * 12);

    behind->Visible = false; // hidden: never drawn, so the call splits around it
    step();
    EXPECT_EQ(stats().drawCalls, 2);
    EXPECT_EQ(stats().triangles, 2 * 12);
    // Each box has 36 indices in order of creation, so the hidden one holds 36 to 71. A draw must
    // end before that range or start after it.
    for (const DrawItem& d : draws())
        EXPECT_TRUE(d.firstIndex + d.indexCount <= 36 || d.firstIndex >= 72) << d.firstIndex;
}

TEST_F(SceneRendererTest, AMovingObjectLeavesItsBatchAndRejoinsAfterResting) {
    addCamera(scene(), {3, 2, -6}, {15, 0, 0});
    std::vector<MeshRenderer*> boxes; // all in one 8 m cell: one batch
    // The boxes stand at x 0.5 to 5.5, inside a single cell.
    for (int i = 0; i < 6; ++i) boxes.push_back(addRenderer(scene(), "Box", {float(i) + 0.5f, 0, 0.5f}));
    step();
    EXPECT_EQ(stats().batchesRebuilt, 1);
    step();
    EXPECT_EQ(stats().batchesRebuilt, 0); // nothing changed, nothing rebuilt

    Transform& door = boxes[2]->transform();
    for (int frame = 0; frame < 5; ++frame) {
        door.setEulerAngles({0, float(frame + 1) * 10.0f, 0});
        step();
        EXPECT_EQ(stats().moving, 1);
        // The batch is rebuilt once without the door. After that the door is drawn on its own, so
        // turning it further costs no rebuild.
        EXPECT_EQ(stats().batchesRebuilt, frame == 0 ? 1 : 0) << frame; // left its batch once
        EXPECT_EQ(stats().objects, 6);
    }
    // Writing the same pose is not moving.
    door.setEulerAngles({0, 50, 0});
    // Stays at -1 until the door is first seen back in its batch, so later frames do not overwrite
    // the result.
    int rejoinedAt = -1;
    for (int frame = 0; frame < SceneBatcher::kSettleFrames + 2; ++frame) {
        step();
        if (stats().moving == 0 && rejoinedAt < 0) {
            rejoinedAt = frame;
            // Taking the door back in changes the batch, which costs one more rebuild.
            EXPECT_EQ(stats().batchesRebuilt, 1);
        }
    }
    // Frames count from 0, so the last of kSettleFrames still frames has the number kSettleFrames
    // - 1. The loop runs two frames longer to show a late return as a wrong number.
    EXPECT_EQ(rejoinedAt, SceneBatcher::kSettleFrames - 1);
    EXPECT_EQ(stats().drawCalls, 1);
}

TEST_F(SceneRendererTest, TransparentObjectsFollowOpaquesFarthestFirst) {
    addCamera(scene(), {0, 0, 0});
    MeshRenderer* nearGlass = addRenderer(scene(), "NearGlass", {0, 0, 3}, "glass");
    MeshRenderer* farGlass = addRenderer(scene(), "FarGlass", {0.5f, 0, 9}, "glass");
    // Farthest away and created last, yet expected first because it is opaque. The order of
    // creation is the reverse of the expected one, so unsorted draws could not pass.
    MeshRenderer* wall = addRenderer(scene(), "Wall", {0, 0, 12}, "plaster", {6, 3, 0.1f});
    // Own materials so the two panes cannot merge into one call.
    nearGlass->material();
    farGlass->material();
    step();
    const auto d = draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].material, wall->drawnMaterial().get());
    EXPECT_EQ(d[1].material, farGlass->drawnMaterial().get());
    EXPECT_EQ(d[2].material, nearGlass->drawnMaterial().get());
}

TEST_F(SceneRendererTest, CamerasDrawByDepthIntoTheirTargets) {
    Camera* screen = addCamera(scene(), {0, 0, 0}, Vec3(0), "Screen");
    screen->Depth = 1;
    Camera* page = addCamera(scene(), {0, 0, 0}, Vec3(0), "PageCamera");
    // Created second but with the lower depth, so this camera's view must come first.
    page->Depth = -1;
    page->ClearFlags = CameraClearFlags::Depth;
    const RenderTargetHandle pageTarget = renderer.createRenderTarget(512, 256);
    page->setTargetTexture(pageTarget);
    addRenderer(scene(), "Box", {0, 0, 5});
    step();
    const auto& views = backend().views();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].target, pageTarget);
    EXPECT_EQ(views[0].size, (PixelSize{512, 256}));
    EXPECT_EQ(views[0].clearFlags, CameraClearFlags::Depth);
    // A camera without a target texture draws into the module's own scene target.
    EXPECT_EQ(views[1].target, module->sceneTarget());
    EXPECT_EQ(views[1].size, (PixelSize{1280, 720}));
    // The aspect follows the target, 512 / 256, and not the window.
    EXPECT_NEAR(page->aspect(), 2.0f, 1e-6f);
    EXPECT_TRUE(module->hasSceneImage());
    EXPECT_EQ(stats().cameras, 2);

    // Only the page camera left: the page is drawn, the screen image is not.
    screen->setEnabled(false);
    step();
    EXPECT_FALSE(module->hasSceneImage());
    ASSERT_EQ(backend().views().size(), 1u);

    // A target that is gone: skipped with one warning.
    renderer.destroyRenderTarget(pageTarget);
    step();
    // A second frame with the missing target, so that a warning on each frame would be counted
    // twice below.
    step();
    EXPECT_TRUE(backend().views().empty());
    int warnings = 0;
    // The comparison adds 1 for each line with the text.
    for (const auto& line : log.lines()) warnings += line.find("does not exist") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST_F(SceneRendererTest, DestroyedRenderersFreeTheirBatches) {
    addCamera(scene(), {0, 0, 0});
    MeshRenderer* a = addRenderer(scene(), "A", {0, 0, 5}, "brick");
    addRenderer(scene(), "B", {1, 0, 5}, "stone");
    step();
    // Two materials cannot share a batch, so each box has its own.
    EXPECT_EQ(stats().batches, 2);
    // A was the only member of its batch, so the next step drops that batch and the backend is
    // told to release its block.
    scene().destroy(&a->gameObject());
    step();
    EXPECT_EQ(stats().batches, 1);
    EXPECT_EQ(stats().objects, 1);
    EXPECT_EQ(backend().releasedBlocks().size(), 1u);

    // A new scene drops the old batches.
    emptyScene("Next");
    step();
    EXPECT_EQ(stats().batches, 0);
    // The list of released blocks keeps growing over the test: one from A, and now one from B.
    EXPECT_EQ(backend().releasedBlocks().size(), 2u);
}

TEST_F(SceneRendererTest, ConsoleCommandsReportAndSwitch) {
    Console console;
    registerRenderCommands(console, *module);
    addCamera(scene(), {0, 0, 0});
    addRenderer(scene(), "Box", {0, 0, 5});
    addRenderer(scene(), "Behind", {0, 0, -5});
    addLight(scene(), LightType::Point, {0, 0, 4});
    addLight(scene(), LightType::Point, {0, 0, -50}, 3.0f);
    step();

    auto reply = console.run("stats");
    ASSERT_TRUE(reply && reply->ok) << (reply ? reply->error : "");
    EXPECT_EQ(reply->value["drawCalls"], 1);
    EXPECT_EQ(reply->value["triangles"], 12);
    EXPECT_EQ(reply->value["objects"], 1);
    EXPECT_EQ(reply->value["culled"], 1);
    EXPECT_EQ(reply->value["lights"], 1);
    EXPECT_EQ(reply->value["lightsCulled"], 1);
    EXPECT_EQ(reply->value["renderScale"], 1.0);
    EXPECT_EQ(reply->value["backend"], "null");

    // Fog belongs to the scene, so the command fails until a settings object exists, and the same
    // words work after one is added.
    reply = console.run("fog on");
    EXPECT_FALSE(reply->ok); // no RenderSettings in this scene
    auto* settings = scene().createObject("Settings")->addComponent<RenderSettings>();
    reply = console.run("fog on");
    ASSERT_TRUE(reply->ok);
    EXPECT_TRUE(settings->Fog);
    EXPECT_TRUE(RenderSettings::fogEnabled());
    EXPECT_TRUE(console.run("fog off")->ok);
    EXPECT_FALSE(settings->Fog);
    EXPECT_FALSE(console.run("fog maybe")->ok);

    reply = console.run("renderscale 0.5");
    ASSERT_TRUE(reply->ok);
    EXPECT_EQ(reply->value, 0.5);
    step();
    // Half of 1280 by 720. The new scale shows only in a frame drawn after the command.
    EXPECT_EQ(backend().views()[0].size, (PixelSize{640, 360}));
    EXPECT_EQ(console.run("stats")->value["renderScale"], 0.5);
    // The answer gives the scale in use, not the one asked for.
    EXPECT_EQ(console.run("renderscale 0.01")->value, 0.1f); // clamped by the renderer
    // A number that is too small is raised to the limit, but a missing, negative or malformed one
    // is refused, also when only its end is wrong, as in 0.5x.
    for (const char* bad : {"renderscale", "renderscale fast", "renderscale -1", "renderscale 0.5x"})
        EXPECT_FALSE(console.run(bad)->ok) << bad;

    // The device's graphics: the level sets every effect, each can then be switched alone.
    reply = console.run("graphics quality low");
    ASSERT_TRUE(reply->ok);
    EXPECT_EQ(reply->value["quality"], "low");
    EXPECT_EQ(reply->value["bloom"], false);
    EXPECT_EQ(reply->value["postPasses"], false);
    // Both settings go in one command. The level has to take effect before the single switch, or
    // it would turn the grain on again.
    reply = console.run("graphics quality high grain off");
    ASSERT_TRUE(reply->ok);
    EXPECT_EQ(reply->value["bloom"], true);
    EXPECT_EQ(reply->value["grain"], false);
    EXPECT_FALSE(GraphicsQuality::current().grain);
    EXPECT_TRUE(console.run("graphics shadows off")->ok);
    // Switching shadows off shows as a budget of no shadow maps.
    EXPECT_EQ(GraphicsQuality::current().maxShadowMaps(), 0);
    for (const char* bad : {"graphics quality", "graphics quality ultra", "graphics bloom maybe", "graphics sharpness on"})
        EXPECT_FALSE(console.run(bad)->ok) << bad;
    // The quality is shared by the whole process, not owned by the fixture, so it is set back to
    // high with all its effects before other tests run.
    GraphicsQuality::setLevel(QualityLevel::High);
}

} // namespace
} // namespace engine
