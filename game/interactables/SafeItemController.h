#pragma once

#include "engine/core/Reflect.h"

namespace game {

class SafeController;

// Links a clickable or trigger part of a safe to the controller that runs it.
class SafeItemController : public engine::Behaviour {
    MM_COMPONENT(SafeItemController, engine::Behaviour)

public:
    engine::Handle<SafeController> _safeController;

    void ShowSafeLock();
};

} // namespace game
