/*
 * Draws 2D shapes, textures and render targets through a GL context and compares single pixels
 * with values computed by hand. A test wraps its drawing in begin and end, then reads the result
 * back; an empty target handle means the window itself, another handle an off-screen target. The
 * fixture owns the window and the renderer, and the renderer has to go first because its GPU
 * objects live in the window's context. If no context can be created the tests are skipped instead
 * of failed. Expected positions use the drawable size reported by the window.
 */
#include "engine/render/GlRenderer2D.h"

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/platform/Window.h"
#include "support/TestWindow.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>

// The GPU renderer drawing into a real (hidden) window: ctest runs it with
// SDL_VIDEODRIVER=offscreen, so Mesa renders through EGL with no X server. Pixels are checked
// with readPixels, whose rows are top-down like the 2D coordinates.
namespace engine {
namespace {

using Rgba = std::array<int, 4>;

constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Channels are widened to int so that differences in the comparison below can go negative.
Rgba at(const Image& image, int x, int y) {
    const std::uint8_t* p = image.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 2, bool alpha = false) {
    // Alpha is left out unless asked for, so a want value of 255 in the fourth place is normally
    // not checked. The tolerance of 2 per channel absorbs rounding in blending.
    for (int i = 0; i < (alpha ? 4 : 3); ++i)
        if (std::abs(got[std::size_t(i)] - want[std::size_t(i)]) > tolerance)
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << "," << got[1] << "," << got[2] << "," << got[3] << ") want ("
                   << want[0] << "," << want[1] << "," << want[2] << "," << want[3] << ")";
    return ::testing::AssertionSuccess();
}

// Tightly packed RGBA bytes for one flat colour, w * h * 4 in all, usable for a whole texture or
// for a partial update.
std::vector<std::uint8_t> solid(int w, int h, Rgba c) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 4; ++k)
            out.push_back(std::uint8_t(c[std::size_t(k)]));
    return out;
}

class GlRenderer2DTest : public testing::Test {
protected:
    void SetUp() override { openWindow(WindowOptions{}); }

    // Can be called again inside a test to swap the window for one with other options; the old
    // pair is released in the same order as in TearDown.
    void openWindow(WindowOptions options) {
        renderer.reset();
        window.reset();
        std::string error;
        window = openTestWindow(kWidth, kHeight, error, options);
        // The skip returns from this function only and leaves renderer null. After SetUp the test
        // body is not run, but a test that calls openWindow itself must check renderer before
        // using it.
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        renderer = GlRenderer2D::create(window->graphicsApi(), &error);
        ASSERT_TRUE(renderer) << error;
        // The drawable size need not equal the requested one, so tests place things near the edges
        // by w and h and not by the constants.
        w = window->drawableWidth();
        h = window->drawableHeight();
    }

    void TearDown() override {
        renderer.reset(); // GPU objects go before their context
        window.reset();
    }

    Image frame() {
        auto image = renderer->readPixels();
        // A failed read is recorded as a failure and an empty image is returned, so the caller
        // never dereferences an empty result.
        EXPECT_TRUE(image);
        return image ? *image : Image{};
    }

    // Declared before the renderer on purpose: members are destroyed in reverse order, so the
    // renderer goes first even without TearDown.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer2D> renderer;
    int w = 0;
    int h = 0;
};

