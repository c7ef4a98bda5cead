#include "engine/render/GlSceneRenderer.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/platform/Window.h"
#include "support/TestWindow.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderModule.h"
#include "GlSceneFixture.h"
#include "RenderSceneBuilder.h"
#include "support/EngineFixture.h"

#include <array>
#include <unistd.h>
#include <gtest/gtest.h>

// The GPU scene renderer in a hidden window (ctest runs it with SDL_VIDEODRIVER=offscreen):
// scenes built in code, frames stepped by the real engine, pixels read back from the scene
// target (top-down rows, like the screen).
namespace engine {
namespace {

using test::Rgb;
using test::brightness;
using test::addCamera;
using test::addLight;
using test::addRenderer;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class GlSceneRendererTest : public test::GlSceneFixture<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_STREQ(module->sceneRenderer().backendName(), "gl");
        emptyScene();
        // Plain materials so that pixel values are predictable.
        MaterialLibrary::add("white", material("white", Color::white));
        MaterialLibrary::add("red", material("red", Color::red));
        MaterialLibrary::add("green", material("green", Color::green));
        settings = scene().createObject("Settings")->addComponent<RenderSettings>();
        settings->AmbientColor = Color::black;
    }
    static std::shared_ptr<Material> material(const char* name, Color c, bool unlit = false) {
        auto m = std::make_shared<Material>(name);
        m->setColor(c);
        m->setSmoothness(0.0f);
        m->setUnlit(unlit);
        return m;
    }

    static Rgb at(const Image& img, int x, int y) { return test::pixelAt(img, x, y); }

    RenderSettings* settings = nullptr;
    LogCapture log;
};

::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 3) {
    return test::nearRgb(got, want, tolerance);
}

TEST_F(GlSceneRendererTest, ALitBoxShowsWhereTheCameraLooksOverTheBackground) {
    Camera* camera = addCamera(scene(), {0, 0, 0});
    camera->BackgroundColor = Color{0.0f, 0.0f, 0.5f, 1.0f};
    addRenderer(scene(), "Box", {0, 0, 3}, "white");
    addRenderer(scene(), "Right", {1.6f, 0, 3}, "red", Vec3(0.5f));
    addRenderer(scene(), "Above", {0, 1.1f, 3}, "green", Vec3(0.5f));
    addLight(scene(), LightType::Point, {0, 0, 1});
    const Image img = frame();
    ASSERT_EQ(img.width, kWidth);
    const int cx = kWidth / 2, cy = kHeight / 2;
    const Rgb centre = at(img, cx, cy);
    EXPECT_GT(centre[0], 150); // lit white, softened by the shoulder
    EXPECT_NEAR(centre[0], centre[1], 2);
    EXPECT_NEAR(centre[1], centre[2], 2);
    EXPECT_TRUE(near(at(img, 2, 2), {0, 0, 128}, 1)); // background
    EXPECT_TRUE(near(at(img, kWidth - 3, kHeight - 3), {0, 0, 128}, 1));

    // +X lands right on screen, +Y up (rows are top-down).
    const Rgb right = at(img, cx + int(0.533f * cx), cy);
    EXPECT_GT(right[0], 60);
    EXPECT_LT(right[1], 10);
    const Rgb above = at(img, cx, cy - int(0.635f * cy));
    EXPECT_GT(above[1], 60);
    EXPECT_LT(above[0], 10);

    // The face turned from the light gets only the (black) ambient: a box seen from behind its light.
    camera->transform().setPosition({0, 0, 6});
    camera->transform().setEulerAngles({0, 180, 0});
    EXPECT_TRUE(near(at(frame(), cx, cy), {0, 0, 0}, 1));
}

