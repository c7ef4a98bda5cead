/*
 * Uploads skinned meshes to the GPU once per asset and refills one shared uniform buffer with the
 * bone matrices of whichever renderer draws next. A draw needs both halves bound: the asset's
 * vertex array from the mesh cache, and the bone block the skin vertex shader reads. Since all
 * renderers share that block, bones must be bound again before drawing a different renderer.
 */
#include "engine/render/GlSkinnedMeshes.h"

#include "engine/render/GlSkinShaders.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <cstddef>

namespace engine {
namespace {

struct SkinnedVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    std::uint8_t color[4];
    float joints[4];
    float weights[4];
};

constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;

} // namespace

// Deletes names only while GL is loaded; after abandon() the map is empty and the buffer name 0,
// so nothing is deleted.
GlSkinnedMeshes::~GlSkinnedMeshes() {
    if (!Gl::loaded()) return;
    for (auto& [id, m] : meshes_) {
        gl.DeleteVertexArrays(1, &m.vao);
        gl.DeleteBuffers(1, &m.vertices);
        gl.DeleteBuffers(1, &m.indices);
    }
    if (bones_) gl.DeleteBuffers(1, &bones_);
}

void GlSkinnedMeshes::abandon() {
    meshes_.clear();
    bones_ = 0;
    bonesOf_ = nullptr;
}

void GlSkinnedMeshes::bind(const MeshAsset& asset) {
    GpuMesh& m = meshes_[asset.id()];
    // A non-zero vao marks an asset as uploaded; a new map entry starts at 0 and falls through to
    // the upload.
    if (m.vao) {
        gl.BindVertexArray(m.vao);
        return;
    }
    const Mesh& mesh = *asset.mesh();
    const auto& skin = asset.skin();
    std::vector<SkinnedVertex> vertices(mesh.vertexCount());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        SkinnedVertex& v = vertices[i];
        v.position = mesh.positions[i];
        v.normal = mesh.normals[i];
        v.uv = mesh.uvs[i];
        for (int k = 0; k < 4; ++k) {
            // A mesh without colours gets 255 in each channel, which the normalised attribute
            // turns into 1.0, so the shader's tint passes unchanged.
            v.color[k] = mesh.colors.empty() ? 255 : mesh.colors[i][std::size_t(k)];
            v.joints[k] = float(skin.joints[i][std::size_t(k)]);
            v.weights[k] = skin.weights[i][k];
        }
    }
    gl.GenVertexArrays(1, &m.vao);
    gl.GenBuffers(1, &m.vertices);
    gl.GenBuffers(1, &m.indices);
    gl.BindVertexArray(m.vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, m.vertices);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(SkinnedVertex)), vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding is stored in the bound vertex array, so binding the array later
    // brings the indices back too.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                  GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(SkinnedVertex));
    auto attribute = [stride](GLuint location, GLint size, GLenum type, GLboolean normalised, std::size_t offset) {
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location, size, type, normalised, stride, reinterpret_cast<const void*>(offset));
    };
    attribute(kPosition, 3, GL_FLOAT, GL_FALSE, offsetof(SkinnedVertex, position));
    attribute(kNormal, 3, GL_FLOAT, GL_FALSE, offsetof(SkinnedVertex, normal));
    attribute(kUv, 2, GL_FLOAT, GL_FALSE, offsetof(SkinnedVertex, uv));
    attribute(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(SkinnedVertex, color));
    attribute(kJoints, 4, GL_FLOAT, GL_FALSE, offsetof(SkinnedVertex, joints));
    attribute(kWeights, 4, GL_FLOAT, GL_FALSE, offsetof(SkinnedVertex, weights));
}

void GlSkinnedMeshes::bindBones(const SkinnedMeshRenderer& renderer, std::uint64_t frame) {
    if (!bones_) {
        gl.GenBuffers(1, &bones_);
        gl.BindBuffer(GL_UNIFORM_BUFFER, bones_);
        // Room for the shader's full bone array; later updates overwrite only the front, so a
        // renderer's bone count must not exceed kMaxBones.
        gl.BufferData(GL_UNIFORM_BUFFER, GLsizeiptr(sizeof(Mat4) * MeshAsset::kMaxBones), nullptr, GL_DYNAMIC_DRAW);
        bonesOf_ = nullptr;
    }
    gl.BindBufferBase(GL_UNIFORM_BUFFER, GlSkinShaders::kBoneBlockBinding, bones_);
    // Both must match: the same renderer moves between frames, and another renderer may have
    // overwritten the block within this one.
    if (bonesOf_ == &renderer && bonesFrame_ == frame) return;
    bonesOf_ = &renderer;
    bonesFrame_ = frame;
    palette_.assign(renderer.boneCount(), Mat4(1.0f));
    renderer.boneMatrices(palette_);
    gl.BindBuffer(GL_UNIFORM_BUFFER, bones_);
    gl.BufferSubData(GL_UNIFORM_BUFFER, 0, GLsizeiptr(palette_.size() * sizeof(Mat4)), palette_.data());
}

} // namespace engine
