#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Re-places the controls' rig beside its locator and resets the player camera's field of view.
class PlayerControllerSwitchSetup : public engine::Behaviour {
    MM_COMPONENT(PlayerControllerSwitchSetup, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> locController;
    engine::Vec3 offset{0.0f};

    void start() override;
    void SwitchSetup();
};

} // namespace game