TEST_F(GlSceneRendererTest, FogFadesFarObjectsTowardsItsColour) {
    addCamera(scene(), {0, 0, 0});
    addRenderer(scene(), "Near", {-0.6f, 0, 3}, "white", Vec3(0.5f));
    addRenderer(scene(), "Far", {4, 0, 25}, "white", Vec3(4.0f));
    Light* sun = addLight(scene(), LightType::Directional, {0, 0, 0}, 1.0f, {0, 0, 0});
    sun->Intensity = 0.6f;
    const Vec3 nearPoint(-0.6f, 0, 2.75f), farPoint(4, 0, 23);
    const Image clear = frame();
    const Rgb nearClear = seen(clear, nearPoint), farClear = seen(clear, farPoint);
    EXPECT_GT(brightness(nearClear), 100);
    EXPECT_TRUE(near(nearClear, farClear, 4)); // same light on both without fog

    settings->Fog = true;
    settings->FogMode = FogMode::Linear;
    settings->FogStartDistance = 0.0f;
    settings->FogEndDistance = 30.0f;
    settings->FogColor = Color{0.5f, 0.0f, 0.0f, 1.0f};
    const Image fogged = frame();
    const Rgb nearFog = seen(fogged, nearPoint), farFog = seen(fogged, farPoint);
    EXPECT_GT(nearFog[1], nearClear[1] * 8 / 10); // the near box keeps most of its colour
    EXPECT_LT(farFog[1], farClear[1] / 2);         // the far one sinks into the fog...
    EXPECT_GT(farFog[0], farFog[1] + 60);          // ...which is red

    settings->FogColor = Color::black; // and darkens in a black fog, by every mode
    for (FogMode mode : {FogMode::Linear, FogMode::Exponential, FogMode::ExponentialSquared}) {
        settings->FogMode = mode;
        settings->FogDensity = 0.1f;
        const Image img = frame();
        EXPECT_GT(brightness(seen(img, nearPoint)), brightness(seen(img, farPoint)) + 40) << int(mode);
    }
}

TEST_F(GlSceneRendererTest, LightsReachNoFurtherThanTheirRangeAndCone) {
    addCamera(scene(), {0, 8, 0}, {90, 0, 0}); // looking straight down, +Z up the screen
    addRenderer(scene(), "Floor", {0, 0, 0}, "white", {20, 1, 20}, "plane");
    addLight(scene(), LightType::Point, {-2, 1, 0}, 3.0f);
    const Image img = frame();
    // Metres on the floor to pixels: the view is 2 * 8 * tan(30) = 9.24 m tall.
    const float pxPerMetre = float(kHeight) / 9.2376f;
    auto floorPixel = [&](float x, float z) {
        return at(img, int(kWidth / 2 + x * pxPerMetre), int(kHeight / 2 - z * pxPerMetre));
    };
    EXPECT_GT(brightness(floorPixel(-2, 0)), 120);
    EXPECT_GT(brightness(floorPixel(-2, 2.5f)), 0);             // still inside the range (3 m from the lamp)
    EXPECT_EQ(brightness(floorPixel(-2, 3.2f)), 0);              // just beyond it: nothing
    EXPECT_EQ(brightness(floorPixel(2.5f, 0)), 0);

    // A spot lights its cone and nothing beside it, though its range reaches further.
    Light* spot = addLight(scene(), LightType::Spot, {3, 4, 0}, 12.0f, {90, 0, 0});
    spot->SpotAngle = 30.0f;
    const Image lit = frame();
    EXPECT_GT(brightness(at(lit, int(kWidth / 2 + 3 * pxPerMetre), kHeight / 2)), 100);
    EXPECT_EQ(brightness(at(lit, int(kWidth / 2 + 3 * pxPerMetre), int(kHeight / 2 - 3.5f * pxPerMetre))), 0);
}

