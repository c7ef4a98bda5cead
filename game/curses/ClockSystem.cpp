/*
 * Advances the game clock by frame time, shows it on a label and drains health in the late hours.
 * Each update scales the frame time by Rate, builds the label text and then turns the hour when
 * due. While ClockActive is false nothing advances and the label keeps its last text.
 */
#include "game/curses/ClockSystem.h"

#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(ClockSystem)
void ClockSystem::reflect(engine::TypeBuilder<ClockSystem>& t) {
    t.field("ClockActive", &ClockSystem::ClockActive)
        .field("ClockText", &ClockSystem::ClockText)
        .field("Timer_Real", &ClockSystem::Timer_Real)
        .field("Timer_Game", &ClockSystem::Timer_Game)
        .field("hours", &ClockSystem::hours)
        .field("minutes", &ClockSystem::minutes)
        .field("MyHours", &ClockSystem::MyHours)
        .field("MyMinutes", &ClockSystem::MyMinutes);
}

// At 0.1 an hour of 59 game minutes lasts 590 s of frame time, at 0.2 it lasts 295 s. An unknown
// mode runs like Normal.
float ClockSystem::Rate(const std::string& playMode) {
    if (playMode == "Easy") return 0.075f;
    if (playMode == "Normal") return 0.1f;
    if (playMode == "Hard") return 0.15f;
    if (playMode == "Deadly") return 0.2f;
    return 0.1f;
}

std::string ClockSystem::Text(int hours, float minutes) {
    // Whole minutes, midpoints to even like the rest of the game's rounding.
    return engine::format("{0:00}:{1:00}", hours, engine::mathf::roundToInt(minutes));
}

void ClockSystem::start() {
    ClockActive = true;
    hours = 12;
    minutes = 0.0f;
}

void ClockSystem::update() {
    if (!ClockActive) return;
    const float dt = engine::Time::deltaTime();
    const float r = Rate(GameManager::PlayMode);
    Timer_Real += dt;
    Timer_Game += r * dt;
    minutes += r * dt;
    // Built before the hour turns, so the turning frame still shows 12:59 and the next one 01:00.
    const std::string text = Text(hours, minutes);
    if (hours == 12 && minutes >= 59.0f) {
        hours = 1;
        minutes = 0.0f;
    } else {
        if (minutes >= 59.0f) {
            hours += 1;
            minutes = 0.0f;
        }
        // Takes dt rather than r * dt, so the loss per second does not depend on difficulty. Hour
        // 12 is the start of the night and has to be excluded by hand.
        if (hours > 5 && hours != 12) PlayerManager::PlayerHealth -= dt;
    }
    MyHours = static_cast<float>(hours);
    MyMinutes = minutes;
    if (engine::Label* label = ClockText.get()) label->setText(text);
}

} // namespace game
