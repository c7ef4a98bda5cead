#pragma once

#include "game/enemies/EnemyCameraSensor.h"

namespace game {

// The maid's eyes (MaidSystem.MaidSensorDetect): an EnemyCameraSensor.
class MaidCameraSensor final : public EnemyCameraSensor {
    MM_COMPONENT(MaidCameraSensor, EnemyCameraSensor)
};

} // namespace game
