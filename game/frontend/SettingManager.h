#pragma once

#include "engine/core/Reflect.h"

namespace game {

// The in-game settings and pause. For now only the class-level state other behaviours read:
// whether John's wake-up has been used in this game (the pause panel's button sets it).
class SettingManager {
    MM_CLASS_STATE(SettingManager)

public:
    static inline bool JohnWakeUpActive = false;
};

} // namespace game
