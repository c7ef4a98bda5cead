/*
 * Writes the product of the blur amount and Power to the blur's material each update, and does
 * nothing while the handle is empty.
 */
#include "game/effects/MobileBlurScaleSystem.h"

namespace game {

MM_REGISTER_TYPE(MobileBlurScaleSystem)
void MobileBlurScaleSystem::reflect(engine::TypeBuilder<MobileBlurScaleSystem>& t) {
    t.field("MyBlurMaterial", &MobileBlurScaleSystem::MyBlurMaterial)
        .field("Power", &MobileBlurScaleSystem::Power)
        .field("MobileBlurScale_BlurAmount", &MobileBlurScaleSystem::MobileBlurScale_BlurAmount);
}

void MobileBlurScaleSystem::update() {
    // The product is not clamped, so a negative factor reaches the material unchanged.
    if (engine::ScreenBlur* blur = MyBlurMaterial.get())
        blur->material()->setFloat("_BlurScale", MobileBlurScale_BlurAmount * float(Power));
}

} // namespace game
