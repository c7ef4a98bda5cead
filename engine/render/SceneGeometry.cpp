#include "engine/render/SceneGeometry.h"

#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::uint8_t channel(float v) {
    if (!(v > 0.0f)) return 0;
    return static_cast<std::uint8_t>(std::lround(std::min(v, 1.0f) * 255.0f));
}

} // namespace

IndexRange SceneGeometry::append(GeometryBlock& block, const Mesh& mesh, const Mat4& world,
                                 const SurfaceMapping& mapping) {
    const auto base = static_cast<std::uint32_t>(block.vertices.size());
    const glm::mat3 linear(world);
    // Normals go through the inverse transpose so that scaled boxes keep square corners lit right;
    // a mirrored transform turns the triangles inside out, so their order flips with it.
    const float det = glm::determinant(linear);
    // The object's scale along its own axes (for object-space UVs); never zero.
    const Vec3 scale = glm::max(Vec3(glm::length(linear[0]), glm::length(linear[1]), glm::length(linear[2])), Vec3(1e-6f));
    const glm::mat3 normalMatrix = std::abs(det) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const std::uint8_t color[4] = {channel(mapping.tint.r), channel(mapping.tint.g), channel(mapping.tint.b),
                                   channel(mapping.tint.a)};
    block.vertices.reserve(block.vertices.size() + mesh.positions.size());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        SceneVertex v;
        v.position = Vec3(world * Vec4(mesh.positions[i], 1.0f));
        const Vec3 n = normalMatrix * mesh.normals[i];
        const float len = glm::length(n);
        v.normal = len > 1e-12f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
        if (mapping.worldUV) {
            Vec3 u, w;
            MeshPrimitives::faceAxes(v.normal, u, w);
            v.uv = Vec2(glm::dot(v.position, u), glm::dot(v.position, w)) * mapping.uvScale;
        } else if (mapping.objectUV) {
            // The mesh stretched by the object's scale but not turned or moved: metres on the object.
            const Vec3 p = mesh.positions[i] * scale;
            const Vec3 sn = mesh.normals[i] / scale;
            Vec3 u, w;
            MeshPrimitives::faceAxes(glm::length(sn) > 1e-12f ? glm::normalize(sn) : Vec3(0, 1, 0), u, w);
            v.uv = Vec2(glm::dot(p, u), glm::dot(p, w)) * mapping.uvScale;
        } else {
            v.uv = mesh.uvs[i] * mapping.uvScale;
        }
        if (mesh.colors.empty()) {
            std::copy(color, color + 4, v.color);
        } else {
            const auto& c = mesh.colors[i];
            for (int k = 0; k < 4; ++k) v.color[k] = std::uint8_t((unsigned(c[std::size_t(k)]) * color[k] + 127) / 255);
        }
        block.vertices.push_back(v);
    }
    const std::uint32_t first = static_cast<std::uint32_t>(block.indices.size());
    block.indices.reserve(block.indices.size() + mesh.indices.size());
    const bool mirrored = det < 0.0f;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        block.indices.push_back(base + mesh.indices[t]);
        block.indices.push_back(base + mesh.indices[mirrored ? t + 2 : t + 1]);
        block.indices.push_back(base + mesh.indices[mirrored ? t + 1 : t + 2]);
    }
    return IndexRange{first, static_cast<std::uint32_t>(block.indices.size()) - first};
}

} // namespace engine
