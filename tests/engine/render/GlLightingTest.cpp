/*
 * Renders small scenes on the GPU and judges the lighting from the brightness of chosen pixels and
 * from the module's draw statistics. Tests build a scene, take a frame, change one setting and
 * take another, so most checks compare two images rather than rely on absolute colours. Ambient
 * light is black and surfaces share one matte grey, which leaves the lights under test to explain
 * the differences. The quality level is global state, set before each test and again after it.
 */
#include "engine/render/GlSceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/MaterialLibrary.h"
#include "GlSceneFixture.h"
#include "RenderSceneBuilder.h"

#include <array>
#include <gtest/gtest.h>

// Light as the player sees it, on the GPU: shadows of spot lights and of the moon, the tone
// curve, and the post passes of the high quality level against the low one.
namespace engine {
namespace {

using test::Rgb;
using test::brightness;
using test::addCamera;
using test::addLight;
using test::addRenderer;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

class GlLightingTest : public test::GlSceneFixture<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the code below would go on with a fixture that was never completed.
        if (IsSkipped() || HasFatalFailure()) return;
        GraphicsQuality::setLevel(QualityLevel::High);
        emptyScene();
        auto white = std::make_shared<Material>("matte");
        white->setColor(Color{0.8f, 0.8f, 0.8f, 1.0f});
        // Zero smoothness is there to keep glossy highlights out of the brightness comparisons.
        white->setSmoothness(0.0f);
        MaterialLibrary::add("matte", white);
        settings = scene().createObject("Settings")->addComponent<RenderSettings>();
        // With no ambient light a shadowed point goes nearly dark, which is what makes the "less
        // than a third" checks meaningful.
        settings->AmbientColor = Color::black;
    }
    void TearDown() override {
        // Tests here lower the level or switch shadows off in the current settings, and that state
        // outlives the scene.
        GraphicsQuality::setLevel(QualityLevel::High);
        GlSceneFixture::TearDown();
    }
    static Rgb at(const Image& img, int x, int y) { return test::pixelAt(img, x, y); }
    static ::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 1) {
        return test::nearRgb(got, want, tolerance);
    }
    // A floor seen from above, a post standing on it, and a light that throws the post's shadow
    // towards +X.
    void floorAndPost() {
        // Looking straight down, +X is right in the image and +Z is up. The floor's top is at y =
        // 0 and the post stands on it from 0 to 2, between x = -1.3 and -0.7.
        addCamera(scene(), {0, 9, 0}, {90, 0, 0});
        addRenderer(scene(), "Floor", {0, -0.5f, 0}, "matte", {20, 1, 20});
        addRenderer(scene(), "Post", {-1, 1, 0}, "matte", {0.6f, 2, 0.6f});
    }

    RenderSettings* settings = nullptr;
    LogCapture log;
};

TEST_F(GlLightingTest, ASpotLightMarkedShadowsDarkensTheFloorBehindWhatItLightsFirst) {
    floorAndPost();
    // Low and to the left: the post's shadow falls on the floor to its right.
    Light* spot = addLight(scene(), LightType::Spot, {-4, 1.5f, 0}, 14.0f, {10, 90, 0});
    spot->SpotAngle = 80.0f;
    spot->Intensity = 2.0f;
    // On the way from the light to the first point the ray passes x = -1 at height 0.6, inside the
    // 2 unit post. The ray to the second point is at z = 1.32 there, clear of the post's 0.3 half
    // width, yet still inside the 80 degree cone.
    const Vec3 behind(1.0f, 0.0f, 0.0f), beside(1.0f, 0.0f, 2.2f);
    const Image plain = frame();
    EXPECT_GT(brightness(seen(plain, behind)), 60) << "no shadows unless the light asks for them";

    spot->Shadows = true;
    const Image shadowed = frame();
    EXPECT_LT(brightness(seen(shadowed, behind)), brightness(seen(plain, behind)) / 3);
    EXPECT_GT(brightness(seen(shadowed, beside)), 60) << "beside the shadow the floor stays lit";
    // One light with shadows costs one map. The count belongs to the last frame, so it is read
    // right after frame().
    EXPECT_EQ(module->stats().shadowMaps, 1);
    EXPECT_GT(module->stats().shadowDrawCalls, 0);

    // Changes the live settings without changing the level. The light still asks for shadows, but
    // no map is drawn and the floor is lit as before.
    GraphicsQuality::current().shadows = false;
    EXPECT_GT(brightness(seen(frame(), behind)), 60) << "switched off on the device";
    EXPECT_EQ(module->stats().shadowMaps, 0);
}

TEST_F(GlLightingTest, TheMoonsShadowMapIsDrawnOnceAndKeptWhileNothingChanges) {
    floorAndPost();
    // The light travels down at 45 degrees towards +X, so a post 2 high throws a shadow 2 long,
    // from its right side at -0.7 to about 1.3. The point at 0.8 lies in it, and the one at -3 is
    // on the lit side.
    Light* moon = addLight(scene(), LightType::Directional, {0, 0, 0}, 10.0f, {45, 90, 0});
    moon->Intensity = 1.0f;
    moon->Shadows = true;
    const Image first = frame();
    EXPECT_EQ(module->stats().shadowMaps, 1);
    const Vec3 behind(0.8f, 0.0f, 0.0f), open(-3.0f, 0.0f, 0.0f);
    EXPECT_LT(brightness(seen(first, behind)), brightness(seen(first, open)) / 3);
    const Image second = frame();
    EXPECT_EQ(module->stats().shadowMaps, 0) << "nothing moved: the map is kept";
    // Equality of the whole image shows that the kept map gives the same shadows as a freshly
    // drawn one.
    EXPECT_EQ(first.rgba, second.rgba);

    // Moving the post moves its shadow (the batch changes, so does the map).
    scene().findByPath("Post")->transform().setPosition({-1, 1, 3});
    // The picture is dropped; this frame lets the renderer meet the moved post before the steps
    // that settle it.
    frame();
    for (int i = 0; i < 40; ++i) step(); // comes to rest in its batch again
    const Image moved = frame();
    // The post is now at z = 3 and its shadow has gone with it, so the point that was dark at z =
    // 0 is lit.
    EXPECT_GT(brightness(seen(moved, behind)), brightness(seen(first, behind)) * 2);
}

