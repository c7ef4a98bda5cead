/*
 * Shows a notice for as long as a static flag is up and a timer has not run out, then lowers the
 * flag itself. Flag and text are shared by all instances, while each instance has its own timer.
 * An update that finds the flag down returns the timer to 0, so raising the flag after that gives
 * a full new showing.
 */
#include "game/effects/WarningSystem.h"

#include "engine/core/ActivationSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(WarningSystem)
void WarningSystem::reflect(engine::TypeBuilder<WarningSystem>& t) {
    t.field("Warning", &WarningSystem::Warning)
        .field("WarningText", &WarningSystem::WarningText)
        .field("Timer", &WarningSystem::Timer)
        .staticField("WarningActive", &WarningSystem::WarningActive)
        .staticField("WarningNote", &WarningSystem::WarningNote);
}

void WarningSystem::start() {
    Timer = 0.0f;
    engine::setActiveIfAlive(Warning, false);
    // Replaces any note set before this instance started.
    WarningNote = "Currently you can not use that here!";
    WarningActive = true;
}

void WarningSystem::update() {
    if (!WarningActive) {
        Timer = 0.0f;
        engine::setActiveIfAlive(Warning, false);
        return;
    }
    // Written on each active update, so a note changed midway appears without restarting the
    // timer.
    if (engine::Label* text = WarningText.get()) text->setText(WarningNote);
    Timer += engine::Time::unscaledDeltaTime();
    if (Timer < kShowSeconds) {
        engine::setActiveIfAlive(Warning, true);
        return;
    }
    WarningActive = false;
    engine::setActiveIfAlive(Warning, false);
}

} // namespace game
