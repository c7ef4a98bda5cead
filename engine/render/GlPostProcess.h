#pragma once

#include "engine/render/Gl.h"
#include "engine/render/GlShader.h"
#include "engine/render/RenderTypes.h"

#include <array>
#include <string>

namespace engine {

// How a frame's scene image is finished (the scene's RenderSettings as the device's
// GraphicsQuality allows them).
struct PostLook {
    float exposure = 1.0f;       // lit pixels, before the tone curve
    float bloomStrength = 0.0f;  // 0: no bloom passes at all
    float bloomThreshold = 1.0f; // linear brightness where the glow starts (softly)
    float vignette = 0.0f;       // 0..1
    float grain = 0.0f;          // amplitude in display units
    float time = 0.0f;           // seconds; moves the grain
};

// The post passes of the high quality level. The cameras that draw into the frame's scene image
// draw into a floating-point image instead (linear light, with its own depth), and finish() turns
// it into the scene target: bloom of the brightest pixels (a threshold pass into a quarter-size
// image and a chain of half-size blurs down and back up), then one pass that tone-maps lit pixels (unlit ones keep their
// colours), adds the bloom, encodes sRGB, darkens the corners and adds a faint moving grain.
// That is 2 + 2 x (levels - 1) draws with bloom, one without. Unavailable (prepare() false) where
// the GPU cannot draw into a float image: the scene shaders then finish pixels themselves.
class GlPostProcess {
public:
    static constexpr int kBloomLevels = 4; // a quarter to 1/32 of the image

    GlPostProcess() = default;
    ~GlPostProcess();
    GlPostProcess(const GlPostProcess&) = delete;
    GlPostProcess& operator=(const GlPostProcess&) = delete;

    bool build(std::string* error);
    // The vertex shader of a pass over a whole target: one triangle from the vertex number, no
    // buffers; hands the fragment shader vUv (0..1).
    static const char* fullScreenVertex();
    // The fragment shader's inputs of such a pass (vUv in, fragColor out).
    static const char* fullScreenInputs();
    // A fragment shader that halves (or, with a wider uTexel, quarters) uSource: four filtered
    // taps uTexel out, averaged.
    static const char* downsampleFragment();
    // The context is gone: forget the names without deleting them.
    void forget();

    // Makes the float image (and the bloom chain) `size` big; false when the GPU cannot.
    bool prepare(PixelSize size);
    // The float image's framebuffer (after a successful prepare()).
    GLuint framebuffer() const { return scene_.framebuffer; }
    PixelSize size() const { return size_; }

    // Finishes the float image into `target` (a framebuffer `size` big); returns the draws made.
    int finish(GLuint target, PixelSize size, const PostLook& look);

private:
    struct Image {
        GLuint texture = 0, framebuffer = 0, depth = 0;
        PixelSize size;
    };
    bool makeImage(Image& image, PixelSize size, bool withDepth);
    void releaseImage(Image& image);
    void releaseAll();
    void drawTriangle();

    GlShader prefilter_, down_, up_, composite_;
    GLint prefilterSource_ = -1, prefilterParams_ = -1;
    GLint downSource_ = -1, downTexel_ = -1;
    GLint upSource_ = -1, upTexel_ = -1;
    GLint compositeScene_ = -1, compositeBloom_ = -1, compositeLook_ = -1, compositeGrain_ = -1;
    GLuint vao_ = 0;
    Image scene_;
    std::array<Image, kBloomLevels> bloom_{};
    PixelSize size_;
    bool failed_ = false; // the float image cannot be made here; not tried again for this size
    PixelSize failedSize_;
};

} // namespace engine
