#pragma once

#include "engine/render/Mesh.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// The procedural shapes a MeshRenderer names, centred on the origin and unit-sized, for the
// transform's scale to size them:
//   "box"      1 x 1 x 1
//   "plane"    1 x 1 in XZ, facing +Y
//   "quad"     1 x 1 in XY, facing -Z (towards a camera that looks along +Z)
//   "cylinder" 1 wide, 1 tall along Y, capped
//   "sphere"   1 across
//   "capsule"  1 wide, 2 tall along Y (the size of a default capsule collider)
//   "cone"     base 1 across at y = -0.5, apex at y = +0.5
//   "wedge"    a ramp in the unit box, rising from the front edge (z = -0.5) to the back top
//   "stairs"   `steps` steps in the unit box, climbing towards +Z
// UVs run 0..1 across each flat face (v up), around curved surfaces and up their height.
class MeshPrimitives {
public:
    MeshPrimitives() = delete;

    // A new mesh, or nullptr for a name that is not one of the above. `steps` is for "stairs"
    // (clamped to 1..64).
    static std::shared_ptr<Mesh> create(std::string_view name, int steps = 4);
    // The shared, never-changing copy of a primitive (what renderers use); nullptr for an
    // unknown name.
    static std::shared_ptr<const Mesh> shared(std::string_view name, int steps = 4);
    static bool known(std::string_view name);
    static const std::vector<std::string_view>& names();

    // The texture axes of a flat face with this normal, as the primitives lay them out: u to
    // the right and v up as seen from in front of the face, picked by the normal's largest
    // component. World-scale UVs project positions onto them.
    static void faceAxes(const Vec3& normal, Vec3& u, Vec3& v);
};

} // namespace engine
