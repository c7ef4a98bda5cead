/*
 * Judges whether the player is in trouble and picks a last resort: a page of the book, or an
 * errand through the pause panel that startJohn opens and update carries on, with step_ at 0 when
 * idle, 1 before the John button and 2 before Resume.
 */
#include "game/bot/BotRescue.h"

#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotMemory.h"
#include "game/frontend/SettingManager.h"

namespace game {

bool BotRescue::underAttack(float maidDistance, float healthDrop) { return maidDistance < 3.5f || healthDrop > 0.5f; }

// The first match wins: protection comes before healing, and a page already in pagesUsed is not
// offered again.
int BotRescue::page(const BotMemory& memory, float health) {
    auto unused = [&memory](int p) {
        auto it = memory.pagesUsed.find(p);
        return it == memory.pagesUsed.end();
    };
    if (memory.held("Cross Shield Spell") > 0 && unused(3)) return 3;
    if (memory.held("Ghost Poison") > 0 && unused(2)) return 2;
    if (health < kHealBelow && memory.held("Health Poison") > 0 && unused(5)) return 5;
    return 0;
}

bool BotRescue::startJohn(BotInput& input, BotLog& log) {
    if (johnUsed_ || SettingManager::JohnWakeUpActive || step_ != 0) return false;
    if (!input.pressNamed("Pause Button")) return false;
    log.line("rescue: John's wake-up from the pause panel");
    johnUsed_ = true;
    step_ = 1;
    timer_ = 0.0f;
    return true;
}

bool BotRescue::update(BotInput& input, float dt) {
    if (step_ == 0) return false;
    timer_ += dt;
    // Each press waits 0.2 s after the one before it.
    if (timer_ < 0.2f) return true;
    timer_ = 0.0f;
    if (step_ == 1) {
        input.pressNamed("John Button");
        step_ = 2;
    } else {
        // Resume whether or not the button took: the panel must not stay over the night.
        input.pressNamed("Resume Button");
        step_ = 0;
    }
    return step_ != 0;
}

} // namespace game
