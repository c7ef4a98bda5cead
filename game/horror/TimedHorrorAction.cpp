/*
 * Keeps Action in step with the player's presence in the trigger, for subclasses to feed to their
 * timer; nothing here advances Timer.
 */
#include "game/horror/TimedHorrorAction.h"

#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(TimedHorrorAction)
void TimedHorrorAction::reflect(engine::TypeBuilder<TimedHorrorAction>& t) {
    t.field("Timer", &TimedHorrorAction::Timer).field("Action", &TimedHorrorAction::Action);
}

void TimedHorrorAction::onTriggerEnter(engine::Collider& other) {
    if (horror::IsPlayer(other)) Action = true;
}

// Sets Action again when a subclass's start() has cleared it with the player already inside.
void TimedHorrorAction::onTriggerStay(engine::Collider& other) {
    if (horror::IsPlayer(other)) Action = true;
}

void TimedHorrorAction::onTriggerExit(engine::Collider& other) {
    if (horror::IsPlayer(other)) Action = false;
}

} // namespace game
