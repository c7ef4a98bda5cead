#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/Light.h"

#include <string>

namespace engine {

// A lamp's bulb (or a candle's flame) that glows exactly while its light shines: the renderer
// on this object shows GlowMaterial while Light is enabled, active and above zero intensity, and
// DarkMaterial otherwise, so a lamp switched off looks like dead glass instead of a glow that
// lights nothing. Swapping shared materials keeps the bulbs in their batches.
class LightGlow : public Behaviour {
    MM_COMPONENT(LightGlow, Behaviour)

public:
    Handle<::engine::Light> Light;
    std::string GlowMaterial;
    std::string DarkMaterial;

    void start() override;
    void lateUpdate() override;

    // Whether `light` shines now (present, enabled, active, intensity above zero).
    static bool shining(const ::engine::Light* light);

private:
    void follow();
};

} // namespace engine
