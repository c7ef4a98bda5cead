#pragma once

#include <array>

namespace game {

class BotInput;
class BotLog;
class SafeController;

// Dials a safe's screen from a code read on its note: for each field, taps its turn button
// until the field shows the number, then confirms. The screen must already be open.
class BotSafeDialer {
public:
    enum class Result { Busy, Opened, Wrong, Lost };

    void begin(const std::array<int, 3>& code);
    Result update(SafeController& safe, BotInput& input, BotLog& log, float dt);

private:
    std::array<int, 3> code_{};
    int field_ = 0;
    float wait_ = 0.0f;
    float checking_ = 0.0f;
    int presses_ = 0;
};

} // namespace game
