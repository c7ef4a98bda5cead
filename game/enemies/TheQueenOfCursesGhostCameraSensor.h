#pragma once

#include "game/enemies/EnemyCameraSensor.h"

namespace game {

// The Queen of Curses' ghost's eyes (TheQueenOfCursesSystem.TheQueenOfCursesGhostSensorDetect): an EnemyCameraSensor.
class TheQueenOfCursesGhostCameraSensor final : public EnemyCameraSensor {
    MM_COMPONENT(TheQueenOfCursesGhostCameraSensor, EnemyCameraSensor)
};

} // namespace game
