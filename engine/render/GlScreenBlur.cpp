/*
 * Softens a finished picture by shrinking it, blurring the small image and blending that back over
 * the picture. apply() runs it all: planFor() picks level, width and rounds, prepare() makes the
 * images for the picture's size, and then the down, gauss and over programs draw in turn. The a_
 * image of a level takes the shrunken picture and the result of each round, its b_ twin the
 * half-done horizontal pass. build() has to succeed before apply() draws anything, and the images
 * are kept from call to call until the size changes.
 */
#include "engine/render/GlScreenBlur.h"

#include "engine/render/GlPostProcess.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Nine Gaussian taps from five filtered ones (pairs of texels merged at their weighted centre),
// along uStep: one texel times the blur's spread, in x or in y.
const char* kGauss = R"(
uniform sampler2D uSource;
uniform highp vec2 uStep;
void main() {
    vec4 c = texture(uSource, vUv) * 0.2270270270;
    c += (texture(uSource, vUv + uStep * 1.3846153846) + texture(uSource, vUv - uStep * 1.3846153846)) * 0.3162162162;
    c += (texture(uSource, vUv + uStep * 3.2307692308) + texture(uSource, vUv - uStep * 3.2307692308)) * 0.0702702703;
    fragColor = c;
}
)";

// Back over the picture (premultiplied: the blend keeps uAmount of the blur), four filtered
// taps half a small texel out, so that the small image's texels do not show as a grid.
const char* kOver = R"(
uniform sampler2D uSource;
uniform highp vec2 uTexel;
uniform float uAmount;
void main() {
    highp vec2 o = uTexel * 0.5;
    vec3 c = 0.25 * (texture(uSource, vUv + vec2(-o.x, -o.y)).rgb + texture(uSource, vUv + vec2(o.x, -o.y)).rgb +
                     texture(uSource, vUv + vec2(-o.x, o.y)).rgb + texture(uSource, vUv + vec2(o.x, o.y)).rgb);
    fragColor = vec4(c, 1.0) * uAmount;
}
)";

} // namespace

GlScreenBlur::~GlScreenBlur() {
    if (!Gl::loaded()) return;
    for (int i = 0; i < kLevels; ++i) {
        releaseImage(a_[i]);
        releaseImage(b_[i]);
    }
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
}

bool GlScreenBlur::build(std::string* error) {
    const std::string vertex = GlPostProcess::fullScreenVertex();
    // Smaller: the post passes' four filtered taps uTexel out (one source texel for a quarter of
    // the size, half of one for a half) cover the pixels below.
    const std::string inputs = GlPostProcess::fullScreenInputs();
    // The first program that fails ends the chain, so the error text is that program's own.
    if (!down_.build(vertex, inputs + GlPostProcess::downsampleFragment(), {}, error) ||
        !gauss_.build(vertex, inputs + kGauss, {}, error) ||
        !over_.build(vertex, inputs + kOver, {}, error))
        return false;
    downSource_ = down_.uniform("uSource");
    downTexel_ = down_.uniform("uTexel");
    gaussSource_ = gauss_.uniform("uSource");
    gaussStep_ = gauss_.uniform("uStep");
    overSource_ = over_.uniform("uSource");
    overAmount_ = over_.uniform("uAmount");
    overTexel_ = over_.uniform("uTexel");
    // A core profile needs a vertex array bound for any draw, even one without attributes. Another
    // build() keeps the one already made.
    if (!vao_) gl.GenVertexArrays(1, &vao_);
    return true;
}

// Clearing failed_ and size_ as well lets prepare() try again in a new context at a size that
// failed in the old one.
void GlScreenBlur::forget() {
    for (GlShader* s : {&down_, &gauss_, &over_}) s->abandon();
    for (int i = 0; i < kLevels; ++i) a_[i] = b_[i] = Image{};
    vao_ = 0;
    size_ = {};
    failed_ = false;
}

// A scale that is not finite or hardly above zero keeps rounds at 0, which apply() takes as
// nothing to draw. A scale of 3 gives level 1, spread 1.5 and two rounds, or one round in low
// quality.
GlScreenBlur::Plan GlScreenBlur::planFor(float scale, bool lowQuality) {
    Plan p;
    if (!std::isfinite(scale) || scale <= 0.001f) return p;
    scale = std::min(scale, 8.0f);
    // A round's nine taps reach ~3 texels times its spread; past ~1.5 they leave gaps (bands
    // on fine detail), so a wider blur works on a smaller image instead.
    p.level = scale <= 2.0f ? 0 : scale <= 4.0f ? 1 : 2;
    // Each level halves the image, so the same width on screen is half as many texels there. With
    // the scale capped at 8, the spread stays at 2 or less.
    p.spread = scale / float(1 << p.level);
    p.rounds = (!lowQuality && p.spread > 1.2f) ? 2 : 1;
    return p;
}

void GlScreenBlur::releaseImage(Image& image) {
    if (image.framebuffer) gl.DeleteFramebuffers(1, &image.framebuffer);
    if (image.texture) gl.DeleteTextures(1, &image.texture);
    image = Image{};
}

