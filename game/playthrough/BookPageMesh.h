#pragma once

#include "engine/core/Reflect.h"

namespace game {

// A flat page surface of the 3D book that shows one part of a page image: a unit square in the
// object's XZ plane facing +Y (or -Y), whose corners take the given texture coordinates. The two
// pages and both faces of the turning sheet each show their half of the two-page image this way.
// Replaces the mesh of the MeshRenderer on the same object when it wakes.
class BookPageMesh : public engine::Behaviour {
    MM_COMPONENT(BookPageMesh, engine::Behaviour)

public:
    // u at local x = -0.5, v at z = -0.5, u at x = +0.5, v at z = +0.5 (u may run backwards: a
    // face seen from below once the sheet has turned over).
    engine::Vec4 Uv{0.0f, 0.0f, 1.0f, 1.0f};
    bool FacesDown = false;

    void awake() override;
};

} // namespace game
