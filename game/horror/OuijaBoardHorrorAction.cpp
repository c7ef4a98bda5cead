#include "game/horror/OuijaBoardHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(OuijaBoardHorrorAction)
void OuijaBoardHorrorAction::reflect(engine::TypeBuilder<OuijaBoardHorrorAction>& t) {
    using O = OuijaBoardHorrorAction;
    t.field("MyPlayerManager", &O::MyPlayerManager)
        .field("MyAnimation", &O::MyAnimation)
        .field("ActionAnimationFinished", &O::ActionAnimationFinished)
        .field("HeadNeck", &O::HeadNeck)
        .field("EventAudioSource", &O::EventAudioSource)
        .field("FlechaAudioSource", &O::FlechaAudioSource);
}

void OuijaBoardHorrorAction::start() {
    Action = false;
    ActionAnimationFinished = false;
}

void OuijaBoardHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (Timer >= kPullFrom && Timer <= kPullTo) {
        horror::PlayIfNotPlaying(EventAudioSource.get());
        horror::StartClipOnce(MyAnimation.get(), ActionAnimationFinished);
        horror::CameraPull(MyPlayerManager.get(), HeadNeck.get(), kFovFloor, kZoomRate, dt);
        Timer += dt;
    }
    if (Timer > kPullTo) horror::PlayIfNotPlaying(FlechaAudioSource.get());
    if (Timer >= kRelease) horror::CameraRelease();
    if (Timer >= kEnd) {
        horror::StopIfAlive(EventAudioSource.get());
        horror::StopIfAlive(FlechaAudioSource.get());
        horror::RemoveBehaviour(*this);
    }
}

} // namespace game
