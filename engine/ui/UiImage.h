#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// The image widget (scene files call it "Image"; the C++ name keeps clear of engine::Image,
// the picture in memory). Sprite names one of the built-in pictures ("" or "white", "rounded",
// "circle", "ring", "gradient") or a PNG under content/ui/ or content/textures/.
//
// Simple stretches the sprite over the rectangle, except that a sprite with 9-slice insets (the
// rounded panel) keeps its corners as Sliced does; Sliced keeps the corners at their pixel size
// in canvas units and stretches the edges and middle; Filled draws the part FillAmount gives
// (health bars, countdown rings). PreserveAspect fits Simple and Filled sprites inside the
// rectangle at their own aspect.
class UiImage final : public Graphic {
    MM_COMPONENT(UiImage, Graphic)

public:
    std::string Sprite;
    ImageType Type = ImageType::Simple;
    ImageFillMethod FillMethod = ImageFillMethod::Radial360;
    int FillOrigin = 0;      // see engine::FillOrigin for each method
    float FillAmount = 1.0f; // 0..1
    bool FillClockwise = true;
    bool PreserveAspect = false;

    float fillAmount() const { return FillAmount; }
    void setFillAmount(float amount);

    void draw(UiPainter& painter, const UiFrame& frame) override;
    void onValidate() override;
};

} // namespace engine

MM_ENUM_NAMES(engine::ImageType, "Simple", "Sliced", "Filled")
MM_ENUM_NAMES(engine::ImageFillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
