/*
 * Hides the target on every restart, then counts up in update() and shows it a single time, with
 * Finish closing the cycle until the next restart.
 */
#include "game/effects/ActiveDelay.h"

#include "engine/core/ActivationSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(ActiveDelay)
void ActiveDelay::reflect(engine::TypeBuilder<ActiveDelay>& t) {
    t.field("MyGameObject", &ActiveDelay::MyGameObject)
        .field("Timer", &ActiveDelay::Timer)
        .field("DelayTime", &ActiveDelay::DelayTime)
        .field("UnscaledDeltaTimeActive", &ActiveDelay::UnscaledDeltaTimeActive)
        .field("Finish", &ActiveDelay::Finish);
}

void ActiveDelay::start() { restart(); }
void ActiveDelay::onEnable() { restart(); }

void ActiveDelay::restart() {
    engine::setActiveIfAlive(MyGameObject, false);
    Timer = 0.0f;
    Finish = false;
}

void ActiveDelay::update() {
    if (Finish) return;
    // The frame that passes DelayTime still returns, so the target appears one update later: with
    // a delay of 0 the first update only counts and the second activates.
    if (Timer <= DelayTime) {
        Timer += UnscaledDeltaTimeActive ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
        return;
    }
    engine::setActiveIfAlive(MyGameObject, true);
    Finish = true;
}

} // namespace game
