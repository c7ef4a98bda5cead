#pragma once

#include <string_view>

#include "engine/core/Random.h"

namespace game {

// A value that depends on the difficulty, chosen by comparing GameManager::PlayMode with the four
// texts in order; `Other` answers for any other text (a game started without the menu).
template <class T> struct ByDifficulty {
    T Easy, Normal, Hard, Deadly, Other;

    const T& operator()(std::string_view playMode) const {
        if (playMode == "Easy") return Easy;
        if (playMode == "Normal") return Normal;
        if (playMode == "Hard") return Hard;
        if (playMode == "Deadly") return Deadly;
        return Other;
    }
};

// A span of seconds (or units) to draw from, both ends included.
struct DrawRange {
    float Min = 0.0f, Max = 0.0f;
    float draw() const { return engine::Random::range(Min, Max); }
};

} // namespace game
