#pragma once

#include <string>

namespace engine {

// The vertex shader of skinned meshes (source without the #version line, see GlShader). It blends
// each vertex by four bone matrices from the "Bones" uniform block and hands the scene's fragment
// shaders (GlSceneShaders) the same inputs as the static vertex shader: world position, normal,
// UV and colour.
struct GlSkinShaders {
    static constexpr unsigned kBoneBlockBinding = 0;
    static const std::string& vertex();
};

} // namespace engine
