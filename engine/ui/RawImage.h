#pragma once

#include <string>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn as it is: a PNG of the content (Texture, the same paths as an image's
// sprite), a texture made at run time (the news banner) or a render target (a camera's view,
// a book page). UvRect picks the part shown: x, y, width, height in 0..1 with (0,0) the
// picture's lower-left corner. With nothing set it draws its colour.
class RawImage final : public Graphic {
    MM_COMPONENT(RawImage, Graphic)

public:
    std::string Texture;
    Vec4 UvRect{0.0f, 0.0f, 1.0f, 1.0f};

    // Each replaces the other and the Texture path; null handles go back to the path.
    void setTexture(TextureHandle texture);
    void setRenderTarget(RenderTargetHandle target);
    TextureHandle texture() const { return texture_; }
    RenderTargetHandle renderTarget() const { return target_; }

    void draw(UiPainter& painter, const UiFrame& frame) override;
    void onValidate() override;

private:
    TextureHandle texture_;
    RenderTargetHandle target_;
};

} // namespace engine
