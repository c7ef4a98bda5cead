#pragma once

#include <string_view>

namespace game {

// How hard the maid hunts on each difficulty (GameManager.PlayMode, compared with the four texts
// in order; any other text gets the fallbacks noted below).
struct MaidDifficulty {
    enum class Level { Easy, Normal, Hard, Deadly, Other };
    static Level Of(std::string_view playMode);

    // The draw (0..10) a patrol walk needs to head for the player instead of a random place:
    // 6 (5 of 11) on "Easy", 5, 3, 2 (9 of 11) on "Deadly"; 11 (never) for any other text.
    static int PlayerChanceThreshold(Level level);
    // Pursuit gaits 3, 4, 5 upgraded to a run: none on "Easy", 3 on "Normal", 3 and 4 on
    // "Hard", all three on "Deadly"; none for any other text.
    static bool UpgradesGaitToRun(Level level, int gait);
    // Patrol actions 5, 6, 7 turned into a walk, on the same scheme as the gaits.
    static bool TurnsActionIntoWalk(Level level, int action);
    // Health lost per second in her attack volume: 2, 4, 8, 16; 4 for any other text.
    static float ContactDamagePerSecond(Level level);
};

} // namespace game
