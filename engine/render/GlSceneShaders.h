#pragma once

#include <string>

namespace engine {

// The 3D shaders (sources without the #version line, see GlShader). One program lights per
// pixel with up to 8 lights; the unlit one only samples and fogs.
struct GlSceneShaders {
    static constexpr int kMaxLights = 8;
    static const std::string& vertex();
    static const std::string& litFragment();
    static const std::string& unlitFragment();
    // Outline highlights: positions only, pushed out from a centre on screen, one flat colour.
    static const std::string& outlineVertex();
    static const std::string& outlineFragment();
};

} // namespace engine
