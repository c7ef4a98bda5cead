/*
 * Keeps a shared list of enabled lights, which components join and leave as they are enabled,
 * disabled or destroyed, and warns about settings that cannot work as given. Validation only logs;
 * it changes no field.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

MM_REGISTER_TYPE(Light)

void Light::reflect(TypeBuilder<Light>& t) {
    t.field("Type", &Light::Type)
        .field("Color", &Light::Color)
        .field("Intensity", &Light::Intensity)
        .field("Range", &Light::Range)
        .field("SpotAngle", &Light::SpotAngle)
        .field("Shadows", &Light::Shadows);
}

// Created on first use, so it does not depend on static initialisation order across source files.
ComponentList<Light>& Light::list() {
    static ComponentList<Light> lights;
    return lights;
}

Light::~Light() {
    list().remove(slot_);
}

void Light::onEnable() {
    list().add(this, slot_);
}

void Light::onDisable() {
    list().remove(slot_);
}

void Light::onValidate() {
    const std::string where = "Light on " + gameObject().path() + ": ";
    // Written as a negated comparison so that NaN warns too; directional lights have no use for
    // Range.
    if (!(Range > 0.0f) && Type != LightType::Directional)
        Log::warning(where + "Range must be above 0; the light reaches nothing");
    if (Type == LightType::Spot && !(SpotAngle > 0.0f && SpotAngle < 180.0f))
        Log::warning(where + "SpotAngle must lie in 0..180; clamped when drawn");
    if (Intensity < 0.0f) Log::warning(where + "Intensity below 0 is drawn as 0");
    if (Shadows && Type == LightType::Point) Log::warning(where + "point lights cast no shadows");
}

} // namespace engine