TEST_F(GlSceneRendererTest, ACameraDrawsIntoATextureThatAMaterialShowsUpright) {
    // The page camera sees red above green; the screen camera looks at a quad showing that page.
    const RenderTargetHandle page = renderer->createRenderTarget(64, 64);
    Camera* pageCamera = addCamera(scene(), {100, 0, 0}, Vec3(0), "PageCamera");
    pageCamera->setTargetTexture(page);
    pageCamera->Depth = -1;
    addRenderer(scene(), "Top", {100, 0.6f, 2}, "red", Vec3(2, 1.2f, 0.1f));
    addRenderer(scene(), "Bottom", {100, -0.6f, 2}, "green", Vec3(2, 1.2f, 0.1f));
    addLight(scene(), LightType::Point, {100, 0, 0.5f}, 20.0f)->Intensity = 1.5f;

    addCamera(scene(), {0, 0, 0}, Vec3(0), "Screen");
    auto shown = material("page", Color::white, true);
    shown->setRenderTarget(page);
    MeshRenderer* quad = addRenderer(scene(), "Book", {0, 0, 2}, "white", {3, 3, 1}, "quad");
    quad->setSharedMaterial(shown);

    const Image img = frame();
    const auto pageImage = renderer->readPixels(page);
    ASSERT_TRUE(pageImage);
    EXPECT_GT(at(*pageImage, 32, 10)[0], 100); // the target itself, top-down: red on top
    EXPECT_GT(at(*pageImage, 32, 54)[1], 100);
    const Rgb top = at(img, kWidth / 2, kHeight / 2 - 30);
    const Rgb bottom = at(img, kWidth / 2, kHeight / 2 + 30);
    EXPECT_GT(top[0], 100);
    EXPECT_LT(top[1], 20);
    EXPECT_GT(bottom[1], 100);
    EXPECT_LT(bottom[0], 20);
}

TEST_F(GlSceneRendererTest, ProceduralTexturesDrawDetailedAndTheSameEveryTime) {
    addCamera(scene(), {0, 0, 0});
    auto wood = material("wood", Color::white, true);
    wood->setTextureName("wood-planks");
    MeshRenderer* wall = addRenderer(scene(), "Wall", {0, 0, 1}, "white", {4, 3, 1}, "quad");
    wall->setSharedMaterial(wood);
    const Image first = frame();
    const Image second = frame();
    EXPECT_EQ(first.rgba, second.rgba);
    int darkest = 255, brightest = 0;
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const int b = brightness(at(first, x, y));
            darkest = std::min(darkest, b);
            brightest = std::max(brightest, b);
        }
    EXPECT_GT(brightest - darkest, 60); // grain, plank tones and seams
    EXPECT_GT(brightest, 90);           // unlit: the texture's own colours

    // The same texture handle serves every material that names it.
    auto* gpu = static_cast<GlSceneRenderer*>(&module->sceneRenderer());
    EXPECT_EQ(gpu->namedTexture("wood-planks", 0), gpu->namedTexture("wood-planks", 0));
    EXPECT_NE(gpu->namedTexture("wood-planks", 0), gpu->namedTexture("wood-planks", 3));
}

TEST_F(GlSceneRendererTest, TexturesAreMadeWhenTheSceneArrivesNotWhenFirstSeen) {
    addCamera(scene(), {0, 0, 0});
    auto stone = material("stone", Color::white);
    stone->setTextureName("stone");
    MeshRenderer* hidden = addRenderer(scene(), "InTheCellar", {0, 0, 4}, "white");
    hidden->setSharedMaterial(stone);
    hidden->gameObject().setActive(false); // a part of the house that is not streamed in yet
    renderer->resetStats();
    step(); // the scene swaps in: its textures are made, though nothing uses them yet
    EXPECT_EQ(module->stats().objects, 0);
    EXPECT_EQ(renderer->resetStats().textureUploads, 1);
    hidden->gameObject().setActive(true);
    step();
    EXPECT_EQ(module->stats().objects, 1);
    EXPECT_EQ(renderer->resetStats().textureUploads, 0);
}

