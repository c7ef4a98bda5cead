#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's light, air and camera look: ambient light, distance fog, exposure and the post
// effects' strengths. One per scene, on any object; a scene without one draws with the defaults
// below (fog off, no post effects). The game switches the fog through the class-level calls
// (the pause menu clears the air, for one). Colours are as a designer picks them (sRGB); the
// renderer lights in linear space. Whether the post effects run at all is the device's choice
// (GraphicsQuality).
class RenderSettings final : public Component {
    MM_COMPONENT(RenderSettings, Component)

public:
    RenderSettings() = default;
    ~RenderSettings() override;

    // Also the ambient light of a scene without RenderSettings (which has no fog).
    static constexpr ::engine::Color kDefaultAmbient{0.06f, 0.055f, 0.06f, 1.0f};

    ::engine::Color AmbientColor = kDefaultAmbient; // light everywhere, before the lights
    // Ambient from above (AmbientColor) blending into AmbientGroundColor from below, so that
    // floors, walls and ceilings of an unlit room read apart.
    bool HemisphereAmbient = false;
    ::engine::Color AmbientGroundColor = kDefaultAmbient;
    bool Fog = false;
    ::engine::Color FogColor{0.02f, 0.02f, 0.025f, 1.0f};
    ::engine::FogMode FogMode = ::engine::FogMode::ExponentialSquared;
    float FogDensity = 0.05f;       // per metre (exponential modes)
    float FogStartDistance = 0.0f;  // metres (linear)
    float FogEndDistance = 30.0f;   // metres (linear)

    float Exposure = 1.0f;          // multiplies lit surfaces before tone mapping (0.1..8)
    float BloomStrength = 0.0f;     // 0..2: how much the brightest pixels glow
    float BloomThreshold = 1.0f;    // linear brightness above which a pixel glows (0.1..16)
    float Vignette = 0.0f;          // 0..1: how much the corners darken
    float Grain = 0.0f;             // 0..0.2: film grain amplitude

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
