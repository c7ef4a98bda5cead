/*
 * Registers the girl ghost's sensor type, adding no fields.
 */
#include "game/enemies/LoliCameraSensor.h"

namespace game {

MM_REGISTER_TYPE(LoliCameraSensor)
void LoliCameraSensor::reflect(engine::TypeBuilder<LoliCameraSensor>&) {}

} // namespace game
