#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/ScreenBlur.h"

namespace game {

// Drives the screen blur: every frame its "_BlurScale" becomes MobileBlurScale_BlurAmount x
// Power, so a clip or another setting that moves the amount moves the blur.
class MobileBlurScaleSystem : public engine::Behaviour {
    MM_COMPONENT(MobileBlurScaleSystem, engine::Behaviour)

public:
    engine::Handle<engine::ScreenBlur> MyBlurMaterial; // the blur whose material is set
    int Power = 1;
    float MobileBlurScale_BlurAmount = 0.0f; // read every frame

    void update() override;
};

} // namespace game
