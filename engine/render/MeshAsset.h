#pragma once

#include "engine/core/Types.h"
#include "engine/render/Mesh.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A mesh written by a content tool (content/meshes/<name>.mesh.json): triangles, optional vertex
// colours, submeshes with their materials, and for characters a skin (bones with inverse bind
// matrices, four joints and weights per vertex). Props use the geometry alone (MeshRenderer
// names the asset like a primitive); characters draw through SkinnedMeshRenderer.
//
// The file is JSON whose big arrays are Base64 of little-endian binary, so it stays small, loads
// without parsing thousands of numbers, and still says in plain words what it holds:
//   {"format": "marrowmere-mesh", "version": 1, "name": "Maid", "vertexCount": 2,
//    "positions": B64 float32 x3, "normals": B64 float32 x3, "uvs": B64 float32 x2 (optional),
//    "colors": B64 uint8 x4 RGBA (optional), "indexType": "u16" | "u32", "indices": B64,
//    "submeshes": [{"name": "Dress", "material": "maid-dress", "first": 0, "count": 300}] (optional:
//                  one submesh of everything),
//    "skin": {"bones": [{"name": "Hips", "parent": -1, "inverseBind": [16 numbers, column-major]}],
//             "joints": B64 uint8 x4, "weights": B64 uint8 x4 (0..255)}}
// Anything missing, truncated or out of range fails the load with the file and the field named.
// Weights are normalised on load (a vertex whose weights sum to 0 follows its first joint).
class MeshAsset {
public:
    // Bone matrices go to the GPU in one uniform block; 64 fits GLES 3.0's 16 KB block many times over
    // and is twice what a character needs.
    static constexpr int kMaxBones = 64;

    struct Submesh {
        std::string name;
        std::string material;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };
    struct Bone {
        std::string name;
        int parent = -1; // index of an earlier bone; -1 for a root
        Mat4 inverseBind{1.0f};
    };
    struct Skin {
        std::vector<Bone> bones;
        std::vector<std::array<std::uint8_t, 4>> joints; // per vertex
        std::vector<Vec4> weights;                       // per vertex, summing to 1
        // Per bone: how far its vertices reach from the bone's bind position (culling bounds).
        std::vector<float> reach;
    };

    const std::string& name() const { return name_; }
    std::shared_ptr<const Mesh> mesh() const { return mesh_; }
    const std::vector<Submesh>& submeshes() const { return submeshes_; }
    bool skinned() const { return !skin_.bones.empty(); }
    const Skin& skin() const { return skin_; }
    // Bumped for every asset object: the GPU side keys its buffers by it.
    std::uint64_t id() const { return id_; }

    // By name from content/meshes (cached for the run, failures too); null and `error` naming the
    // file and the problem when it cannot be used.
    static std::shared_ptr<const MeshAsset> load(std::string_view name, std::string* error = nullptr);
    // `label` names the source in errors.
    static std::shared_ptr<const MeshAsset> parse(std::string_view text, const std::string& label,
                                                  std::string* error = nullptr);
    static bool validName(std::string_view name);
    static void clearCache();

private:
    std::string name_;
    std::shared_ptr<Mesh> mesh_;
    std::vector<Submesh> submeshes_;
    Skin skin_;
    std::uint64_t id_ = 0;
};

} // namespace engine