TEST_F(GlLightingTest, GlassThatCastsNoShadowLetsTheLightThrough) {
    floorAndPost();
    auto glass = std::make_shared<Material>("window-glass");
    glass->setCastsShadows(false);
    MaterialLibrary::add("window-glass", glass);
    // Swapping the material name is enough: whether a shadow is cast is a property of the
    // material, and the post's shape and place stay the same.
    scene().findByPath("Post")->getComponent<MeshRenderer>()->Material = "window-glass";
    Light* moon = addLight(scene(), LightType::Directional, {0, 0, 0}, 10.0f, {45, 90, 0});
    moon->Shadows = true;
    const Image img = frame();
    // The first point would be in the post's shadow, the second has the same x but lies well to
    // the side. A directional light reaches both equally, so nearly equal brightness means nothing
    // blocked it.
    EXPECT_NEAR(brightness(seen(img, {0.8f, 0, 0})), brightness(seen(img, {0.8f, 0, 2.5f})), 3);
}

TEST_F(GlLightingTest, TheToneCurveKeepsDarksAndRollsBrightLightOffBelowWhite) {
    addCamera(scene(), {0, 0, 0});
    addRenderer(scene(), "Wall", {0, 0, 2}, "matte", {8, 8, 0.1f});
    // The wall's front face is at 1.95, so the lamp hangs 0.75 in front of its centre, where the
    // pixel is read.
    Light* lamp = addLight(scene(), LightType::Point, {0, 0, 1.2f}, 20.0f);
    std::vector<int> centre;
    for (float intensity : {0.05f, 0.2f, 1.0f, 4.0f, 16.0f}) {
        lamp->Intensity = intensity;
        centre.push_back(brightness(at(frame(), kWidth / 2, kHeight / 2)));
    }
    // Each step up must still be visible, even from 4 to 16. A curve that clipped at white would
    // give two equal values and fail here.
    for (std::size_t i = 1; i < centre.size(); ++i) EXPECT_GT(centre[i], centre[i - 1]) << i;
    EXPECT_GT(centre[0], 25) << "a faint light still shows (no crushed toe)";
    EXPECT_LT(centre[3], 252) << "four times the light does not burn the wall white";
}

TEST_F(GlLightingTest, PostEffectsFollowTheSceneAndTheDevice) {
    Camera* camera = addCamera(scene(), {0, 0, 0});
    camera->BackgroundColor = Color{0.3f, 0.3f, 0.3f, 1.0f};
    auto bulb = std::make_shared<Material>("bulb");
    bulb->setUnlit(true);
    // Black base colour and unlit shading leave emission as the bulb's whole output. At strength 8
    // it is far above the bloom threshold of 1 used later.
    bulb->setColor(Color::black);
    bulb->setEmissionColor(Color::white);
    bulb->setEmissionStrength(8.0f);
    MaterialLibrary::add("bulb", bulb);
    addRenderer(scene(), "Bulb", {0, 0, 4}, "bulb", Vec3(0.3f), "sphere");
    const int cx = kWidth / 2, cy = kHeight / 2;
    const Image plain = frame();
    // 0.3 * 255 = 76.5, which rounds to 77: the background must come through the finishing pass
    // unchanged by the tone curve.
    EXPECT_TRUE(near(at(plain, 2, 2), {77, 77, 77})) << "no RenderSettings look: the background as picked";
    EXPECT_TRUE(near(at(plain, cx + 40, cy), {77, 77, 77}));
    EXPECT_EQ(module->stats().postDrawCalls, 1) << "the finishing pass alone";

    settings->Vignette = 0.8f;
    settings->BloomStrength = 1.0f;
    settings->BloomThreshold = 1.0f;
    const Image look = frame();
    EXPECT_LT(brightness(at(look, 2, 2)), 60) << "the vignette darkens the corners";
    EXPECT_GT(brightness(at(look, cx + 25, cy)), 77 + 10) << "the bulb glows onto its surroundings";
    // Bloom needs several passes of its own, so the count rises well above the single finishing
    // pass.
    EXPECT_GT(module->stats().postDrawCalls, 4);

    settings->Grain = 0.1f;
    const Image grainy = frame();
    int differ = 0;
    // Counts changed pixels along a strip of 40. Grain is the one setting that differs between the
    // two frames, and more than 10 must change.
    for (int x = 100; x < 140; ++x) differ += at(grainy, x, 20) != at(look, x, 20);
    EXPECT_GT(differ, 10) << "grain";

    // Vignette, bloom and grain are still set on the scene, so the flat background that follows
    // comes from the level alone.
    GraphicsQuality::setLevel(QualityLevel::Low);
    const Image low = frame();
    EXPECT_TRUE(near(at(low, 2, 2), {77, 77, 77})) << "the low level draws no post passes";
    EXPECT_EQ(module->stats().postDrawCalls, 0);
    EXPECT_GT(brightness(at(low, cx, cy)), 240) << "and still shows the bulb";
}

} // namespace
} // namespace engine
