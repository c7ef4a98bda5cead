#pragma once

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

namespace game {

// A horizontal swipe presses Next (to the left) or Previous (to the right), at most once per swipe.
class SwipeDetector : public engine::Behaviour {
    MM_COMPONENT(SwipeDetector, engine::Behaviour)

public:
    engine::Handle<engine::Button> NextButton;
    engine::Handle<engine::Button> PreviousButton;
    engine::Vec2 touchStartPos{0.0f};
    float swipeThreshold = 50.0f; // pixels
    bool swipeRightDetected = false;
    bool swipeLeftDetected = false;

    void update() override;
    // The primary pointer, fed by the device input each frame (or by tests): down this frame,
    // held, and its position in pixels.
    void Track(bool wentDown, bool held, engine::Vec2 position);

private:
    static void Press(const engine::Handle<engine::Button>& button);
};

} // namespace game