TEST_F(GlSceneRendererTest, PictureTexturesAreReadFromContentTextures) {
    const auto folder = std::filesystem::temp_directory_path() / ("marrowmere-render-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "textures");
    Image picture(2, 1);
    const std::uint8_t px[] = {255, 0, 0, 255, 0, 0, 255, 255};
    std::copy(std::begin(px), std::end(px), picture.rgba.begin());
    ASSERT_TRUE(Png::writeFile(folder / "textures" / "sign.png", picture));
    Application::setContentPath(folder);

    addCamera(scene(), {0, 0, 0});
    auto sign = material("sign", Color::white, true);
    sign->setTextureName("sign.png");
    addRenderer(scene(), "Sign", {0, 0, 1}, "white", {1.2f, 0.7f, 1}, "quad")->setSharedMaterial(sign);
    auto missing = material("missing", Color::white, true);
    missing->setTextureName("nowhere.png");
    addRenderer(scene(), "Missing", {0, 0.4f, 0.95f}, "white", {0.15f, 0.15f, 1}, "quad")->setSharedMaterial(missing);
    const Image img = frame();
    std::filesystem::remove_all(folder);
    EXPECT_GT(at(img, kWidth / 2 - 30, kHeight / 2)[0], 150); // left texel red
    EXPECT_GT(at(img, kWidth / 2 + 30, kHeight / 2)[2], 150); // right texel blue
    EXPECT_TRUE(near(seen(img, {0, 0.4f, 0.95f}), {255, 255, 255}));
    EXPECT_TRUE(log.contains("nowhere.png")); // drawn white, with a reason
}

TEST_F(GlSceneRendererTest, LeavesGlStateCleanForThe2dPasses) {
    addCamera(scene(), {0, 0, 0})->BackgroundColor = Color{0.2f, 0.4f, 0.6f, 1.0f};
    addRenderer(scene(), "Glass", {0, 0, 3}, "glass");
    addRenderer(scene(), "Box", {1, 0, 3}, "white");
    addLight(scene(), LightType::Point, {0, 0, 1});
    step();
    auto get = [](GLenum e) {
        GLint v = -1;
        gl.GetIntegerv(e, &v);
        return v;
    };
    EXPECT_EQ(get(GL_FRAMEBUFFER_BINDING), GLint(renderer->glFramebuffer({})));
    EXPECT_EQ(get(GL_DEPTH_TEST), 0);
    EXPECT_EQ(get(GL_CULL_FACE), 0);
    EXPECT_EQ(get(GL_BLEND), 0);
    EXPECT_EQ(get(GL_CURRENT_PROGRAM), 0);
    EXPECT_EQ(get(GL_VERTEX_ARRAY_BINDING), 0);
    EXPECT_EQ(get(GL_FRONT_FACE), GL_CCW);
    EXPECT_EQ(get(GL_DEPTH_WRITEMASK), 1);

    // The application's pass: the scene stretched over the window, then the interface on top.
    const int w = window->drawableWidth(), h = window->drawableHeight();
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawRenderTarget(module->sceneTarget(), RectF{0, 0, float(w), float(h)});
    renderer->drawRect({0, 0, 20, 20}, Vec4(1, 1, 0, 1));
    renderer->end();
    const auto screen = renderer->readPixels();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(near(at(*screen, 10, 10), {255, 255, 0}));
    EXPECT_TRUE(near(at(*screen, w - 5, 5), {51, 102, 153}, 2));
    EXPECT_FALSE(Gl::checkErrors("test"));
}

TEST_F(GlSceneRendererTest, SurvivesALostContext) {
    addCamera(scene(), {0, 0, 0});
    addRenderer(scene(), "Box", {0, 0, 3}, "white");
    auto wood = material("wood", Color::white);
    wood->setTextureName("wood-dark");
    addRenderer(scene(), "Wood", {1.5f, 0, 3}, "white")->setSharedMaterial(wood);
    addLight(scene(), LightType::Point, {0, 0, 1});
    const Image before = frame();

    ASSERT_TRUE(window->recreateContext());
    renderer->recreateResources(); // what the app does on DeviceReset
    const Image after = frame();
    EXPECT_EQ(before.rgba, after.rgba);
    EXPECT_TRUE(log.contains("Scene renderer: GPU resources re-created"));
}

} // namespace
} // namespace engine
