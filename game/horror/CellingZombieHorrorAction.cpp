/*
 * Runs the ceiling event on one count: EventTimer gates each frame, and from kReset on the head,
 * damage, shake and camera pull are driven together. Close then ends the event by the same count.
 */
#include "game/horror/CellingZombieHorrorAction.h"

#include "engine/core/Time.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(CellingZombieHorrorAction)
void CellingZombieHorrorAction::reflect(engine::TypeBuilder<CellingZombieHorrorAction>&) {}

void CellingZombieHorrorAction::start() {
    engine::setActiveIfAlive(HeadMesh.get(), false);
    Action = false;
}

void CellingZombieHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    if (Timer >= kReset) {
        if (engine::GameObject* head = HeadMesh.get()) {
            head->setActive(true);
            engine::setActiveIfAlive(ScreamAudioSource.get(), true);
        }
        horror::DamageStep(dt);
        // The look is locked and the view pulled only while ShakeStep reports true. An attacking
        // maid stops the pull, but not the shake or the lock.
        if (horror::ShakeStep(camTransform.get(), originalPos, shakeDuration, shakeAmount, decreaseFactor, dt)) {
            horror::LockLook();
            if (!MaidSystem::MaidAttacking && HeadNeck)
                horror::TurnAndZoom(HeadNeck->transform().position(), kFovFloor, kZoomRate, dt);
        }
        // Added before Close, so the ending sees this frame's count.
        Timer += dt;
    }
    Close();
}

} // namespace game
