/*
 * Plays a knock for each thing that enters the ball's trigger until the player does, while a timer
 * counts towards removing the behaviour.
 */
#include "game/horror/BallToyHorrorAction.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(BallToyHorrorAction)
void BallToyHorrorAction::reflect(engine::TypeBuilder<BallToyHorrorAction>& t) {
    t.field("Finish", &BallToyHorrorAction::Finish)
        .field("FinishTimer", &BallToyHorrorAction::FinishTimer)
        .field("MyAudioSource", &BallToyHorrorAction::MyAudioSource);
}

void BallToyHorrorAction::start() { Finish = false; }

void BallToyHorrorAction::update() {
    FinishTimer += engine::Time::deltaTime();
    if (FinishTimer >= kEnd) horror::RemoveBehaviour(*this);
}

void BallToyHorrorAction::onTriggerEnter(engine::Collider& other) {
    // The player is tested before the sound, so the player's own touch is already silent.
    if (horror::IsPlayer(other)) Finish = true;
    if (!Finish) horror::PlayIfNotPlaying(MyAudioSource.get());
}

} // namespace game
