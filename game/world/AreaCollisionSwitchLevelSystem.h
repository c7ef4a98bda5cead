#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

// A trigger volume that loads another scene once an object with TargetTag has stayed inside for
// TimerEnd seconds of frame time (so it stands still while the game is paused). Leaving resets
// the timer; the ending scene is loaded this way from the Gate of Curses.
class AreaCollisionSwitchLevelSystem : public engine::Behaviour {
    MM_COMPONENT(AreaCollisionSwitchLevelSystem, engine::Behaviour)

public:
    std::string TargetTag;  // exact tag of the objects that count
    std::string LevelName;  // the scene to load
    bool Alert = false;
    engine::Handle<engine::GameObject> Loading; // the loading panel shown before the switch
    float Timer = 0.0f;     // s spent inside so far
    float TimerEnd = 0.0f;  // s inside needed to switch

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    bool warnedNoLevel_ = false;
};

} // namespace game