TEST_F(GlRenderer2DTest, ColouredQuadsLandWhereTopLeftCoordinatesSay) {
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 1, 1));
    // A rectangle is x, y, width, height and covers the half-open range: x from 10 to 39 and y
    // from 20 to 59. The pixel checks below sit on both sides of these edges.
    renderer->drawRect({10, 20, 30, 40}, Vec4(1, 0, 0, 1));
    renderer->drawRect({w - 20.0f, h - 10.0f, 20, 10}, Vec4(0, 1, 0, 1)); // bottom-right corner
    renderer->end();
    const Image img = frame();
    ASSERT_EQ(img.width, w);
    EXPECT_TRUE(near(at(img, 25, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 10, 20), {255, 0, 0, 255})); // first pixel inside
    EXPECT_TRUE(near(at(img, 9, 20), {0, 0, 255, 255}));  // just outside
    EXPECT_TRUE(near(at(img, 39, 59), {255, 0, 0, 255})); // last pixel inside
    EXPECT_TRUE(near(at(img, 40, 60), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(img, w - 1, h - 1), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, w - 1, 0), {0, 0, 255, 255}));
    // Both rectangles go out in one batch, and clearing is not counted as a draw.
    EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(GlRenderer2DTest, StraightAlphaBlendsOver) {
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawRect({0, 0, 50, 50}, Vec4(1, 1, 1, 0.5f));
    renderer->drawRect({50, 0, 50, 50}, Vec4(1, 0, 0, 1));
    // Drawn over the opaque red of the line before, so order matters: a quarter of blue gives 0.75
    // * 255 = 191 red and 0.25 * 255 = 64 blue.
    renderer->drawRect({50, 0, 50, 50}, Vec4(0, 0, 1, 0.25f));
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 25, 25), {128, 128, 128, 255}));
    EXPECT_TRUE(near(at(img, 75, 25), {191, 0, 64, 255}));
}

TEST_F(GlRenderer2DTest, TexturesDrawUprightWithUvRectsAndTint) {
    // 2x2: red green / blue white, top row first.
    const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    // Nearest filtering keeps each texel a flat 50 pixel block in the 100 pixel quad; blending
    // between texels would blur the colours being checked.
    const auto tex = renderer->createTexture(2, 2, px, {TextureFilter::Nearest});
    ASSERT_TRUE(tex);
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawTexture(tex, {0, 0, 100, 100});
    // A UV rectangle is origin and size, like a screen rectangle, with v growing downwards: 0.5,
    // 0.5 starts at the bottom-right texel.
    renderer->drawTexture(tex, {100, 0, 50, 50}, {0.5f, 0.5f, 0.5f, 0.5f}); // white texel only
    renderer->drawTexture(tex, {150, 0, 50, 50}, {0.5f, 0.5f, 0.5f, 0.5f}, Vec4(1, 1, 0, 1)); // tinted yellow
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 75, 25), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, 25, 75), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(img, 75, 75), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(img, 125, 25), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(img, 175, 25), {255, 255, 0, 255}));
}

TEST_F(GlRenderer2DTest, TextureOptionsReachTheSampler) {
    const std::vector<std::uint8_t> redGreen = {255, 0, 0, 255, 0, 255, 0, 255}; // 2x1
    const auto repeat =
        renderer->createTexture(2, 1, redGreen, {TextureFilter::Nearest, TextureWrap::Repeat});
    const auto clamp = renderer->createTexture(2, 1, redGreen, {TextureFilter::Nearest, TextureWrap::Clamp});
    // A one-pixel checkerboard minified 16x: only a mip chain averages it to grey (an
    // incomplete chain would sample black).
    std::vector<std::uint8_t> checker;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const std::uint8_t v = ((x + y) & 1) ? 255 : 0;
            checker.insert(checker.end(), {v, v, v, 255});
        }
    const auto mipmapped =
        renderer->createTexture(64, 64, checker, {TextureFilter::Linear, TextureWrap::Clamp, true});
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    // A UV width of 2 spans the two-texel image twice, so each texel takes 10 of the 40 pixels.
    // Repeating gives red, green, red, green; clamping gives red for the first 10 and green for
    // the rest.
    renderer->drawTexture(repeat, {0, 0, 40, 10}, {0, 0, 2, 1});
    renderer->drawTexture(clamp, {0, 20, 40, 10}, {0, 0, 2, 1});
    renderer->drawTexture(mipmapped, {100, 100, 4, 4});
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 15, 5), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, 25, 5), {255, 0, 0, 255}));  // repeated
    EXPECT_TRUE(near(at(img, 25, 25), {0, 255, 0, 255})); // clamped to the edge texel
    EXPECT_TRUE(near(at(img, 35, 25), {0, 255, 0, 255}));
    // Half the texels are 0 and half 255, averaging about 128. The wide tolerance allows for
    // differences in how a driver builds and picks mip levels, while still ruling out black or
    // white.
    EXPECT_TRUE(near(at(img, 101, 101), {128, 128, 128, 255}, 24));
}

