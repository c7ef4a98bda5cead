#include "game/enemies/MaidDifficulty.h"

namespace game {

MaidDifficulty::Level MaidDifficulty::Of(std::string_view playMode) {
    if (playMode == "Easy") return Level::Easy;
    if (playMode == "Normal") return Level::Normal;
    if (playMode == "Hard") return Level::Hard;
    if (playMode == "Deadly") return Level::Deadly;
    return Level::Other;
}

int MaidDifficulty::PlayerChanceThreshold(Level level) {
    switch (level) {
    case Level::Easy: return 6;
    case Level::Normal: return 5;
    case Level::Hard: return 3;
    case Level::Deadly: return 2;
    case Level::Other: break;
    }
    return 11; // above every draw: always a random place
}

namespace {
// Both upgrades take the top values of a draw, counted from `first`: one on "Normal", two on
// "Hard", three on "Deadly", none otherwise.
bool Upgraded(MaidDifficulty::Level level, int value, int first) {
    int count = 0;
    switch (level) {
    case MaidDifficulty::Level::Normal: count = 1; break;
    case MaidDifficulty::Level::Hard: count = 2; break;
    case MaidDifficulty::Level::Deadly: count = 3; break;
    default: break;
    }
    return value >= first && value < first + count;
}
} // namespace

bool MaidDifficulty::UpgradesGaitToRun(Level level, int gait) { return Upgraded(level, gait, 3); }

bool MaidDifficulty::TurnsActionIntoWalk(Level level, int action) { return Upgraded(level, action, 5); }

float MaidDifficulty::ContactDamagePerSecond(Level level) {
    switch (level) {
    case Level::Easy: return 2.0f;
    case Level::Normal: return 4.0f;
    case Level::Hard: return 8.0f;
    case Level::Deadly: return 16.0f;
    case Level::Other: break;
    }
    return 4.0f;
}

} // namespace game
