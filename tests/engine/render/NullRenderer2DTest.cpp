/*
 * Checks which draw calls reach the GPU layer, using a renderer that records them instead of
 * drawing. Draws are queued between begin and end, and a batch is closed when the texture or the
 * clip changes, when a queued texture is updated, or when the indices run out. The recorded calls
 * and the counters are read after end. Other tests cover refused arguments, the ownership of
 * render target textures, the scene target's size under the render scale, and handles that outlive
 * a rebuild of the resources.
 */
#include "engine/render/NullRenderer2D.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

// The shared front end (batching, clipping, validation, render scale) seen through the
// headless renderer, which records what would reach the GPU.
namespace engine {
namespace {

std::vector<std::uint8_t> pixels(int w, int h, std::uint8_t value = 255) {
    // Four bytes for each pixel. The sizes are widened before they are multiplied, so the product
    // is not worked out in int.
    return std::vector<std::uint8_t>(std::size_t(w) * std::size_t(h) * 4, value);
}

// GoogleTest builds a new fixture for each test, so handles, counters and recorded calls start
// afresh.
class NullRenderer2DTest : public testing::Test {
protected:
    NullRenderer2D r;
    LogCapture log; // keeps expected warnings out of the output, and lets tests read them
};

TEST_F(NullRenderer2DTest, ConsecutiveQuadsWithTheSameTextureShareADrawCall) {
    const auto atlas = r.createTexture(4, 4, pixels(4, 4));
    const auto other = r.createTexture(2, 2, pixels(2, 2));
    r.begin({}, 640, 360);
    r.drawRect({0, 0, 10, 10}, Vec4(1, 0, 0, 1));
    r.drawRect({10, 0, 10, 10}, Vec4(0, 1, 0, 1)); // same batch (solid colour)
    r.drawTexture(atlas, {0, 20, 10, 10});         // texture change: new batch
    const TexturedQuad glyphs[] = {{{0, 40, 5, 5}}, {{5, 40, 5, 5}}, {{10, 40, 5, 5}}};
    r.drawQuads(atlas, glyphs); // joins the atlas batch
    r.drawTexture(other, {0, 60, 10, 10});
    r.drawTexture(atlas, {0, 80, 10, 10}); // back to the atlas: painter's order wins
    r.end();

    const auto& calls = r.drawCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_FALSE(calls[0].texture);
    // A solid rectangle has no texture of its own. The two have different colours and still share
    // a call, so the colour does not split a batch.
    EXPECT_EQ(calls[0].triangles, 4);
    EXPECT_EQ(calls[1].texture, atlas);
    // One quad from drawTexture and three from drawQuads make 4 quads, or 8 triangles.
    EXPECT_EQ(calls[1].triangles, 8);
    EXPECT_EQ(calls[2].texture, other);
    EXPECT_EQ(calls[3].texture, atlas);
    EXPECT_EQ(r.stats().drawCalls, 4);
    EXPECT_EQ(r.stats().quads, 8);
    EXPECT_EQ(r.stats().triangles, 16);
    EXPECT_EQ(r.stats().passes, 1);

    // Returns the counters as they were and sets them to zero in the same step, so a caller can
    // take the figures of one frame without losing them.
    const RenderStats taken = r.resetStats();
    EXPECT_EQ(taken.quads, 8);
    EXPECT_EQ(r.stats().quads, 0);
}

TEST_F(NullRenderer2DTest, ClipChangesCloseTheBatch) {
    r.begin({}, 100, 100);
    r.drawRect({0, 0, 10, 10}, Vec4(1));
    r.pushClip({10, 10, 50, 50});
    r.drawRect({0, 0, 100, 100}, Vec4(1));
    // The outer clip covers 10 to 60 and this one 0 to 30 on both axes, which leaves 10 to 30. The
    // inner clip can narrow the outer one but not reach beyond it.
    r.pushClip({0, 0, 30, 30}); // nested: intersects
    r.drawRect({0, 0, 100, 100}, Vec4(1));
    r.popClip();
    r.popClip();
    r.drawRect({0, 0, 10, 10}, Vec4(1));
    r.end();
    const auto& calls = r.drawCalls();
    // The four rectangles share the same colour and have no texture, so the clip is the only thing
    // that keeps them in separate calls.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_FALSE(calls[0].clipped);
    EXPECT_TRUE(calls[1].clipped);
    EXPECT_TRUE(calls[2].clipped);
    EXPECT_FALSE(calls[3].clipped);
}

TEST_F(NullRenderer2DTest, UnbalancedClipsAreReportedAndReset) {
    r.begin({}, 100, 100);
    r.popClip();
    EXPECT_TRUE(log.contains("popClip"));
    r.pushClip({0, 0, 10, 10});
    // The clip is still pushed here. Ending the pass reports it and drops it, or the next pass
    // would be cut to an area it did not ask for.
    r.end();
    EXPECT_TRUE(log.contains("still pushed"));
    r.begin({}, 100, 100);
    r.drawRect({0, 0, 10, 10}, Vec4(1));
    r.end();
    EXPECT_FALSE(r.drawCalls().back().clipped);
}

TEST_F(NullRenderer2DTest, UpdatingATextureMidBatchFlushesFirst) {
    // Quads queued before a glyph is added must not see the new atlas content.
    const auto atlas = r.createTexture(8, 8, {});
    r.begin({}, 100, 100);
    r.drawTexture(atlas, {0, 0, 8, 8});
    // The first quad is still waiting in the batch. It has to be sent before the texture changes,
    // which is why the same texture appears in two calls below.
    ASSERT_TRUE(r.updateTexture(atlas, 2, 2, 2, 2, pixels(2, 2)));
    r.drawTexture(atlas, {10, 0, 8, 8});
    r.end();
    EXPECT_EQ(r.drawCalls().size(), 2u);
    // Creating the texture counts as one upload, even without pixels, and the update is the
    // second.
    EXPECT_EQ(r.stats().textureUploads, 2);
}

TEST_F(NullRenderer2DTest, LargeBatchesSplitAtTheIndexLimit) {
    std::vector<TexturedQuad> quads(20000, TexturedQuad{{0, 0, 1, 1}});
    r.begin({}, 100, 100);
    r.drawQuads({}, quads); // 80000 vertices: more than 16-bit indices address
    r.end();
    // A call may use up to 65535 vertices, which is room for 16383 whole quads. The other 3617 go
    // into a second call.
    ASSERT_EQ(r.drawCalls().size(), 2u);
    for (const auto& call : r.drawCalls())
        EXPECT_LE(call.vertices, 65535);
    // 20000 quads are 40000 triangles, so none was lost or drawn twice where the batch was split.
    EXPECT_EQ(r.drawCalls()[0].triangles + r.drawCalls()[1].triangles, 40000);
}

TEST_F(NullRenderer2DTest, MissingTexturesAndEmptyDrawsDrawNothing) {
    const auto t = r.createTexture(2, 2, pixels(2, 2));
    r.destroyTexture(t);
    r.begin({}, 100, 100);
    r.drawTexture(t, {0, 0, 10, 10});
    // This handle was not handed out by the renderer, while the one above was valid once. Both
    // must be caught when drawing.
    r.drawTexture(TextureHandle{999}, {0, 0, 10, 10});
    r.drawRect({0, 0, 0, 10}, Vec4(1));
    ImageDraw unfilled;
    unfilled.rect = {0, 0, 10, 10};
    unfilled.fill = FillMethod::Radial360;
    unfilled.fillAmount = 0.0f;
    r.drawImage(unfilled);
    r.end();
    EXPECT_TRUE(r.drawCalls().empty());
    // Only the two draws with missing textures count as skipped. The rectangle of zero width and
    // the image with nothing filled are ordinary empty draws and raise no count.
    EXPECT_EQ(r.stats().skippedDraws, 2);
    EXPECT_EQ(r.stats().quads, 0);
    EXPECT_TRUE(log.contains("does not exist"));
}

TEST_F(NullRenderer2DTest, DrawingOutsideAPassIsIgnored) {
    r.drawRect({0, 0, 10, 10}, Vec4(1));
    r.end();
    EXPECT_TRUE(r.drawCalls().empty());
    EXPECT_TRUE(log.contains("outside begin()"));
}

TEST_F(NullRenderer2DTest, BadTextureArgumentsAreRefused) {
    EXPECT_FALSE(r.createTexture(0, 4, {}));
    // 3 by 4 pixels are 48 bytes where a 4 by 4 texture needs 64.
    EXPECT_FALSE(r.createTexture(4, 4, pixels(3, 4)));
    EXPECT_FALSE(r.createTexture(100000, 1, {}));
    // Passing no pixels at all is allowed, unlike passing the wrong number of them.
    const auto t = r.createTexture(4, 4, {});
    ASSERT_TRUE(t);
    // The area starts at 3 and is 2 wide, so it would end at 5 in a texture of 4.
    EXPECT_FALSE(r.updateTexture(t, 3, 3, 2, 2, pixels(2, 2))); // runs off the edge
    EXPECT_FALSE(r.updateTexture(t, -1, 0, 1, 1, pixels(1, 1)));
    EXPECT_FALSE(r.updateTexture(t, 0, 0, 2, 2, pixels(1, 1))); // byte count
    EXPECT_FALSE(r.updateTexture(TextureHandle{77}, 0, 0, 1, 1, pixels(1, 1)));
    // The handle stays the same while the size behind it changes, so later updates are measured
    // against 16 by 8.
    EXPECT_TRUE(r.replaceTexture(t, 16, 8, {}));
    EXPECT_EQ(r.textureSize(t), (PixelSize{16, 8}));
    // 12 + 4 = 16 and 4 + 4 = 8: the area touches both edges exactly, which is still inside.
    EXPECT_TRUE(r.updateTexture(t, 12, 4, 4, 4, pixels(4, 4))); // inside the new size
    EXPECT_EQ(r.createTexture(Image{}), TextureHandle{});
}

TEST_F(NullRenderer2DTest, RenderTargetTexturesBelongToTheirTarget) {
    const auto rt = r.createRenderTarget(64, 32);
    ASSERT_TRUE(rt);
    const auto tex = r.renderTargetTexture(rt);
    ASSERT_TRUE(tex);
    EXPECT_EQ(r.textureSize(tex), (PixelSize{64, 32}));
    r.destroyTexture(tex); // refused: it goes with the target
    EXPECT_TRUE(r.textureExists(tex));
    EXPECT_FALSE(r.updateTexture(tex, 0, 0, 1, 1, pixels(1, 1)));

    r.begin(rt, 64, 32);
    r.drawRect({0, 0, 10, 10}, Vec4(1));
    EXPECT_FALSE(r.resizeRenderTarget(rt, 10, 10)); // while drawing into it
    r.drawRenderTarget(rt, {0, 0, 10, 10});         // into itself: refused
    r.end();
    // Only the rectangle was recorded. The target could not be read while it was being drawn into,
    // so that draw left no call.
    ASSERT_EQ(r.drawCalls().size(), 1u);
    EXPECT_EQ(r.drawCalls()[0].target, rt);

    r.begin({}, 100, 100);
    r.drawRenderTarget(rt, {0, 0, 100, 100});
    r.end();
    // Drawing a target is drawing its texture, so the call carries the same handle that
    // renderTargetTexture gave out.
    EXPECT_EQ(r.drawCalls().back().texture, tex);

    r.destroyRenderTarget(rt);
    // The texture ends together with its target, and a handle kept from before no longer names
    // anything.
    EXPECT_FALSE(r.textureExists(tex));
    EXPECT_FALSE(r.createRenderTarget(0, 10));
}

TEST_F(NullRenderer2DTest, SceneTargetFollowsTheRenderScale) {
    EXPECT_EQ(r.renderScale(), 1.0f);
    r.setRenderScale(0.5f);
    const auto target = r.sceneTarget(1280, 720);
    ASSERT_TRUE(target);
    EXPECT_EQ(r.renderTargetSize(target), (PixelSize{640, 360}));
    EXPECT_EQ(r.sceneTarget(1280, 720), target); // unchanged: the same target

    r.setRenderScale(0.05f); // clamped to 0.1
    EXPECT_FLOAT_EQ(r.renderScale(), 0.1f);
    EXPECT_EQ(r.sceneTarget(1280, 720), target); // resized in place
    // 1280 * 0.1 = 128 and 720 * 0.1 = 72. The handle is the same as before, so code that holds it
    // needs no update when the scale changes.
    EXPECT_EQ(r.renderTargetSize(target), (PixelSize{128, 72}));
    r.setRenderScale(7.0f);
    EXPECT_EQ(r.renderScale(), 1.0f);
    // NaN compares false with both limits and would pass through a plain clamp, so it needs a case
    // of its own.
    r.setRenderScale(std::nanf(""));
    EXPECT_EQ(r.renderScale(), 1.0f);
    EXPECT_EQ(r.scaledSize(3, 3), (PixelSize{3, 3}));
    r.setRenderScale(0.1f);
    // 3 * 0.1 = 0.3 would round to 0, so each side is raised to at least one pixel.
    EXPECT_EQ(r.scaledSize(3, 3), (PixelSize{1, 1})); // never empty
    EXPECT_FALSE(r.sceneTarget(0, 720));
    // All the size changes above reused one target; a new one for each size would show up in this
    // count.
    EXPECT_EQ(r.renderTargetCount(), 1u);
}

TEST_F(NullRenderer2DTest, HeadlessHasNoPixelsButKeepsHandlesAcrossRecreate) {
    const auto t = r.createTexture(2, 2, pixels(2, 2));
    const auto generation = r.resourceGeneration();
    r.recreateResources();
    // The number goes up by one with each rebuild, so a holder of resources can notice the rebuild
    // by comparing it with the value it saw last.
    EXPECT_EQ(r.resourceGeneration(), generation + 1);
    EXPECT_TRUE(r.textureExists(t));
    // There is no image to read, so reading pixels and taking a screenshot report failure instead
    // of giving back blank data.
    EXPECT_FALSE(r.readPixels());
    EXPECT_FALSE(r.screenshot("/tmp/never-written.png"));
}

} // namespace
} // namespace engine