TEST_F(GlRenderer2DTest, GlyphAtlasCoverageTintsAndGrows) {
    // A text atlas: white, alpha = coverage. Half coverage of red over black is half red.
    const auto atlas = renderer->createTexture(4, 4, solid(4, 4, {255, 255, 255, 0}));
    // Position and size are in texels, so these two updates fill the top half of the atlas and
    // leave the bottom half at zero coverage.
    ASSERT_TRUE(renderer->updateTexture(atlas, 0, 0, 2, 2, solid(2, 2, {255, 255, 255, 128})));
    ASSERT_TRUE(renderer->updateTexture(atlas, 2, 0, 2, 2, solid(2, 2, {255, 255, 255, 255})));
    // Each quad carries its own UV rectangle and tint. The half covered glyph in red over black
    // gives 128, the full one plain green, and the empty one leaves the background.
    const TexturedQuad glyphs[] = {
        {{0, 0, 40, 40}, {0.0f, 0.0f, 0.5f, 0.5f}, Vec4(1, 0, 0, 1)},
        {{40, 0, 40, 40}, {0.5f, 0.0f, 0.5f, 0.5f}, Vec4(0, 1, 0, 1)},
        {{80, 0, 40, 40}, {0.0f, 0.5f, 0.5f, 0.5f}, Vec4(0, 0, 1, 1)}, // zero coverage
    };
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawQuads(atlas, glyphs);
    renderer->end();
    Image img = frame();
    EXPECT_TRUE(near(at(img, 20, 20), {128, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 60, 20), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, 100, 20), {0, 0, 0, 255}));
    // Differing tints do not split the batch: one atlas means one draw call for all three glyphs.
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    // The atlas doubles: same handle, new size and content.
    ASSERT_TRUE(renderer->replaceTexture(atlas, 8, 8, solid(8, 8, {255, 255, 255, 255})));
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    // The first quad alone, with the same handle and UVs as before. Its quarter of the atlas is
    // now fully covered, so the result rises from half red to full red.
    renderer->drawQuads(atlas, std::span(glyphs, 1));
    renderer->end();
    img = frame();
    EXPECT_TRUE(near(at(img, 20, 20), {255, 0, 0, 255}));
}

TEST_F(GlRenderer2DTest, RadialFillPaintsOnlyItsSector) {
    ImageDraw d;
    d.rect = {0, 0, 100, 100};
    d.color = Vec4(1, 1, 1, 1);
    d.fill = FillMethod::Radial360;
    // A quarter turn clockwise from the bottom sweeps towards the left, so exactly the bottom-left
    // quadrant is painted.
    d.fillAmount = 0.25f;
    d.fillOrigin = FillOrigin::Bottom360;
    d.fillClockwise = true;
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawImage(d);
    // The same description is reused with another place and fill. Filling 30% from the right of
    // the range 100 to 200 paints x from 170 to 200, so 185 is white and 165 stays black.
    d.rect = {100, 0, 100, 100};
    d.fill = FillMethod::Horizontal;
    d.fillAmount = 0.3f;
    d.fillOrigin = FillOrigin::Right;
    renderer->drawImage(d);
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 25, 75), {255, 255, 255, 255})); // bottom-left quadrant
    EXPECT_TRUE(near(at(img, 75, 75), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 25, 25), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 75, 25), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 185, 50), {255, 255, 255, 255})); // right 30%
    EXPECT_TRUE(near(at(img, 165, 50), {0, 0, 0, 255}));
}

