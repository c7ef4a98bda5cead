#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's light and air: ambient colour and distance fog. One per scene, on any object;
// a scene without one draws with the defaults below (fog off). The game switches the fog
// through the class-level calls (the pause menu clears the air, for one).
class RenderSettings final : public Component {
    MM_COMPONENT(RenderSettings, Component)

public:
    RenderSettings() = default;
    ~RenderSettings() override;

    // Also the ambient light of a scene without RenderSettings (which has no fog).
    static constexpr ::engine::Color kDefaultAmbient{0.06f, 0.055f, 0.06f, 1.0f};

    ::engine::Color AmbientColor = kDefaultAmbient; // light everywhere, before the lights
    bool Fog = false;
    ::engine::Color FogColor{0.02f, 0.02f, 0.025f, 1.0f};
    ::engine::FogMode FogMode = ::engine::FogMode::ExponentialSquared;
    float FogDensity = 0.05f;       // per metre (exponential modes)
    float FogStartDistance = 0.0f;  // metres (linear)
    float FogEndDistance = 30.0f;   // metres (linear)

    // The enabled settings of the active scene (the last one enabled if there are several);
    // nullptr when the scene has none.
    static RenderSettings* current();
    static RenderSettings* forScene(const Scene* scene);
    static bool fogEnabled();
    // False when the active scene has no RenderSettings to switch.
    static bool setFogEnabled(bool on);

    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    void unregister();
};

} // namespace engine

MM_ENUM_NAMES(engine::FogMode, "Linear", "Exponential", "ExponentialSquared")
