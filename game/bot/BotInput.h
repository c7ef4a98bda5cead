#pragma once

#include <string>

#include "engine/core/Types.h"

namespace engine {
class Console;
}

namespace game {

// The bot's hands: everything it does goes through console lines a tester could type ("input
// move", "look", "tap action", "click"), so the bot can do nothing a player at the console
// cannot. Held input is sent only when it changes.
class BotInput {
public:
    explicit BotInput(engine::Console& console) : console_(console) {}

    // Joystick held at (x sideways, y forward), each -1..1.
    void move(float x, float y);
    // Turns the view to a yaw and pitch in degrees (pitch down is positive).
    void look(float yaw, float pitch);
    // Presses the action panel's button; true when the panel was on screen.
    bool tapAction();
    // Presses the button at an object path; false when it is not on screen or not interactable.
    bool press(const std::string& path);
    // Presses the first button on screen with this object name ("Crouch Button").
    bool pressNamed(const std::string& name);
    // Crouches or stands up with the on-screen buttons, when not already so.
    void posture(bool crouch);
    // Lets go of the joystick.
    void release();

    // The last line that was refused and why (for the bot's log).
    const std::string& lastError() const { return lastError_; }
    int linesRun() const { return linesRun_; }

private:
    bool run(const std::string& line, bool* answer = nullptr);

    engine::Console& console_;
    engine::Vec2 held_{0.0f};
    bool holding_ = false;
    std::string lastError_;
    int linesRun_ = 0;
};

} // namespace game
