#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Marks a door or drawer that a spawn target has already connected to, so that a drawer is
// moved under the spawn targets' parent only once, by its first target.
class SpawnTargetConnectionAgent : public engine::Behaviour {
    MM_COMPONENT(SpawnTargetConnectionAgent, engine::Behaviour)
};

} // namespace game
