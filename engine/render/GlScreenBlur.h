#pragma once

#include "engine/render/Gl.h"
#include "engine/render/GlShader.h"
#include "engine/render/RenderTypes.h"

#include <string>

namespace engine {

// The screen blur (ScreenBlur) over a finished picture: the picture at a quarter of its size
// (an eighth or a sixteenth for wider blurs, so that the taps stay close together), a separable
// Gaussian there (horizontal, then vertical; two rounds for the wider ones), and back over the
// picture, blended in by the strength below 1 so that a blur fades in rather than jumping.
// Works on plain 8-bit images, so both quality levels run it; the low one keeps to one round.
// 1 + level + 2 x rounds + 1 draws.
class GlScreenBlur {
public:
    static constexpr int kLevels = 3; // a quarter, an eighth, a sixteenth of the picture
    static constexpr int kMaxRounds = 2;

    GlScreenBlur() = default;
    ~GlScreenBlur();
    GlScreenBlur(const GlScreenBlur&) = delete;
    GlScreenBlur& operator=(const GlScreenBlur&) = delete;

    bool build(std::string* error);
    // The context is gone: forget the names without deleting them.
    void forget();

    // How a strength is drawn: at which level (0: a quarter of the picture), the Gaussian's
    // width there in that level's texels, and in how many rounds (0: not at all).
    struct Plan {
        int level = 0;
        float spread = 0.0f;
        int rounds = 0;
    };
    static Plan planFor(float scale, bool lowQuality);

    // Blurs the picture of `framebuffer` (colour `texture`, `size` big) by `scale` ("_BlurScale":
    // 1 = a Gaussian one quarter-size texel wide); returns the draws made (0: nothing to do or
    // cannot here).
    int apply(GLuint framebuffer, GLuint texture, PixelSize size, float scale, bool lowQuality);

private:
    struct Image {
        GLuint texture = 0, framebuffer = 0;
        PixelSize size;
    };
    bool prepare(PixelSize size);
    bool makeImage(Image& image, PixelSize size);
    void releaseImage(Image& image);

    GlShader down_, gauss_, over_;
    GLint downSource_ = -1, downTexel_ = -1;
    GLint gaussSource_ = -1, gaussStep_ = -1;
    GLint overSource_ = -1, overAmount_ = -1, overTexel_ = -1;
    GLuint vao_ = 0;
    Image a_[kLevels], b_[kLevels];
    PixelSize size_;   // of the picture the images were made for
    bool failed_ = false;
};

} // namespace engine
