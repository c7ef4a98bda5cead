/*
 * Plays the board's event on the shared timer: pull the view with one sound, follow with the
 * pointer's sound, give the view back at 12, and at 20 stop both sounds and remove the behaviour.
 */
#include "game/horror/OuijaBoardHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(OuijaBoardHorrorAction)
void OuijaBoardHorrorAction::reflect(engine::TypeBuilder<OuijaBoardHorrorAction>& t) {
    t.field("EventAudioSource", &OuijaBoardHorrorAction::EventAudioSource)
        .field("FlechaAudioSource", &OuijaBoardHorrorAction::FlechaAudioSource);
}

void OuijaBoardHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (InPull()) {
        horror::PlayIfNotPlaying(EventAudioSource.get());
        Pull(dt);
    }
    if (Timer > kPullTo) horror::PlayIfNotPlaying(FlechaAudioSource.get());
    // Runs each frame from 12 on, so a look lock set elsewhere in that time is undone.
    if (Timer >= kRelease) horror::CameraRelease();
    if (Timer >= kEnd) {
        horror::StopIfAlive(EventAudioSource.get());
        horror::StopIfAlive(FlechaAudioSource.get());
        horror::RemoveBehaviour(*this);
    }
}

} // namespace game
