/*
 * Runs the rocking horse's table on the shared event timer: start the clip and the sound once,
 * give the look back, then stop the sound and remove the behaviour, leaving the object in place.
 */
#include "game/horror/HorseToyHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(HorseToyHorrorAction)
void HorseToyHorrorAction::reflect(engine::TypeBuilder<HorseToyHorrorAction>& t) {
    using H = HorseToyHorrorAction;
    t.field("MyAnimation", &H::MyAnimation)
        .field("ActionAnimationFinished", &H::ActionAnimationFinished)
        .field("HorseMoveSound", &H::HorseMoveSound);
}

void HorseToyHorrorAction::start() {
    Action = false;
    ActionAnimationFinished = false;
}

void HorseToyHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (Timer >= kStartFrom && Timer <= kStartTo) {
        if (!ActionAnimationFinished) {
            if (engine::ClipPlayer* clip = MyAnimation.get()) clip->Play();
            if (engine::AudioSource* sound = HorseMoveSound.get()) sound->Play();
            ActionAnimationFinished = true;
        }
        // A second step on top of EventTimer's, so this stretch normally runs at double speed:
        // count 3 to 5.2 takes about 1.1 seconds.
        Timer += dt;
    }
    if (Timer >= kUnlock) horror::UnlockLook();
    if (Timer >= kEnd) {
        horror::StopIfAlive(HorseMoveSound.get());
        horror::RemoveBehaviour(*this);
    }
}

} // namespace game
