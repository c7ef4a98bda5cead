/*
 * Toggles a group of lights on request. start() puts the lights out and sets the flame meshes once
 * from ON; after that update() flips oning on each accepted request, copies it to ON and applies
 * it to the lights.
 */
#include "game/interactables/LightSwitch_Interaction.h"

#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(LightSwitch_Interaction)
void LightSwitch_Interaction::reflect(engine::TypeBuilder<LightSwitch_Interaction>& t) {
    t.field("lights", &LightSwitch_Interaction::lights)
        .field("ON", &LightSwitch_Interaction::ON)
        .field("maxDistance", &LightSwitch_Interaction::maxDistance)
        .field("materialON", &LightSwitch_Interaction::materialON)
        .field("materialOFF", &LightSwitch_Interaction::materialOFF)
        .field("flameRenderer", &LightSwitch_Interaction::flameRenderer)
        .field("responding", &LightSwitch_Interaction::responding)
        .field("originRotation", &LightSwitch_Interaction::originRotation)
        .field("openRotation", &LightSwitch_Interaction::openRotation)
        .field("r", &LightSwitch_Interaction::r)
        .field("oning", &LightSwitch_Interaction::oning)
        .field("PlayerActionActivate", &LightSwitch_Interaction::PlayerActionActivate);
}

void LightSwitch_Interaction::start() {
    PlayerActionActivate = false;
    responding = true;
    for (auto& handle : flameRenderer)
        if (engine::MeshRenderer* flame = handle.get(); flame && flame->enabled() != ON) flame->setEnabled(ON);
    for (auto& handle : lights)
        if (engine::Light* light = handle.get()) light->setEnabled(false);
    r = 0.0f;
}

void LightSwitch_Interaction::update() {
    r += 5.0f * engine::Time::deltaTime();
    // While responding is false a request is not dropped: it stays set and takes effect once
    // responding is true.
    if (!PlayerActionActivate || !responding) return;
    r = 0.0f;
    // The flip starts from oning, not from ON: with ON true and oning false at start, the first
    // tap makes both true and lights the group.
    oning = !oning;
    ON = oning;
    for (auto& handle : lights)
        if (engine::Light* light = handle.get()) light->setEnabled(oning);
    PlayerActionActivate = false;
}

} // namespace game
