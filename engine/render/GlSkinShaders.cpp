#include "engine/render/GlSkinShaders.h"

#include "engine/render/MeshAsset.h"

namespace engine {
namespace {

// Positions and normals arrive in the mesh's bind space; uBones maps them into the world. Weights
// sum to 1 (the mesh loader sees to it). uTint and uUvScale stand in for what the static path bakes
// into its pre-transformed vertices.
const char* kVertexBody = R"(
layout(std140) uniform Bones {
    highp mat4 uBones[BONES];
};
uniform highp mat4 uViewProjection;
uniform vec4 uTint;
uniform highp vec2 uUvScale;
in highp vec3 aPosition;
in vec3 aNormal;
in highp vec2 aUv;
in vec4 aColor;
in highp vec4 aJoints;
in highp vec4 aWeights;
out highp vec3 vWorld;
out vec3 vNormal;
out highp vec2 vUv;
out vec4 vColor;
void main() {
    highp mat4 skin = uBones[int(aJoints.x)] * aWeights.x + uBones[int(aJoints.y)] * aWeights.y +
                      uBones[int(aJoints.z)] * aWeights.z + uBones[int(aJoints.w)] * aWeights.w;
    highp vec4 world = skin * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(skin) * aNormal);
    vUv = aUv * uUvScale;
    vColor = aColor * uTint;
    gl_Position = uViewProjection * world;
}
)";

} // namespace

const std::string& GlSkinShaders::vertex() {
    static const std::string s = "#define BONES " + std::to_string(MeshAsset::kMaxBones) + "\n" + kVertexBody;
    return s;
}

} // namespace engine
