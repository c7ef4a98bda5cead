/*
 * Holds the float image the scene is drawn into and turns it into the finished picture. prepare()
 * makes that image and a chain of shrinking bloom images for a given size; once the scene has been
 * drawn, finish() extracts the bright parts, blurs them down the chain and back up, and composites
 * scene and glow into the target. The passes share one vertex shader and an empty vertex array,
 * since the triangle comes from the vertex number. build() must come first, and again after
 * forget().
 */
#include "engine/render/GlPostProcess.h"

#include "engine/render/GlSceneShaders.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// One triangle over the whole target, from the vertex number alone.
const char* kVertex = R"(
out highp vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Put in front of the fragment sources here, which therefore don't declare vUv or fragColor
// themselves.
const char* kInputs = R"(
in highp vec2 vUv;
out vec4 fragColor;
)";

// The scene image at half size, only what is brighter than the threshold (a soft knee, so the
// glow fades in); lit pixels with the exposure they will be shown with.
const char* kPrefilter = R"(
uniform sampler2D uSource;
uniform highp vec4 uParams; // xy source texel, z threshold, w exposure
vec3 tap(highp vec2 uv) {
    vec4 s = texture(uSource, uv);
    return s.rgb * mix(1.0, uParams.w, s.a);
}
void main() {
    highp vec2 o = uParams.xy;
    vec3 c = 0.25 * (tap(vUv + vec2(-o.x, -o.y)) + tap(vUv + vec2(o.x, -o.y)) +
                     tap(vUv + vec2(-o.x, o.y)) + tap(vUv + vec2(o.x, o.y)));
    float brightest = max(c.r, max(c.g, c.b));
    float knee = 0.5 * uParams.z;
    float soft = clamp(brightest - uParams.z + knee, 0.0, 2.0 * knee);
    soft = soft * soft / (4.0 * knee + 0.00001);
    float keep = max(soft, brightest - uParams.z) / max(brightest, 0.00001);
    fragColor = vec4(min(c * keep, vec3(64.0)), 1.0);
}
)";

// Half the size again: a 4x4 box from four filtered taps.
const char* kDown = R"(
uniform sampler2D uSource;
uniform highp vec2 uTexel;
void main() {
    highp vec2 o = uTexel;
    fragColor = 0.25 * (texture(uSource, vUv + vec2(-o.x, -o.y)) + texture(uSource, vUv + vec2(o.x, -o.y)) +
                        texture(uSource, vUv + vec2(-o.x, o.y)) + texture(uSource, vUv + vec2(o.x, o.y)));
}
)";

// Back up one size, added onto that level: a 3x3 tent of the smaller one.
const char* kUp = R"(
uniform sampler2D uSource;
uniform highp vec2 uTexel;
void main() {
    highp vec2 o = uTexel;
    vec4 c = 4.0 * texture(uSource, vUv);
    c += 2.0 * (texture(uSource, vUv + vec2(o.x, 0.0)) + texture(uSource, vUv - vec2(o.x, 0.0)) +
                texture(uSource, vUv + vec2(0.0, o.y)) + texture(uSource, vUv - vec2(0.0, o.y)));
    c += texture(uSource, vUv + o) + texture(uSource, vUv - o) + texture(uSource, vUv + vec2(o.x, -o.y)) +
         texture(uSource, vUv + vec2(-o.x, o.y));
    fragColor = c / 16.0;
}
)";

