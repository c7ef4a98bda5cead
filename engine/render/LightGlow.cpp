/*
 * Swaps the material of the mesh on its own object to match whether a referenced light shines,
 * once at start and again in each late update.
 */
#include "engine/render/LightGlow.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

MM_REGISTER_TYPE(LightGlow)
void LightGlow::reflect(TypeBuilder<LightGlow>& t) {
    t.field("Light", &LightGlow::Light)
        .field("GlowMaterial", &LightGlow::GlowMaterial)
        .field("DarkMaterial", &LightGlow::DarkMaterial);
}

// A null, inactive or disabled light counts as dark, as does one with Intensity 0.001 or less.
bool LightGlow::shining(const ::engine::Light* light) {
    return light && light->isActiveAndEnabled() && light->Intensity > 0.001f;
}

void LightGlow::start() { follow(); }

// After the frame's behaviours, so a switch flipped this frame shows this frame.
void LightGlow::lateUpdate() { follow(); }

void LightGlow::follow() {
    MeshRenderer* r = gameObject().getComponent<MeshRenderer>();
    if (!r) return;
    const std::string& want = shining(Light.get()) ? GlowMaterial : DarkMaterial;
    // An empty material name leaves the current one in place.
    if (!want.empty() && r->Material != want) r->Material = want;
}

} // namespace engine
