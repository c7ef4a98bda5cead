#pragma once

#include <cstdint>
#include <string>

namespace game {

// The records a game data key file holds, one member each; the member name is the JSON
// member name in the file (e.g. {"MyStringValue":"Done"}).

struct HasKeyGameData {
    bool MyHasKeyValue = false; // never written to a file
};

struct IntGameData {
    std::int32_t MyIntValue = 0;
};

struct FloatGameData {
    float MyFloatValue = 0.0f;
};

struct StringGameData {
    std::string MyStringValue;
};

} // namespace game
