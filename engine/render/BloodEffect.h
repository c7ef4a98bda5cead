#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

class MeshRenderer;

// The settings of a blood-spray effect: how brightly its blood shows under the scene's main
// light. The multiplier scales the tint of every mesh renderer below the effect (their designed
// tints are the base, taken the first time it is set), alpha untouched, so one spray reads the
// same in a moonlit room and under a lamp.
class BloodEffect final : public Component {
    MM_COMPONENT(BloodEffect, Component)

public:
    float LightIntensityMultiplier = 1.0f; // >= 0

    void setLightIntensityMultiplier(float multiplier);
    void onValidate() override;

private:
    void apply();

    struct DesignedTint {
        Handle<MeshRenderer> renderer;
        Color tint;
    };
    std::vector<DesignedTint> bases_;
    bool taken_ = false;
};

} // namespace engine
