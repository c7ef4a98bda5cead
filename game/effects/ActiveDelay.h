#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Activates MyGameObject DelayTime seconds after this behaviour started or was enabled again;
// with UnscaledDeltaTimeActive the wait also runs while the game is paused.
class ActiveDelay : public engine::Behaviour {
    MM_COMPONENT(ActiveDelay, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> MyGameObject;
    float Timer = 0.0f;
    float DelayTime = 0.0f; // s
    bool UnscaledDeltaTimeActive = false;
    bool Finish = false;

    void start() override;
    void onEnable() override;
    void update() override;

private:
    void restart();
};

} // namespace game