// Lit pixels through the tone curve, unlit ones as they are; the bloom on top; sRGB; the
// vignette; grain strongest in the darks, where film shows it, from an integer hash of the
// pixel and the frame (no sine: phones' sin() is too coarse for a hash).
const char* kComposite = R"(
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform vec4 uLook;      // x exposure, y bloom strength, z vignette, w grain
uniform highp vec2 uAspect;
uniform int uSeed;
void main() {
    vec4 s = texture(uScene, vUv);
    vec3 c = mix(s.rgb, toneMap(s.rgb * uLook.x), clamp(s.a, 0.0, 1.0));
    if (uLook.y > 0.0) c += toneMap(texture(uBloom, vUv).rgb) * uLook.y;
    vec3 d = toDisplay(c);
    highp vec2 q = (vUv - 0.5) * uAspect;
    d *= 1.0 - uLook.z * smoothstep(0.3, 1.1, dot(q, q) * 1.6);
    if (uLook.w > 0.0) {
        highp uint h = uint(gl_FragCoord.x) * 1973u + uint(gl_FragCoord.y) * 9277u + uint(uSeed) * 26699u;
        h = (h ^ (h >> 15u)) * 2246822519u;
        h = (h ^ (h >> 13u)) * 3266489917u;
        h ^= h >> 16u;
        float n = float(h & 65535u) / 65535.0 - 0.5;
        d += n * uLook.w * (1.0 - 0.6 * d.g);
    }
    fragColor = vec4(clamp(d, 0.0, 1.0), 1.0);
}
)";

} // namespace

// Along with the two below, lets other passes draw the same full-screen triangle. The inputs match
// this shader's vUv output, and the downsample source has to be joined behind them.
const char* GlPostProcess::fullScreenVertex() { return kVertex; }
const char* GlPostProcess::fullScreenInputs() { return kInputs; }
const char* GlPostProcess::downsampleFragment() { return kDown; }

GlPostProcess::~GlPostProcess() {
    // Deleting goes through the loaded GL functions, so without them there is nothing to call.
    if (!Gl::loaded()) return;
    releaseAll();
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
}

bool GlPostProcess::build(std::string* error) {
    const std::string vertex = fullScreenVertex();
    const std::string common = GlSceneShaders::colour() + kInputs;
    // Stops at the first program that fails, leaving its message in error. No attributes are
    // bound, because the vertex shader has none.
    if (!prefilter_.build(vertex, common + kPrefilter, {}, error) || !down_.build(vertex, common + kDown, {}, error) ||
        !up_.build(vertex, common + kUp, {}, error) || !composite_.build(vertex, common + kComposite, {}, error))
        return false;
    prefilterSource_ = prefilter_.uniform("uSource");
    prefilterParams_ = prefilter_.uniform("uParams");
    downSource_ = down_.uniform("uSource");
    downTexel_ = down_.uniform("uTexel");
    upSource_ = up_.uniform("uSource");
    upTexel_ = up_.uniform("uTexel");
    compositeScene_ = composite_.uniform("uScene");
    compositeBloom_ = composite_.uniform("uBloom");
    compositeLook_ = composite_.uniform("uLook");
    compositeGrain_ = composite_.uniform("uSeed");
    // Created once, so a repeated build keeps the existing array. It holds no attributes and is
    // bound just for drawing.
    if (!vao_) gl.GenVertexArrays(1, &vao_);
    return true;
}

// Drops the GL names without deleting them, unlike releaseAll(). Clearing failed_ lets prepare()
// try again at a size that did not work before.
void GlPostProcess::forget() {
    for (GlShader* s : {&prefilter_, &down_, &up_, &composite_}) s->abandon();
    scene_ = Image{};
    for (Image& b : bloom_) b = Image{};
    vao_ = 0;
    size_ = {};
    failed_ = false;
}

void GlPostProcess::releaseImage(Image& image) {
    if (image.framebuffer) gl.DeleteFramebuffers(1, &image.framebuffer);
    if (image.texture) gl.DeleteTextures(1, &image.texture);
    if (image.depth) gl.DeleteRenderbuffers(1, &image.depth);
    // Back to zero names, so releasing the same image again does nothing.
    image = Image{};
}

void GlPostProcess::releaseAll() {
    releaseImage(scene_);
    for (Image& b : bloom_) releaseImage(b);
    // Leaves failed_ alone: prepare() relies on that record surviving the release.
    size_ = {};
}

