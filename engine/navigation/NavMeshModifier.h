#pragma once

#include "engine/core/Component.h"

namespace engine {

// Leaves its object's colliders, and those of its children, out of the navigation mesh:
// moving parts such as door leaves, and loose objects that are placed when a game starts.
// Designer field: IgnoreFromBuild (default true; false puts them back in).
class NavMeshModifier final : public Component {
    MM_COMPONENT(NavMeshModifier, Component)

public:
    bool IgnoreFromBuild = true;
};

} // namespace engine
