#pragma once

#include <string>

#include "engine/core/Reflect.h"

namespace game {

// A scene change on a button, or by itself after a time (the story's skip button and its end):
// loading panel, "Story First Run" := "Done", 30 frames per second, then LevelName.
class ClickToChangeLevelSystem : public engine::Behaviour {
    MM_COMPONENT(ClickToChangeLevelSystem, engine::Behaviour)

public:
    std::string LevelName;
    bool SetAutoChange = false;
    float AutoChangeTime = 0.0f;  // seconds of game time
    float AutoChangeTimer = 0.0f; // working
    engine::Handle<engine::GameObject> Loading;

    void update() override;
    void Clicked();

private:
    void ChangeLevel();
};

} // namespace game