// Creates a half-float colour texture with its framebuffer, and a depth buffer if asked. On
// failure the names stay in image for releaseAll() to delete. The new framebuffer remains bound on
// return, so whoever draws next has to bind their own.
bool GlPostProcess::makeImage(Image& image, PixelSize size, bool withDepth) {
    gl.GenTextures(1, &image.texture);
    gl.BindTexture(GL_TEXTURE_2D, image.texture);
    // Half floats keep light brighter than 1, which the bloom threshold and the tone curve both
    // work from.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, size.width, size.height, 0, GL_RGBA, GL_HALF_FLOAT, nullptr);
    // Needed twice over: the blur passes count on filtered taps, and the default minifying filter
    // expects mipmaps, which this texture doesn't have.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Blur taps past the border repeat the edge pixel; wrapping would bleed glow in from the
    // opposite side.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.GenFramebuffers(1, &image.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, image.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, image.texture, 0);
    // The scene needs depth testing; the bloom images are filled by flat full-screen passes and go
    // without.
    if (withDepth) {
        gl.GenRenderbuffers(1, &image.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, image.depth);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, image.depth);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    image.size = size;
    return gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Makes the images fit size and returns whether the scene can be drawn into them. Cheap to call
// each frame, as an unchanged size returns at once.
bool GlPostProcess::prepare(PixelSize size) {
    if (!composite_.valid() || size.width <= 0 || size.height <= 0) return false;
    if (scene_.framebuffer && size_ == size) return true;
    // A size that failed is not tried again on every frame. The record stays until a different
    // size fails or forget() clears it.
    if (failed_ && failedSize_ == size) return false;
    releaseAll();
    bool ok = makeImage(scene_, size, true);
    // The glow starts at a quarter of the picture: soft anyway, and a phone's fill rate is dear.
    PixelSize level{std::max(1, size.width / 2), std::max(1, size.height / 2)};
    for (Image& b : bloom_) {
        // For 1920x1080 the loop starts from 960x540, so the first bloom image is 480x270 and the
        // next 240x135. The floor of 1 keeps tiny windows from asking for an empty texture.
        level = {std::max(1, level.width / 2), std::max(1, level.height / 2)};
        // After one failure the remaining images are not created.
        ok = ok && makeImage(b, level, false);
    }
    // Drawing into a half-float image is an extension on OpenGL ES 3.0 phones.
    while (gl.GetError() != GL_NO_ERROR) ok = false;
    if (!ok) {
        // All or nothing: a half-made set is deleted, so scene_.framebuffer is nonzero here just
        // when the whole chain is usable.
        releaseAll();
        failed_ = true;
        failedSize_ = size;
        return false;
    }
    size_ = size;
    return true;
}

void GlPostProcess::drawTriangle() {
    gl.DrawArrays(GL_TRIANGLES, 0, 3);
}

// Runs the bloom passes, if wanted, and the composite into target, returning the draw calls made:
// 1 without bloom, 2 * kBloomLevels with it (one prefilter, one less than the levels each way, one
// composite).
int GlPostProcess::finish(GLuint target, PixelSize size, const PostLook& look) {
    // Without a successful prepare() there is no scene image to read.
    if (!scene_.framebuffer) return 0;
    int draws = 0;
    // Sets the state the passes depend on instead of trusting what the scene left: a depth test,
    // scissor box or colour mask still in force could cut holes in a full-screen triangle.
    gl.BindVertexArray(vao_);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_FALSE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ActiveTexture(GL_TEXTURE0);
    const bool bloom = look.bloomStrength > 0.0f && bloom_[0].framebuffer;
    if (bloom) {
        // The bloom images are never cleared, so the first passes must overwrite last frame's glow
        // completely.
        gl.Disable(GL_BLEND);
        prefilter_.use();
        gl.Uniform1i(prefilterSource_, 0);
        // Taps 1.5 texels out: the quarter-size pixel sees most of the 4x4 it covers.
        gl.Uniform4f(prefilterParams_, 1.5f / float(size_.width), 1.5f / float(size_.height), look.bloomThreshold,
                     look.exposure);
        gl.BindFramebuffer(GL_FRAMEBUFFER, bloom_[0].framebuffer);
        gl.Viewport(0, 0, bloom_[0].size.width, bloom_[0].size.height);
        gl.BindTexture(GL_TEXTURE_2D, scene_.texture);
        drawTriangle();
        ++draws;
        down_.use();
        gl.Uniform1i(downSource_, 0);
        for (int i = 1; i < kBloomLevels; ++i) {
            const Image& from = bloom_[std::size_t(i - 1)];
            const Image& to = bloom_[std::size_t(i)];
            // The offset is one texel of the image being read. Going from 480 to 240 wide, each
            // target pixel's centre lies on a corner between source texels, so four filtered taps
            // one texel out average 2x2 texels each and together cover 4x4.
            gl.Uniform2f(downTexel_, 1.0f / float(from.size.width), 1.0f / float(from.size.height));
            gl.BindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
            gl.Viewport(0, 0, to.size.width, to.size.height);
            gl.BindTexture(GL_TEXTURE_2D, from.texture);
            drawTriangle();
            ++draws;
        }
        up_.use();
        gl.Uniform1i(upSource_, 0);
        // From here on each pass adds to what the way down left in the target image.
        gl.Enable(GL_BLEND);
        gl.BlendEquation(GL_FUNC_ADD);
        gl.BlendFunc(GL_ONE, GL_ONE);
        // Runs from the second smallest image to the largest, so each step passes on the glow
        // already gathered below it. In the other order the small, wide blurs would never reach
        // bloom_[0], the one image the composite reads.
        for (int i = kBloomLevels - 2; i >= 0; --i) {
            const Image& from = bloom_[std::size_t(i + 1)];
            const Image& to = bloom_[std::size_t(i)];
            gl.Uniform2f(upTexel_, 1.0f / float(from.size.width), 1.0f / float(from.size.height));
            gl.BindFramebuffer(GL_FRAMEBUFFER, to.framebuffer);
            gl.Viewport(0, 0, to.size.width, to.size.height);
            gl.BindTexture(GL_TEXTURE_2D, from.texture);
            drawTriangle();
            ++draws;
        }
        // With additive blending still on, the composite would be added to the target's old
        // contents.
        gl.Disable(GL_BLEND);
    }
    composite_.use();
    gl.Uniform1i(compositeScene_, 0);
    // The bloom is read from texture unit 1 and the scene from unit 0, matching the bindings made
    // below.
    gl.Uniform1i(compositeBloom_, 1);
    // Every level was added up into the first: share the strength out between them.
    gl.Uniform4f(compositeLook_, look.exposure, bloom ? look.bloomStrength / float(kBloomLevels) : 0.0f,
                 look.vignette, look.grain);
    // Stretches x by the aspect ratio, about 1.78 for 1920x1080, so that the vignette is round on
    // screen rather than an ellipse.
    gl.Uniform2f(composite_.uniform("uAspect"), float(size.width) / float(std::max(1, size.height)), 1.0f);
    // The grain's seed moves on 60 times per second of look.time. Wrapping at 100000, after about
    // 28 minutes, keeps it well inside an int.
    gl.Uniform1i(compositeGrain_, int(std::fmod(look.time * 60.0f, 100000.0f)));
    gl.BindFramebuffer(GL_FRAMEBUFFER, target);
    gl.Viewport(0, 0, size.width, size.height);
    gl.ActiveTexture(GL_TEXTURE1);
    // With no bloom, unit 1 is left empty; the strength sent above is then 0 and the shader skips
    // that sample.
    gl.BindTexture(GL_TEXTURE_2D, bloom ? bloom_[0].texture : 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, scene_.texture);
    drawTriangle();
    ++draws;
    // Unbinds both images, so that neither is still set up for reading when the next frame draws
    // into it.
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // Depth writes come back on because clearing the depth buffer needs them too. The depth test
    // and culling stay off, so the next scene pass has to enable them itself.
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
    return draws;
}

} // namespace engine
