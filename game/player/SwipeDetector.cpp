/*
 * Turns sideways pointer movement into button clicks. Each frame update picks one pointer and
 * hands its state to Track, which remembers where the press began, measures the distance from
 * there and clicks through Press once the threshold is passed. The two detected flags carry over
 * between frames and stay set until the next press begins.
 */
#include "game/player/SwipeDetector.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/ActiveInput.h"
#include "engine/platform/InputState.h"

namespace game {

MM_REGISTER_TYPE(SwipeDetector)
void SwipeDetector::reflect(engine::TypeBuilder<SwipeDetector>& t) {
    t.field("NextButton", &SwipeDetector::NextButton)
        .field("PreviousButton", &SwipeDetector::PreviousButton)
        .field("touchStartPos", &SwipeDetector::touchStartPos)
        .field("swipeThreshold", &SwipeDetector::swipeThreshold)
        .field("swipeRightDetected", &SwipeDetector::swipeRightDetected)
        .field("swipeLeftDetected", &SwipeDetector::swipeLeftDetected);
}

void SwipeDetector::update() {
    const engine::InputState* input = engine::ActiveInput::state();
    if (!input) return;
    // The primary pointer: the first finger, else the left mouse button.
    if (!input->touches().empty()) {
        const engine::Touch& t = input->touches().front();
        Track(t.phase == engine::TouchPhase::Began, t.phase != engine::TouchPhase::Ended, t.position);
    } else {
        Track(input->mousePressed(engine::MouseButton::Left), input->mouseHeld(engine::MouseButton::Left),
              input->mousePosition());
    }
}

void SwipeDetector::Track(bool wentDown, bool held, engine::Vec2 position) {
    if (wentDown) {
        swipeRightDetected = swipeLeftDetected = false;
        touchStartPos = position;
    }
    if (!held || swipeRightDetected || swipeLeftDetected) return;
    const float dx = position.x - touchStartPos.x;
    // More than the threshold is needed: with 50, a press begun at x 300 fires at 351 or 249 but
    // not at 350.
    if (std::abs(dx) <= swipeThreshold) return;
    if (dx > 0) {
        Press(PreviousButton);
        swipeRightDetected = true;
    } else {
        Press(NextButton);
        swipeLeftDetected = true;
    }
}

// A button that is gone or hidden is skipped, yet Track still sets its flag, so that swipe is
// spent.
void SwipeDetector::Press(const engine::Handle<engine::Button>& button) {
    engine::Button* b = button.get();
    if (b && b->gameObject().activeInHierarchy()) b->invokeClick();
}

} // namespace game
