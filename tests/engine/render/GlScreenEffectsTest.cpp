/*
 * Renders small scenes on the GPU and judges the screen blur and blood decals by measuring the
 * pixels read back. Each fixture builds its scene in SetUp; a test then sets a blur strength or a
 * material float, calls frame() to step and read the image, and reduces it to one number, such as
 * summed edge contrast or a count of red pixels. The checks mostly compare such numbers between
 * frames of one scene, so the order of settings and frames matters. The quality level is global
 * state, which both fixtures set themselves.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Decal.h"
#include "engine/render/GlScreenBlur.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ScreenBlur.h"
#include "GlSceneFixture.h"
#include "RenderSceneBuilder.h"

#include <gtest/gtest.h>

// The screen blur and the blood decals' programs, drawn on the GPU.
namespace engine {
namespace {

using test::addCamera;
using test::addLight;
using test::addRenderer;
using test::brightness;
using test::pixelAt;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Unlit, so a card's pixels depend on its colour and not on lights. It is registered under its
// name because addRenderer() picks materials by name.
std::shared_ptr<Material> flat(const char* name, Color c) {
    auto m = std::make_shared<Material>(name);
    m->setColor(c);
    m->setUnlit(true);
    MaterialLibrary::add(name, m);
    return m;
}

// How much neighbouring pixels differ, summed over the picture: edges make it, blur takes it.
long long sharpness(const Image& img) {
    long long sum = 0;
    // Only neighbours in a row are compared, which suits upright bars. Widening an edge alone does
    // not lower the sum: 0, 255 adds 255, and so does 0, 100, 255. It falls once the bars' peaks
    // sink and the gaps between them brighten.
    for (int y = 0; y < img.height; ++y)
        for (int x = 1; x < img.width; ++x)
            sum += std::abs(brightness(pixelAt(img, x, y)) - brightness(pixelAt(img, x - 1, y)));
    return sum;
}

class GlScreenBlurTest : public test::GlSceneFixture<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be checked here before the scene is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        emptyScene();
        flat("black-card", Color{0.0f, 0.0f, 0.0f, 1.0f});
        flat("white-card", Color{1.0f, 1.0f, 1.0f, 1.0f});
        Camera* camera = addCamera(scene(), {0, 0, -5});
        addRenderer(scene(), "Back", {0, 0, 1}, "black-card", {20, 20, 0.1f});
        // Bars stand at x = -4 to 4, one unit apart and 0.3 wide. The fifth (i = 4) is at x = 0,
        // so the picture's centre pixel falls on white.
        for (int i = 0; i < 9; ++i) addRenderer(scene(), "Bar", {-4.0f + float(i), 0, 0}, "white-card", {0.3f, 6, 0.1f});
        blur = camera->gameObject().addComponent<ScreenBlur>();
        MaterialLibrary::add("screen-blur", std::make_shared<Material>("screen-blur"));
    }
    void TearDown() override {
        // The level outlives the fixture and the strength test ends on Low, so it is put back
        // here, where it also runs after a failed check.
        GraphicsQuality::setLevel(QualityLevel::High);
        GlSceneFixture::TearDown();
    }
    ScreenBlur* blur = nullptr;
};

TEST_F(GlScreenBlurTest, TheStrengthSoftensThePictureMoreTheHigherItIsOnBothLevels) {
    for (QualityLevel level : {QualityLevel::High, QualityLevel::Low}) {
        SCOPED_TRACE(GraphicsQuality::name(level));
        GraphicsQuality::setLevel(level);
        blur->setStrength(0.0f);
        const Image sharp = frame();
        // Counts the passes that remain without blur, so that the difference below is the blur's
        // own. The stats describe the latest step and must be read before the next frame().
        const int postWithout = module->stats().postDrawCalls;
        blur->setStrength(0.5f);
        const long long faint = sharpness(frame());
        blur->setStrength(1.0f);
        const long long soft = sharpness(frame());
        EXPECT_EQ(module->stats().postDrawCalls - postWithout, 4) << "down, one round across and up, back over";
        blur->setStrength(3.0f);
        const long long wide = sharpness(frame());
        EXPECT_FLOAT_EQ(module->stats().blur, 3.0f);
        const long long crisp = sharpness(sharp);
        EXPECT_LT(faint, crisp * 95 / 100) << "half strength already blends some blur in";
        EXPECT_LT(soft, faint);
        EXPECT_LT(wide, soft * 9 / 10) << "a stronger blur spreads further";
        // The bars' middles lose their white into the black around them, the picture its edges.
        const Image blurred = frame();
        const int middle = brightness(pixelAt(blurred, kWidth / 2, kHeight / 2));
        EXPECT_GT(brightness(pixelAt(sharp, kWidth / 2, kHeight / 2)), 240);
        EXPECT_LT(middle, 235);
        blur->setStrength(0.0f);
        // The whole image must match byte for byte, which also shows that nothing of the earlier
        // blurred frames lingers.
        EXPECT_EQ(frame().rgba, sharp.rgba) << "at 0 the blur draws nothing";
        EXPECT_EQ(module->stats().postDrawCalls, postWithout);
    }
}

TEST_F(GlScreenBlurTest, WiderBlursWorkOnSmallerImagesAndAnInactiveBlurDrawsNothing) {
    // Up to 2 the scale adds rounds, and from 3 it moves to a smaller image. A huge scale gets the
    // same plan as 8, NaN the same as 0, and low quality drops a round at 8 but keeps the level.
    const struct {
        float scale;
        bool low;
        int level, rounds;
    } plans[] = {{0.0f, false, 0, 0}, {1.0f, false, 0, 1}, {2.0f, false, 0, 2}, {3.0f, false, 1, 2},
                 {8.0f, false, 2, 2}, {8.0f, true, 2, 1}, {1e9f, false, 2, 2}, {std::nanf(""), false, 0, 0}};
    for (const auto& p : plans) {
        const GlScreenBlur::Plan plan = GlScreenBlur::planFor(p.scale, p.low);
        EXPECT_EQ(plan.level, p.level) << p.scale;
        EXPECT_EQ(plan.rounds, p.rounds) << p.scale;
        // Without rounds nothing is sampled, so the spread is only checked for plans that blur.
        if (plan.rounds) EXPECT_LE(plan.spread, 2.0f) << "taps close enough to leave no gaps";
    }
    blur->setStrength(6.0f);
    frame();
    // Level n takes n + 1 passes down, each round two, the way back one, and the finish one. Here
    // that is 3 + 4 + 1 + 1 = 9.
    EXPECT_EQ(module->stats().postDrawCalls, 1 + 1 + 2 + 4 + 1) << "finish, down three levels, two rounds, back over";
    // The strength stays at 6, so the drop to the single finish pass comes from the enabled flag
    // alone.
    blur->setEnabled(false);
    frame();
    EXPECT_EQ(module->stats().blur, 0.0f) << "a blur that is not enabled draws nothing";
    EXPECT_EQ(module->stats().postDrawCalls, 1);
}

// A lit floor seen from above, a blood decal on it.
class GlBloodDecalTest : public test::GlSceneFixture<kWidth, kHeight> {
protected:
    void SetUp() override {
        GlSceneFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GraphicsQuality::setLevel(QualityLevel::High);
        emptyScene();
        auto floor = std::make_shared<Material>("pale-floor");
        floor->setColor(Color{0.6f, 0.6f, 0.6f, 1.0f});
        MaterialLibrary::add("pale-floor", floor);
        addCamera(scene(), {0, 3, 0}, {90, 0, 0});
        // One unit thick and centred at y = -0.5, so the floor's top lies at y = 0, where the
        // decal is placed.
        addRenderer(scene(), "Floor", {0, -0.5f, 0}, "pale-floor", {10, 1, 10});
        addLight(scene(), LightType::Point, {0, 2.5f, 0}, 10.0f)->Intensity = 0.5f;
    }
    // Makes a material and an object whose Decal and MeshRenderer both name it. The object stays
    // at the origin with a height of 0.4, so its volume reaches from y = -0.2 to 0.2 and straddles
    // the floor's top. The returned renderer belongs to the scene object.
    MeshRenderer& decal(const char* name, SurfaceShader shader, const char* texture) {
        auto m = std::make_shared<Material>(name);
        m->setShader(shader);
        m->setTextureName(texture);
        m->setTransparent(true);
        m->setColor(Color{0.5f, 0.02f, 0.02f, 1.0f});
        MaterialLibrary::add(name, m);
        GameObject* o = scene().createObject("Decal");
        o->transform().setLocalScale({2, 0.4f, 2});
        auto* d = o->addComponent<Decal>();
        d->Material = name;
        auto* r = o->addComponent<MeshRenderer>();
        r->Material = name;
        return *r;
    }
    // Pixels clearly redder than the pale floor.
    static int bloodPixels(const Image& img) {
        int n = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const auto c = pixelAt(img, x, y);
                // The comparison adds 0 or 1. Red 121 over green 80 counts, 120 over 80 does not;
                // the grey floor has equal channels and stays below the margin.
                n += c[0] > c[1] + 40;
            }
        return n;
    }
};

TEST_F(GlBloodDecalTest, APoolCoversMoreOfTheFloorAsItsScaleGrows) {
    MeshRenderer& pool = decal("pool-test", SurfaceShader::Pool, "blood-pool");
    int last = -1;
    for (float scale : {0.0f, 15.0f, 45.0f, 90.0f}) {
        pool.material()->setFloat("_MeshScale", scale);
        pool.material()->setFloat("_Depth1", 1.0f);
        const Image img = frame();
        const int covered = bloodPixels(img);
        if (scale == 0.0f) EXPECT_EQ(covered, 0) << "no pool yet";
        else EXPECT_GT(covered, last + 50) << "at " << scale;
        // The pass at scale 0 leaves 0 here, so scale 15 needs more than 50 red pixels, and each
        // later scale more than 50 beyond the one before.
        last = covered;
    }
    // The scale is still 90 from the loop, so an empty floor can only be due to the fade.
    pool.material()->setFloat("_Fade", 1.0f);
    EXPECT_EQ(bloodPixels(frame()), 0) << "faded out";
}

TEST_F(GlBloodDecalTest, AStreakShowsMoreOfItsRunsAsTheOffsetNearsItsEndAndDriesDarker) {
    MeshRenderer& run = decal("run-test", SurfaceShader::Drip, "blood-run");
    run.material()->setFloat("_YOffset", -1.0f);
    const Image clean = frame();
    EXPECT_EQ(bloodPixels(clean), 0) << "the run has not started";
    // Pixels the blood changed, and the lowest of them (the runs' fronts).
    auto stained = [&](const Image& img, int& lowest) {
        int n = 0;
        lowest = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const auto a = pixelAt(img, x, y), b = pixelAt(clean, x, y);
                // Measures change in any channel against the clean frame, so blood that only
                // darkens the floor counts too, unlike in bloodPixels().
                if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 30) {
                    ++n;
                    // Rows are visited from the top down, so the last one stored is the lowest on
                    // screen. It stays -1 if nothing changed.
                    lowest = y;
                }
            }
        return n;
    };
    int lowEarly = 0, lowLate = 0;
    run.material()->setFloat("_YOffset", -0.7f);
    const int early = stained(frame(), lowEarly);
    run.material()->setFloat("_YOffset", -0.05f);
    const Image full = frame();
    const int late = stained(full, lowLate);
    EXPECT_GT(early, 50) << "the splash and the runs' first stretch";
    EXPECT_GT(late, early + 40);
    EXPECT_GT(lowLate, lowEarly + 20) << "the runs reached further down";
    run.material()->setFloat("_BloodDrying", 1.0f);
    const Image dry = frame();
    long long wetRed = 0, dryRed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto w = pixelAt(full, x, y);
            // The wet frame alone chooses the pixels, and both sums run over that same set. Blood
            // that dries too dark to count as red is therefore still included in dryRed.
            if (w[0] <= w[1] + 40) continue;
            wetRed += w[0];
            dryRed += pixelAt(dry, x, y)[0];
        }
    EXPECT_GT(wetRed, 0);
    EXPECT_LT(dryRed, wetRed * 8 / 10) << "dried blood is darker";
}

} // namespace
} // namespace engine
