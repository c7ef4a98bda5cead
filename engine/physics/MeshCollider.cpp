/*
 * Checks a triangle list, keeps it, and builds a Bullet mesh shape from it on demand. setMesh
 * validates everything before it touches the stored arrays, so createShape can index vertices_
 * without checks of its own. The built shape carries its own scaled copy of the triangles and does
 * not refer back to the arrays.
 */
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BulletSupport.h"

namespace engine {
namespace {

// Bullet's mesh shape only points at its triangles; this one also owns them.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> triangles;
};

// The order of the bases matters: they are built left to right and destroyed in reverse, so the
// triangles exist when Bullet's constructor reads them to build its tree, and they outlive the
// shape that points at them.
class OwnedMeshShape final : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : MeshStorage{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

// A thin skin: enough for stable contacts, small enough that nothing visibly floats.
constexpr float kMeshMargin = 0.01f;

} // namespace

MM_REGISTER_TYPE(MeshCollider)
void MeshCollider::reflect(TypeBuilder<MeshCollider>&) {}

// Two empty lists pass the checks and clear the mesh; createShape then returns null.
bool MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices) {
    const std::string who = scene() ? gameObject().path() : std::string("?");
    if (indices.size() % 3 != 0) {
        Log::error("MeshCollider of " + who + ": " + std::to_string(indices.size()) +
                   " indices is not a whole number of triangles; mesh not changed");
        return false;
    }
    // With 4 vertices the valid indices are 0 to 3, so an index of 4 is refused.
    for (uint32_t i : indices)
        if (i >= vertices.size()) {
            Log::error("MeshCollider of " + who + ": index " + std::to_string(i) + " is past the " +
                       std::to_string(vertices.size()) + " vertices; mesh not changed");
            return false;
        }
    for (const Vec3& v : vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Log::error("MeshCollider of " + who + ": a vertex is not a finite number; mesh not changed");
            return false;
        }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const Vec3& scale) const {
    if (indices_.empty()) return nullptr;
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    // The scale is baked into the copied vertices, so another scale needs a new shape.
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3)
        mesh->addTriangle(bullet::toBt(vertices_[indices_[i]] * scale),
                          bullet::toBt(vertices_[indices_[i + 1]] * scale),
                          bullet::toBt(vertices_[indices_[i + 2]] * scale));
    auto shape = std::make_unique<OwnedMeshShape>(std::move(mesh));
    shape->setMargin(kMeshMargin);
    return shape;
}

} // namespace engine
