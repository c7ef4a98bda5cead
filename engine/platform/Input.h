#pragma once

#include "engine/platform/AppEvent.h"
#include "engine/platform/InputEvent.h"
#include "engine/platform/InputState.h"

#include <memory>
#include <vector>

namespace engine {

// The SDL event pump: each poll() starts a new input frame, drains SDL's queue into the
// InputState and returns the application events (quit, focus, pause, resize, device reset,
// gamepads) in arrival order. Opens and closes gamepads as they are plugged in and out.
//
// Construct it only in a windowed run (it initialises SDL's event and game controller
// subsystems, never video); a headless run feeds nothing and needs no Input at all.
//
// Mouse events that SDL synthesises from touches are ignored — touch arrives as touches, so a
// finger never reads as a mouse click. Positions are in window coordinates; multiply by
// Window::pixelScale() for drawable pixels.
class Input {
public:
    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // False when SDL's event subsystem could not start (logged); poll() then returns nothing.
    bool ready() const { return ready_; }

    std::vector<AppEvent> poll();

    // What the last poll() fed into the state, in order (a recording keeps it).
    const std::vector<InputEvent>& fedEvents() const { return fed_; }

    InputState& state() { return state_; }
    const InputState& state() const { return state_; }

    // The window size that SDL's normalised touch coordinates are scaled by, until the
    // window reports a resize (the engine sets it once after opening the window).
    void setWindowSize(int width, int height);

    // Text entry (on-screen keyboard on Android). Off by default.
    void setTextInput(bool enabled);
    bool textInput() const;

    // Whether the app is paused (minimised or in the background).
    bool paused() const { return pausedMinimised_ || pausedBackground_; }

private:
    struct Pads;

    void handle(const void* sdlEvent, std::vector<AppEvent>& out);
    void feed(const InputEvent& event);
    void setPaused(bool& reason, bool value, std::vector<AppEvent>& out);

    InputState state_;
    std::vector<InputEvent> fed_;
    std::unique_ptr<Pads> pads_;
    bool ready_ = false;
    bool controllersReady_ = false;
    bool pausedMinimised_ = false;
    bool pausedBackground_ = false;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
};

} // namespace engine
