#pragma once

#include <string>

namespace game {

class BotInput;
class BotLog;
class BotMemory;

// The last resorts once an enemy has the player: John's wake-up from the pause panel (once a
// game: sixteen seconds no enemy hurts the player, and a revival), else a page of the book
// that protects (the Cross Shield, the Ghost Poison) or heals (the Health Poison) when its
// item is held. The book pauses the night, so a page can be used in the middle of an attack.
class BotRescue {
public:
    static constexpr float kHealBelow = 45.0f; // health under which the Health Poison is used

    // Whether the player is being hurt now, as the screen shows it: the maid's attack with
    // her within reach, or the health bar falling.
    static bool underAttack(float maidDistance, float healthDrop);
    // The book's page to use now (2, 3 or 5), or 0.
    static int page(const BotMemory& memory, float health);

    // Starts John's wake-up when the pause panel still offers it; false when it cannot.
    bool startJohn(BotInput& input, BotLog& log);
    // One frame of the pause-panel errand; true while it runs.
    bool update(BotInput& input, float dt);
    bool johnUsed() const { return johnUsed_; }

private:
    int step_ = 0;
    float timer_ = 0.0f;
    bool johnUsed_ = false;
};

} // namespace game
