/*
 * Registers a marker component that has no fields and no behaviour.
 */
#include "game/interactables/SpawnTargetConnectionAgent.h"

namespace game {

MM_REGISTER_TYPE(SpawnTargetConnectionAgent)
void SpawnTargetConnectionAgent::reflect(engine::TypeBuilder<SpawnTargetConnectionAgent>&) {}

} // namespace game
