#pragma once

#include <string>

namespace engine {

enum class QualityLevel { Low, High };

// The device's graphics choices, as opposed to the scene's look (RenderSettings): how much
// the GPU is asked to do. High draws the scene into a floating-point image and finishes it in
// post passes (tone mapping, bloom, vignette, grain) with up to two shadow-casting spot lights;
// Low tone-maps in the surface shaders, skips the post passes and keeps one small shadow map,
// for weak phones. Each effect can also be switched on its own (the console's `graphics`).
// Headless none of it runs.
class GraphicsQuality {
public:
    QualityLevel level = QualityLevel::High;
    bool bloom = true;    // the brightest pixels glow (High only)
    bool vignette = true; // corners darken (High only)
    bool grain = true;    // a faint moving film grain (High only)
    bool shadows = true;  // spot lights marked Shadows cast shadows

    static GraphicsQuality& current();
    // Sets the level and switches every effect to what the level does by default.
    static void setLevel(QualityLevel level);

    // The scene is drawn in linear light into a float image and finished by post passes.
    bool postPasses() const { return level == QualityLevel::High; }
    int maxShadowMaps() const { return shadows ? (level == QualityLevel::High ? 2 : 1) : 0; }
    int shadowMapSize() const { return level == QualityLevel::High ? 1024 : 512; }

    static const char* name(QualityLevel level);
    static bool parse(const std::string& text, QualityLevel& out);
};

} // namespace engine
