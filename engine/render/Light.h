#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/ComponentList.h"

namespace engine {

enum class LightType { Point, Spot, Directional };

// A light source, lit per pixel. Point and spot lights fade smoothly to nothing at Range; a spot
// lights a cone of SpotAngle degrees (full angle) around its object's +Z, full in its middle
// third and fading smoothly to its edge; a directional light shines along +Z everywhere.
// Disabling the component (or deactivating its object) switches the light off.
//
// Each drawn object takes the (at most) 8 lights that reach it most strongly; lights whose
// range lies wholly outside a camera's view are skipped for that camera.
class Light final : public Component {
    MM_COMPONENT(Light, Component)

public:
    Light() = default;
    ~Light() override;

    static constexpr int kMaxPerObject = 8;

    LightType Type = LightType::Point;
    ::engine::Color Color = ::engine::Color::white;
    float Intensity = 1.0f; // multiplies Color; flickering lamps swing it, above 1 is fine
    float Range = 10.0f;    // metres (point and spot)
    float SpotAngle = 60.0f; // degrees, the cone's full opening (spot)
    // Casts shadows: a spot light (the few strongest near the camera, as the device's quality
    // allows) or the scene's first directional one (the moon). Point lights cast none.
    bool Shadows = false;

    // Every enabled light, of every scene (the renderer filters by scene).
    static const std::vector<Light*>& enabledLights() { return list().items(); }

    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    static ComponentList<Light>& list();
    std::size_t slot_ = ComponentList<Light>::kNone;
};

} // namespace engine

MM_ENUM_NAMES(engine::LightType, "Point", "Spot", "Directional")
