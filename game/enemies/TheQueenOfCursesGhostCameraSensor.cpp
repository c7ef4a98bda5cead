/*
 * Registers the ghost's camera sensor type, with no reflected fields of its own.
 */
#include "game/enemies/TheQueenOfCursesGhostCameraSensor.h"

namespace game {

MM_REGISTER_TYPE(TheQueenOfCursesGhostCameraSensor)
void TheQueenOfCursesGhostCameraSensor::reflect(engine::TypeBuilder<TheQueenOfCursesGhostCameraSensor>&) {}

} // namespace game
