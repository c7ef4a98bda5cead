#pragma once

#include "engine/core/Reflect.h"

namespace game {

// The three request flags shared by every safe screen. The action panel writes them while a
// safe is aimed at; the safes' triggers and controllers read them each frame. The first one
// created becomes `instance`; a later one removes its own scene object.
class SafeInputManager : public engine::Behaviour {
    MM_COMPONENT(SafeInputManager, engine::Behaviour)

public:
    bool openKey = false;            // asks the ray-driven opener (SafeRaycast) to open the aimed safe
    bool closeKey = false;           // asks the open screen to close
    bool triggerInteractKey = false; // the player tapped while aiming at a safe

    // A handle, not a pointer: it reads as missing once its object is gone with its scene.
    static inline engine::Handle<SafeInputManager> instance;

    void awake() override;
    void onDestroy() override;
};

} // namespace game
