#pragma once

#include "game/enemies/EnemyCameraSensor.h"

namespace game {

// The girl ghost's eyes (LoliSystem.LoliSensorDetect): an EnemyCameraSensor.
class LoliCameraSensor final : public EnemyCameraSensor {
    MM_COMPONENT(LoliCameraSensor, EnemyCameraSensor)
};

} // namespace game
