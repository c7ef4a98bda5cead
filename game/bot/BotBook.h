#pragma once

#include <string>

namespace game {

class BotInput;
class BotLog;
class GameManager;

// Works the Book of Curses through its own buttons: opens it, turns to a page, presses the
// page's activate button when it shows, and closes it again. The book pauses the night while
// it is open, so each use is one short errand.
class BotBook {
public:
    enum class Result { Busy, Used, Refused };

    // Starts an errand: turn to `page` and activate it.
    void use(int page);
    // One frame; `dt` is unscaled (the book runs while the night is paused).
    Result update(GameManager& manager, BotInput& input, BotLog& log, float dt);
    bool idle() const { return step_ == Step::Idle; }
    // Closes the book if it is open (after an errand, or when something else comes first).
    void close(GameManager& manager, BotInput& input);

    static bool isOpen(const GameManager& manager);

private:
    enum class Step { Idle, Open, Turn, Activate, Check, Close };

    Step step_ = Step::Idle;
    int page_ = 0;
    float wait_ = 0.0f;
    float elapsed_ = 0.0f;
    bool used_ = false;
    int presses_ = 0;
};

} // namespace game
