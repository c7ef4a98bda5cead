/*
 * Builds a mesh of clipped triangles from the surfaces lying inside the object's unit cube.
 * Project() takes each source triangle from its own mesh space to world space, tests its angle,
 * moves it into box space and cuts it against the cube's six faces. What remains is stored in box
 * coordinates, so the object's own transform places it back on the surface. start() runs this only
 * if projection was switched on beforehand, while a direct call to Project() ignores that switch.
 */
#include "engine/render/Decal.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// One flag for the whole process, off until setProjectionEnabled(true); decals that start earlier
// stay empty until Project() is called.
bool& enabledFlag() {
    static bool on = false;
    return on;
}

constexpr std::size_t kMaxTriangles = 4000;

// Keeps the part of a convex polygon on the side of axis `axis` where sign * coordinate <= 0.5.
std::vector<Vec3> clip(const std::vector<Vec3>& poly, int axis, float sign) {
    std::vector<Vec3> out;
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& a = poly[i];
        const Vec3& b = poly[(i + 1) % n];
        // Distances to the cutting plane, negative outside. With sign 1, a at 0.3 and b at 0.9
        // give 0.2 and -0.4, so the new corner lies 0.2 / 0.6 = 1/3 along the edge, at 0.5.
        const float da = 0.5f - sign * a[axis], db = 0.5f - sign * b[axis];
        if (da >= 0.0f) out.push_back(a);
        if ((da >= 0.0f) != (db >= 0.0f)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

} // namespace

MM_REGISTER_TYPE(Decal)
void Decal::reflect(TypeBuilder<Decal>& t) {
    t.field("Material", &Decal::Material)
        .field("MaxAngle", &Decal::MaxAngle)
        .field("Lift", &Decal::Lift)
        .op("Project", &Decal::Project);
}

void Decal::setProjectionEnabled(bool on) { enabledFlag() = on; }
bool Decal::projectionEnabled() { return enabledFlag(); }

std::size_t Decal::triangleCount() const { return mesh_ ? mesh_->triangleCount() : 0; }

void Decal::start() {
    if (projectionEnabled()) Project();
}

void Decal::Project() {
    MeshRenderer* own = gameObject().getComponent<MeshRenderer>();
    if (!own) own = gameObject().addComponent<MeshRenderer>();
    own->Material = Material;
    const Mat4 world = transform().localToWorldMatrix();
    const glm::mat3 linear(world);
    // A flattened box has no inverse. Returning here keeps the mesh of the previous projection,
    // though Material has already been passed on.
    if (std::abs(glm::determinant(linear)) < 1e-9f) return;
    const Mat4 toBox = glm::inverse(world);
    const glm::mat3 toBoxLinear = glm::inverse(linear);
    Aabb area;
    for (int i = 0; i < 8; ++i)
        area.add(Vec3(world * Vec4((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f)));
    // 60 degrees gives 0.5. The clamp to 89 keeps the limit above zero, so sideways and downward
    // faces are refused at every setting.
    const float cosMax = std::cos(std::clamp(MaxAngle, 0.0f, 89.0f) * mathf::Deg2Rad);

    auto mesh = std::make_shared<Mesh>("Decal " + gameObject().name());
    bool full = false;
    for (const MeshRenderer* r : MeshRenderer::enabledRenderers()) {
        if (full) break;
        if (r == own || r->scene() != &gameObject().scene() || !r->isActiveAndEnabled() || !r->Visible) continue;
        if (r->gameObject().getComponent<Decal>()) continue;
        const auto material = r->drawnMaterial();
        if (!material || material->transparent() || material->unlit()) continue;
        const auto source = r->mesh();
        if (!source || !source->valid() || !r->bounds().intersects(area)) continue;
        const Mat4 m = r->transform().localToWorldMatrix();
        const auto& pos = source->positions;
        for (std::size_t t = 0; t + 2 < source->indices.size(); t += 3) {
            const Vec3 a = Vec3(m * Vec4(pos[source->indices[t]], 1.0f));
            const Vec3 b = Vec3(m * Vec4(pos[source->indices[t + 1]], 1.0f));
            const Vec3 c = Vec3(m * Vec4(pos[source->indices[t + 2]], 1.0f));
            Vec3 n = glm::cross(b - a, c - a);
            // A triangle without area has no direction, and normalizing its zero cross product
            // would give NaN.
            if (glm::length(n) < 1e-12f) continue;
            n = glm::normalize(n);
            // The face's normal as the decal's renderer will turn it back into the world.
            const Vec3 boxNormal = glm::transpose(linear) * n;
            if (glm::normalize(boxNormal).y < cosMax) continue;
            // Lift is a world distance, so it goes through the inverse scale: in a box 2 high,
            // 0.004 upwards becomes 0.002.
            const Vec3 lift = toBoxLinear * (n * Lift);
            std::vector<Vec3> poly{Vec3(toBox * Vec4(a, 1.0f)) + lift, Vec3(toBox * Vec4(b, 1.0f)) + lift,
                                   Vec3(toBox * Vec4(c, 1.0f)) + lift};
            for (int axis = 0; axis < 3 && poly.size() >= 3; ++axis) {
                poly = clip(poly, axis, 1.0f);
                if (poly.size() >= 3) poly = clip(poly, axis, -1.0f);
            }
            if (poly.size() < 3) continue;
            const auto base = std::uint32_t(mesh->positions.size());
            for (const Vec3& p : poly) {
                mesh->positions.push_back(p);
                mesh->normals.push_back(glm::normalize(boxNormal));
                mesh->uvs.push_back(Vec2(p.x + 0.5f, p.z + 0.5f));
            }
            // Clipping keeps the polygon convex, so a fan from its first corner fills it: five
            // corners give (0,1,2), (0,2,3), (0,3,4).
            for (std::uint32_t k = 1; k + 1 < poly.size(); ++k) {
                mesh->indices.push_back(base);
                mesh->indices.push_back(base + k);
                mesh->indices.push_back(base + k + 1);
            }
            // Checked after a whole source triangle, whose fan may add several, so the mesh can
            // end slightly above the limit.
            if (mesh->triangleCount() >= kMaxTriangles) {
                Log::warning("Decal on " + gameObject().path() + " covers too much; cut at " +
                             std::to_string(kMaxTriangles) + " triangles");
                full = true;
                break;
            }
        }
    }
    // The new mesh replaces the old one even when nothing was hit, which clears an outdated
    // picture.
    mesh->markChanged();
    mesh_ = mesh;
    own->setMesh(mesh_);
}

} // namespace engine
