/*
 * Registers the maid's camera sensor, with no reflected fields added.
 */
#include "game/enemies/MaidCameraSensor.h"

namespace game {

MM_REGISTER_TYPE(MaidCameraSensor)
void MaidCameraSensor::reflect(engine::TypeBuilder<MaidCameraSensor>&) {}

} // namespace game
