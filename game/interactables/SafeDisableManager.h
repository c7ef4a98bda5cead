#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/UiImage.h"

namespace game {

class SafeRaycast;

// Switches the ray-driven safe opener, its crosshair and a first-person controller off while a
// screen needs the pointer. Nothing in the game calls DisablePlayer.
class SafeDisableManager : public engine::Behaviour {
    MM_COMPONENT(SafeDisableManager, engine::Behaviour)

public:
    engine::Handle<engine::UiImage> crosshair;
    engine::Handle<engine::Behaviour> player; // the controller to pause
    engine::Handle<SafeRaycast> raycastManager;

    static inline engine::Handle<SafeDisableManager> instance;

    void awake() override;
    void onDestroy() override;
    void DisablePlayer(bool disable);
};

} // namespace game