TEST_F(GlRenderer2DTest, ClipRectanglesNest) {
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->pushClip({20, 20, 60, 60});
    // The fill covers the whole window, so the shape that appears is purely the clip: 20 up to but
    // not including 80 on both axes.
    renderer->drawRect({0, 0, float(w), float(h)}, Vec4(1, 0, 0, 1));
    renderer->pushClip({50, 50, 100, 100}); // intersects to 50..80
    renderer->drawRect({0, 0, float(w), float(h)}, Vec4(0, 1, 0, 1));
    renderer->popClip();
    renderer->popClip();
    renderer->drawRect({200, 100, 10, 10}, Vec4(0, 0, 1, 1));
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 10, 10), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 30, 30), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 20, 20), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 19, 30), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 60, 60), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, 79, 79), {0, 255, 0, 255}));
    // This point is inside the second rectangle, which reaches 150, but outside the first. It
    // stays black because a nested clip can shrink the area but not widen it.
    EXPECT_TRUE(near(at(img, 85, 85), {0, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 205, 105), {0, 0, 255, 255})); // clip gone after the pops
}

TEST_F(GlRenderer2DTest, RotatedImageTurnsAboutItsPivot) {
    ImageDraw d;
    d.rect = {100, 80, 80, 20}; // a wide bar centred on (140, 90)
    d.color = Vec4(1, 1, 1, 1);
    // With no pivot set the bar turns about its centre. 80 by 20 becomes 20 by 80, covering x from
    // 130 to 150 and y from 50 to 130.
    d.rotation = 90.0f;
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawImage(d);
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 140, 60), {255, 255, 255, 255})); // now tall
    EXPECT_TRUE(near(at(img, 140, 120), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(img, 110, 90), {0, 0, 0, 255})); // no longer wide
}

TEST_F(GlRenderer2DTest, RenderTargetsDrawBackUpright) {
    const auto rt = renderer->createRenderTarget(64, 64);
    ASSERT_TRUE(rt);
    renderer->begin(rt, 64, 64);
    renderer->clear(Vec4(0, 0, 1, 1));
    renderer->drawRect({0, 0, 64, 16}, Vec4(1, 0, 0, 1)); // a red band along the top
    renderer->end();

    // Reading the target directly comes first, so a flip while drawing into it can be told apart
    // from a flip while drawing it to the window.
    const auto rtPixels = renderer->readPixels(rt);
    ASSERT_TRUE(rtPixels);
    EXPECT_TRUE(near(at(*rtPixels, 32, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(*rtPixels, 32, 60), {0, 0, 255, 255}));

    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawRenderTarget(rt, {100, 50, 128, 128}); // scaled up 2x
    renderer->end();
    const Image img = frame();
    // The 16 pixel band doubles to 32 and covers y from 50 to 82. GL stores rows bottom-up, so a
    // missing flip would put the band at the lower end.
    EXPECT_TRUE(near(at(img, 164, 55), {255, 0, 0, 255})); // still on top
    EXPECT_TRUE(near(at(img, 164, 170), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(img, 90, 100), {0, 0, 0, 255}));
}

TEST_F(GlRenderer2DTest, SceneTargetAtHalfScaleFillsTheScreen) {
    renderer->setRenderScale(0.5f);
    const auto scene = renderer->sceneTarget(w, h);
    ASSERT_TRUE(scene);
    // Halves are rounded up so that an odd size keeps its last column and row: 321 would give 161,
    // while 320 gives 160.
    EXPECT_EQ(renderer->renderTargetSize(scene), (PixelSize{(w + 1) / 2, (h + 1) / 2}));
    const PixelSize s = *renderer->renderTargetSize(scene);
    renderer->begin(scene, s.width, s.height);
    renderer->clear(Vec4(0, 1, 0, 1));
    renderer->drawRect({0, 0, s.width / 2.0f, float(s.height)}, Vec4(1, 0, 0, 1));
    renderer->end();
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    // Stretching the target back over the full window must leave no gap at the far edges, which
    // the check of the last pixel confirms.
    renderer->drawRenderTarget(scene, {0, 0, float(w), float(h)});
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, w / 4, h / 2), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 3 * w / 4, h / 2), {0, 255, 0, 255}));
    EXPECT_TRUE(near(at(img, w - 1, h - 1), {0, 255, 0, 255}));
}

