#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A triangle mesh, for static geometry (walls, furniture). Casts hit both faces of a triangle.
// Under a kinematic body it moves with it; under a dynamic body it is not solid against other
// meshes and its mass properties are only approximate (use boxes and capsules there).
// The mesh is given in the object's local space; the renderer's mesh component will feed it.
class MeshCollider final : public Collider {
    MM_COMPONENT(MeshCollider, Collider)

public:
    // Three indices per triangle. False (with a log line naming the object) when the data is
    // malformed: the previous mesh is kept.
    bool setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
    std::size_t vertexCount() const { return vertices_.size(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    // The mesh as given, in the object's local space (the navigation bake reads it).
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

protected:
    std::unique_ptr<btCollisionShape> createShape(const Vec3& scale) const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<uint32_t> indices_;
};

} // namespace engine
