#pragma once

#include "engine/core/Reflect.h"

#include <memory>
#include <string>

namespace engine {

class Mesh;
class MeshRenderer;

// A picture projected onto the surfaces inside a box: a ritual circle painted on a floor, soot
// above a fireplace, later blood pools and dripping walls. The box is the object's unit cube —
// its transform's scale is the decal's size — and the picture is cast downwards along the
// object's -Y, its U along +X and V along +Z; turn the object to paint a wall.
//
// Projection clips the triangles of the static, opaque, lit renderers inside the box into a
// mesh of the decal's own, shown by a MeshRenderer on this object with Material (a transparent
// one: the picture's alpha is its coverage), so it is batched, lit and shadowed like any
// surface. Faces turned away from the projection by more than MaxAngle are left out, so a floor
// decal does not smear down the sides of a table. It is projected once when the decal starts
// (call Project() after moving it); headless, where nothing is drawn, never.
//
// Skinned bodies later: the same clipping runs on a body's bind pose, each new vertex keeping
// the bone weights of its triangle, and the decal mesh is drawn skinned with the body.
class Decal final : public Behaviour {
    MM_COMPONENT(Decal, Behaviour)

public:
    std::string Material;     // the picture (a transparent material, e.g. with the "blood" or "sigil" texture)
    float MaxAngle = 60.0f;   // degrees between a face's normal and the projection's reverse (0..89)
    float Lift = 0.004f;      // metres the picture floats off the surface, against flicker

    void start() override;
    // Projects again (after the decal or the surfaces under it moved).
    void Project();
    // Triangles the last projection made.
    std::size_t triangleCount() const;

    // Where a GPU draws, decals project; headless they do not (nothing would show them).
    static void setProjectionEnabled(bool on);
    static bool projectionEnabled();

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
