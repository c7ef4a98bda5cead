#include "game/horror/MusicBoxHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(MusicBoxHorrorAction)
void MusicBoxHorrorAction::reflect(engine::TypeBuilder<MusicBoxHorrorAction>& t) {
    t.field("HorrorActionAnimation", &MusicBoxHorrorAction::HorrorActionAnimation)
        .field("HorrorActionSound", &MusicBoxHorrorAction::HorrorActionSound);
}

void MusicBoxHorrorAction::start() {
    if (engine::ClipPlayer* clip = HorrorActionAnimation.get()) clip->Stop();
    horror::StopIfAlive(HorrorActionSound.get());
    Action = false;
}

void MusicBoxHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (Timer >= kPlayFrom && Timer <= kPlayTo) {
        // Asked for every frame: a request to play what already plays leaves it running (a
        // restart each frame would hold the box on its first frame).
        if (engine::ClipPlayer* clip = HorrorActionAnimation.get(); clip && !clip->IsPlaying()) clip->Play();
        horror::PlayIfNotPlaying(HorrorActionSound.get());
        Timer += dt;
    }
    if (Timer > kPlayTo) {
        if (engine::ClipPlayer* clip = HorrorActionAnimation.get()) clip->Stop();
        horror::StopIfAlive(HorrorActionSound.get());
        horror::RemoveBehaviour(*this);
    }
}

} // namespace game
