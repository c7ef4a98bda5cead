/*
 * Runs the doll toy's event on the inherited count: pull, release, then removal of the behaviour.
 */
#include "game/horror/DollToyHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(DollToyHorrorAction)
void DollToyHorrorAction::reflect(engine::TypeBuilder<DollToyHorrorAction>&) {}

void DollToyHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (InPull()) Pull(dt);
    // Follows Pull on purpose of order: between counts 5 and 5.2 both run, and the release has the
    // last word.
    if (Timer >= kRelease) horror::CameraRelease();
    if (Timer >= kEnd) horror::RemoveBehaviour(*this);
}

} // namespace game
