#pragma once

#include "engine/core/Types.h"
#include "engine/render/Gl.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class MeshAsset;
class SkinnedMeshRenderer;

// The GPU copies of skinned mesh assets (bind-pose vertices with joints and weights, uploaded
// once per asset) and the one bone-matrix uniform buffer that every skinned draw reads.
class GlSkinnedMeshes {
public:
    GlSkinnedMeshes() = default;
    ~GlSkinnedMeshes();
    GlSkinnedMeshes(const GlSkinnedMeshes&) = delete;
    GlSkinnedMeshes& operator=(const GlSkinnedMeshes&) = delete;

    // The vertex attribute locations the skinned programs are linked with (the first four are
    // the static path's).
    static constexpr GLuint kJoints = 4;
    static constexpr GLuint kWeights = 5;

    // Binds the asset's vertex array, uploading it on first use.
    void bind(const MeshAsset& asset);
    // Puts the renderer's bone matrices into the bone block, unless they are there already this frame.
    void bindBones(const SkinnedMeshRenderer& renderer, std::uint64_t frame);
    // The context is gone: forget every name without deleting it.
    void abandon();

private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    GLuint bones_ = 0;
    const SkinnedMeshRenderer* bonesOf_ = nullptr;
    std::uint64_t bonesFrame_ = 0;
    std::vector<Mat4> palette_;
};

} // namespace engine
