#pragma once

#include <string>

#include "engine/core/Json.h"
#include "engine/core/Object.h"
#include "game/bot/BotBook.h"
#include "game/bot/BotEvasion.h"
#include "game/bot/BotMemory.h"
#include "game/bot/BotPlaces.h"
#include "game/bot/BotRescue.h"
#include "game/bot/BotSafeDialer.h"
#include "game/bot/BotSearcher.h"
#include "game/bot/BotThreats.h"
#include "game/bot/BotWalker.h"

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace game {

class BotInput;
class BotLog;
class BotRandom;
class GameManager;
class SafeController;

// One night in the "Game" scene: presses through the tutorial, searches the house place by
// place (glancing at what lies in plain sight on the way), dials the safes whose notes it has
// read, uses the book's pages when they are complete, and at the end takes the Gate's page to
// the red door and walks through the Gate. Whatever it does, an enemy it notices comes first
// (BotEvasion): it hides or runs, and takes up the night again once all is quiet.
class BotNight {
public:
    enum class Outcome { Playing, Gate, Died };

    BotNight(BotInput& input, BotLog& log, BotRandom& random) : input_(input), log_(log), random_(random) {}

    // The Game scene has started.
    void begin(engine::Scene& scene);
    // One frame; `dt` is the frame's unscaled time.
    void update(float dt);

    Outcome outcome() const { return outcome_; }
    // The enemies shown on the game-over panel; "clock" when none did and it is past six, else
    // "no killer shown".
    const std::string& cause() const { return cause_; }
    engine::Json status() const;

private:
    enum class Goal { None, Search, Safe, Page, RedDoor, Gate, Wander };

    static const char* name(Goal g);
    void choose();
    void setGoal(Goal g, const std::string& what);
    void glance(float dt);
    bool tutorial(float dt);
    bool checkDeath();
    // Whether an evasion may break into the goal now (not with the book or the safe's dial on
    // screen, nor during the Gate).
    bool interruptible() const;
    // Under attack: John's wake-up or a protecting page; true when one was started.
    bool rescue();

    void doSearch(float dt);
    void doSafe(float dt);
    void doPage(float dt);
    void doRedDoor(float dt);
    void doGate(float dt);
    void doWander(float dt);

    GameManager* manager() const;
    SafeController* safe(const std::string& colour) const;

    BotInput& input_;
    BotLog& log_;
    BotRandom& random_;
    engine::Handle<GameManager> manager_;
    BotMemory memory_;
    BotPlaces places_;
    BotWalker walker_;
    BotSearcher searcher_;
    BotBook book_;
    BotSafeDialer dialer_;
    BotThreats threats_;
    BotEvasion evasion_;
    BotRescue rescue_;
    float healthBefore_ = 100.0f; // the health bar a second ago
    float healthDrop_ = 0.0f;     // how far it fell in that second
    float healthTimer_ = 0.0f;

    Outcome outcome_ = Outcome::Playing;
    std::string cause_;
    Goal goal_ = Goal::None;
    std::string goalWhat_;
    float goalTime_ = 0.0f;
    int step_ = 0;
    float timer_ = 0.0f;
    int place_ = -1;
    int page_ = 0;
    int tries_ = 0;
    std::string safeColour_;
    float glanceTimer_ = 0.0f;
    float tutorialTimer_ = 0.0f;
    int goalsTaken_ = 0;
    int failures_ = 0;
};

} // namespace game