// The names are stored in the image before the check, so after a failure the caller has to release
// it, as prepare() does.
bool GlScreenBlur::makeImage(Image& image, PixelSize size) {
    gl.GenTextures(1, &image.texture);
    gl.BindTexture(GL_TEXTURE_2D, image.texture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The Gaussian's taps fall between texels on purpose and need linear filtering to merge two of
    // them. Clamping keeps taps beyond the border from fetching the opposite edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &image.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
    image.size = size;
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// A failure is remembered with its size, so the allocation is not tried again on each call, only
// once the size changes or after forget().
bool GlScreenBlur::prepare(PixelSize size) {
    if (a_[0].framebuffer && size_ == size) return true;
    if (failed_ && size_ == size) return false;
    bool ok = true;
    // Halved here and again at the top of the loop, so the first level is a quarter: 1920x1080
    // gives 480x270, 240x135 and 120x67.
    PixelSize level{size.width / 2, size.height / 2};
    for (int i = 0; i < kLevels; ++i) {
        releaseImage(a_[i]);
        releaseImage(b_[i]);
        level = {std::max(1, level.width / 2), std::max(1, level.height / 2)};
        ok = ok && makeImage(a_[i], level) && makeImage(b_[i], level);
    }
    while (gl.GetError() != GL_NO_ERROR) ok = false;
    size_ = size;
    failed_ = !ok;
    if (!ok)
        for (int i = 0; i < kLevels; ++i) {
            releaseImage(a_[i]);
            releaseImage(b_[i]);
        }
    return ok;
}

int GlScreenBlur::apply(GLuint framebuffer, GLuint texture, PixelSize size, float scale, bool lowQuality) {
    const Plan plan = planFor(scale, lowQuality);
    // prepare() stands last, so images are made only for a blur that will be drawn.
    if (plan.rounds == 0 || !over_.valid() || !texture || size.width <= 0 || size.height <= 0 || !prepare(size))
        return 0;
    int draws = 0;
    gl.BindVertexArray(vao_);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ActiveTexture(GL_TEXTURE0);

    down_.use();
    gl.Uniform1i(downSource_, 0);
    auto shrink = [&](GLuint from, PixelSize fromSize, float texels, const Image& to) {
        gl.Uniform2f(downTexel_, texels / float(fromSize.width), texels / float(fromSize.height));
        gl.BindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
        gl.Viewport(0, 0, to.size.width, to.size.height);
        gl.BindTexture(GL_TEXTURE_2D, from);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        ++draws;
    };
    shrink(texture, size, 1.0f, a_[0]);
    // Level 2 goes through the quarter and the eighth to reach the sixteenth; at level 0 the loop
    // does not run.
    for (int i = 1; i <= plan.level; ++i) shrink(a_[i - 1].texture, a_[i - 1].size, 0.5f, a_[i]);

    const Image& a = a_[plan.level];
    const Image& b = b_[plan.level];
    gauss_.use();
    gl.Uniform1i(gaussSource_, 0);
    // Each round's width, so that the rounds together make the plan's Gaussian.
    const float spread = plan.spread / std::sqrt(float(plan.rounds));
    // Widths of successive Gaussians add as squares: a spread of 1.5 in two rounds is 1.06 each,
    // which on an image 240 wide is a step of about 0.0044.
    const float tx = spread / float(a.size.width), ty = spread / float(a.size.height);
    for (int r = 0; r < plan.rounds; ++r) {
        // A texture must not be read while it is drawn into, hence the pair: a to b across, b to a
        // down, so each round ends in a. The viewport is still the one the last shrink set, as
        // both images have the same size.
        gl.Uniform2f(gaussStep_, tx, 0.0f);
        gl.BindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
        gl.BindTexture(GL_TEXTURE_2D, a.texture);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        gl.Uniform2f(gaussStep_, 0.0f, ty);
        gl.BindFramebuffer(GL_FRAMEBUFFER, a.framebuffer);
        gl.BindTexture(GL_TEXTURE_2D, b.texture);
        gl.DrawArrays(GL_TRIANGLES, 0, 3);
        draws += 2;
    }

    over_.use();
    gl.Uniform1i(overSource_, 0);
    // At 0.5 half the picture stays and half the blur is added; from 1 on the blur replaces the
    // picture.
    gl.Uniform1f(overAmount_, std::clamp(scale, 0.0f, 1.0f));
    gl.Uniform2f(overTexel_, 1.0f / float(a.size.width), 1.0f / float(a.size.height));
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, size.width, size.height);
    gl.Enable(GL_BLEND);
    gl.BlendEquation(GL_FUNC_ADD);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl.BindTexture(GL_TEXTURE_2D, a.texture);
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
    ++draws;

    // Depth test, culling and scissor stay off, and the picture's framebuffer stays bound.
    gl.Disable(GL_BLEND);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
    return draws;
}

} // namespace engine
