/*
 * Scales the colour of the mesh renderers below an object by one brightness multiplier. Setter and
 * validation both lead to apply(), which records the original tints once and computes from those,
 * so repeated changes don't compound.
 */
#include "engine/render/BloodEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

MM_REGISTER_TYPE(BloodEffect)
void BloodEffect::reflect(TypeBuilder<BloodEffect>& t) {
    t.field("LightIntensityMultiplier", &BloodEffect::LightIntensityMultiplier)
        .op("SetLightIntensityMultiplier", &BloodEffect::setLightIntensityMultiplier);
}

void BloodEffect::setLightIntensityMultiplier(float multiplier) {
    LightIntensityMultiplier = multiplier;
    apply();
}

void BloodEffect::onValidate() { apply(); }

void BloodEffect::apply() {
    if (!taken_) {
        taken_ = true;
        for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(true)) bases_.push_back({r, r->Tint});
    }
    const float m = std::max(0.0f, LightIntensityMultiplier);
    for (const DesignedTint& b : bases_) {
        MeshRenderer* r = b.renderer.get();
        if (!r) continue;
        // With a base of 0.8, a multiplier of 0.5 gives 0.4, and a later 1 gives 0.8 again.
        r->Tint = Color{b.tint.r * m, b.tint.g * m, b.tint.b * m, b.tint.a};
    }
}

} // namespace engine