TEST_F(GlRenderer2DTest, ScreenshotWritesTheBackBufferAsPng) {
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0.2f, 0.4f, 0.6f, 1));
    renderer->drawRect({0, 0, 10, 10}, Vec4(1, 1, 0, 1));
    renderer->end();
    // Read before the screenshot, so the file can be compared with the same back buffer.
    const Image expected = frame();
    const auto path =
        std::filesystem::temp_directory_path() / ("gl-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(renderer->screenshot(path));
    const auto decoded = Png::readFile(path);
    // Removed before the assertions, because a failing ASSERT returns at once and would leave the
    // file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, w);
    EXPECT_EQ(decoded->height, h);
    // PNG is lossless, so the tolerance is zero, and alpha is compared here as well to show that
    // the picture is saved opaque.
    EXPECT_TRUE(near(at(*decoded, 5, 5), {255, 255, 0, 255}, 0, true));
    EXPECT_TRUE(near(at(*decoded, 100, 100), at(expected, 100, 100), 0));
    EXPECT_EQ(at(*decoded, 100, 100)[3], 255);
}

TEST_F(GlRenderer2DTest, ResourcesSurviveALostContext) {
    const std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const auto tex = renderer->createTexture(2, 2, px, {TextureFilter::Nearest});
    // Changes the white bottom-right texel to magenta after creation. Restoring just the data
    // given to createTexture would bring white back, and the later check would fail.
    ASSERT_TRUE(renderer->updateTexture(tex, 1, 1, 1, 1, solid(1, 1, {255, 0, 255, 255})));
    const auto rt = renderer->createRenderTarget(32, 32);
    const auto generation = renderer->resourceGeneration();

    ASSERT_TRUE(window->recreateContext()); // every GL name is gone now
    // Has to follow the new context, since the objects are rebuilt in it. The handles held by the
    // test stay the same, and the generation goes up by one.
    renderer->recreateResources();
    EXPECT_EQ(renderer->resourceGeneration(), generation + 1);

    // The target is drawn again after the loss, so what is tested is that its handle still works,
    // not that its old contents were kept.
    renderer->begin(rt, 32, 32);
    renderer->clear(Vec4(0, 1, 1, 1));
    renderer->end();
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 0, 1));
    renderer->drawTexture(tex, {0, 0, 100, 100});
    renderer->drawRenderTarget(rt, {200, 0, 32, 32});
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 25, 25), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 75, 75), {255, 0, 255, 255})); // the update was kept too
    EXPECT_TRUE(near(at(img, 216, 16), {0, 255, 255, 255}));
}

TEST_F(GlRenderer2DTest, DesktopGlDrawsTheSamePixels) {
    WindowOptions options;
    options.desktopGlOnly = true;
    openWindow(options);
    if (!renderer) return; // skipped inside openWindow
    // Confirms that the option took effect; otherwise the same pixels could come from the default
    // API and prove nothing about this one.
    ASSERT_EQ(window->graphicsApi(), GraphicsApi::DesktopGL33);
    renderer->begin({}, w, h);
    renderer->clear(Vec4(0, 0, 1, 1));
    renderer->drawRect({10, 20, 30, 40}, Vec4(1, 0, 0, 1));
    renderer->end();
    const Image img = frame();
    EXPECT_TRUE(near(at(img, 25, 40), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 5, 5), {0, 0, 255, 255}));
}

TEST_F(GlRenderer2DTest, OversizedTexturesAreRefused) {
    LogCapture log;
    // One texel over the limit in one direction is enough to be refused, and the caller gets an
    // empty handle it can test.
    EXPECT_FALSE(renderer->createTexture(renderer->maxTextureSize() + 1, 1, {}));
    EXPECT_FALSE(renderer->createRenderTarget(0, 0));
    // A refusal must also leave a line in the log, so that an empty handle can be traced to its
    // cause.
    EXPECT_FALSE(log.lines().empty());
}

} // namespace
} // namespace engine
