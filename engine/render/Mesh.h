#pragma once

#include "engine/core/Types.h"
#include "engine/render/Aabb.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Triangle geometry in an object's local space, kept on the CPU: the renderer batches it, the
// physics builds static colliders from it, and after a GPU context loss it is uploaded again
// from here. Triangles are three indices each, clockwise seen from their front side (the
// left-handed convention: cross(b - a, c - a) points out of the front).
class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position (unit length)
    std::vector<Vec2> uvs;      // one per position; v = 0 at the bottom of a texture
    // Optional (empty: white): one RGBA per position, multiplying the renderer's tint, so one
    // generated prop can carry its painted parts in a single material.
    std::vector<std::array<std::uint8_t, 4>> colors;
    std::vector<std::uint32_t> indices;

    const std::string& name() const { return name_; }
    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const { return indices.size() / 3; }

    // The extent of the positions; empty for a mesh with none. Recomputed by markChanged().
    const Aabb& bounds() const { return bounds_; }

    // Call after editing the arrays: refreshes the bounds and tells the renderer to rebuild
    // whatever it made from the old data. Returns false (and logs why) when the arrays do not
    // fit together; such a mesh is not drawn.
    bool markChanged();
    std::uint64_t version() const { return version_; }
    bool valid() const { return valid_; }

    // Fills `normals` with area-weighted face normals (flat where vertices are not shared).
    void recalculateNormals();

private:
    std::string name_;
    Aabb bounds_;
    std::uint64_t version_ = 0;
    bool valid_ = false;
};

} // namespace engine
