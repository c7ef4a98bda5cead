#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"

namespace game {

// The night clock: from 12:00 at a rate set by the difficulty, 59 game minutes to the hour; from
// 6:00 on it drains the player's health by one point a second. The Watch spell stops it.
class ClockSystem : public engine::Behaviour {
    MM_COMPONENT(ClockSystem, engine::Behaviour)

public:
    bool ClockActive = true;
    engine::Handle<engine::Label> ClockText;
    float Timer_Real = 0.0f; // s, not read
    float Timer_Game = 0.0f; // game minutes, not read
    int hours = 12;
    float minutes = 0.0f; // game minutes of the current hour, 0 up to 59
    float MyHours = 12.0f;
    float MyMinutes = 0.0f;

    // Game minutes per second of frame time for a difficulty.
    static float Rate(const std::string& playMode);
    static std::string Text(int hours, float minutes);

    void start() override;
    void update() override;
};

} // namespace game
