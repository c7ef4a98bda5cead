#pragma once

#include <string>

namespace engine {

// The 3D shaders (sources without the #version line, see GlShader). One program lights per
// pixel in linear light with up to 8 lights, three of them shadowed; the unlit one only samples
// and fogs. Both either finish a pixel for the screen or leave linear light for the post passes.
struct GlSceneShaders {
    static constexpr int kMaxLights = 8;
    static constexpr int kMaxShadows = 3; // the moon's map and two spot lights'
    // The colour functions (toLinear, toDisplay, toneMap), for the post passes too.
    static const std::string& colour();
    // fogFactor() with its uniforms uFog and uFogColor, for the particles too.
    static const std::string& fog();
    static const std::string& vertex();
    static const std::string& litFragment();
    // The lit program with `surfaceEffect`, GLSL defining
    // void surfaceEffect(inout vec4 base, inout vec3 normal, inout vec2 gloss)
    // (gloss: the specular strength and power), run on each pixel before it is lit.
    static std::string litFragmentWith(const std::string& surfaceEffect);
    static const std::string& unlitFragment();
    // Outline highlights: positions only, pushed out from a centre on screen, one flat colour.
    static const std::string& outlineVertex();
    static const std::string& outlineFragment();
};

} // namespace engine
