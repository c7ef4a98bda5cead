/*
 * Drives the ceremony from two independent signals: the event count, which opens the sounds, the
 * camera pull and the body's appearance, and CeremonyStart, which the trigger sets when the body
 * arrives. MoveBody needs both, so the body first falls under physics and is then moved by hand.
 * The behaviour doesn't remove itself, which is why the body keeps spinning after the view is
 * released.
 */
#include "game/horror/CeremonyHorrorAction.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(CeremonyHorrorAction)
void CeremonyHorrorAction::reflect(engine::TypeBuilder<CeremonyHorrorAction>& t) {
    using C = CeremonyHorrorAction;
    t.field("MyPlayerManager", &C::MyPlayerManager)
        .field("ActionAreaCollision", &C::ActionAreaCollision)
        .field("Timer", &C::Timer)
        .field("Action", &C::Action)
        .field("CeremonyAudioSource", &C::CeremonyAudioSource)
        .field("EventAudioSource", &C::EventAudioSource)
        .field("HitAudioSource", &C::HitAudioSource)
        .field("ScreamAudioSource", &C::ScreamAudioSource)
        .field("HeadZooming", &C::HeadZooming)
        .field("CeremonyStart", &C::CeremonyStart)
        .field("AnnaHorror", &C::AnnaHorror)
        .field("CeremonyEffects", &C::CeremonyEffects)
        .field("AnnaHorrorRigidbody", &C::AnnaHorrorRigidbody)
        .field("AnnaHorrorRotationTimer", &C::AnnaHorrorRotationTimer)
        .field("AnnaHorrorRandomRotation", &C::AnnaHorrorRandomRotation)
        .field("AnnaHorrorYMoveUp", &C::AnnaHorrorYMoveUp);
}

void CeremonyHorrorAction::start() {
    Action = false;
    CeremonyStart = false;
    engine::setActiveIfAlive(AnnaHorror.get(), false);
    engine::setActiveIfAlive(CeremonyEffects.get(), false);
    // Gravity on and no constraints, so the body is free to fall as soon as it is shown.
    if (engine::Rigidbody* body = AnnaHorrorRigidbody.get()) {
        body->setUseGravity(true);
        body->setConstraints(0);
    }
    // Taken before the fall, so the target lies above the starting height and not above the floor:
    // a start at 1.5 gives 3.5.
    if (engine::GameObject* anna = AnnaHorror.get()) AnnaHorrorYMoveUp = anna->transform().localPosition().y + kLift;
}

void CeremonyHorrorAction::MoveBody(float dt) {
    engine::Rigidbody* body = AnnaHorrorRigidbody.get();
    // Physics must let go of the body, or gravity and collisions would work against the moves made
    // below.
    if (body) {
        body->setUseGravity(false);
        body->setConstraints(engine::Rigidbody::FreezeAll);
    }
    engine::GameObject* anna = AnnaHorror.get();
    // Height is read on local y while the move runs along z, so the lift relies on the body lying
    // with its z axis pointing up. Spinning starts only once the target is passed.
    if (anna && anna->transform().localPosition().y <= AnnaHorrorYMoveUp) {
        anna->transform().translate({0.0f, 0.0f, kLiftSpeed * dt});
        return;
    }
    if (body) body->transform().rotate(AnnaHorrorRandomRotation * dt);
    AnnaHorrorRotationTimer += dt;
    // Until the first redraw the body turns at the rates set in the field, 50 degrees a second on
    // each axis by default. After that each axis gets its own rate between -70 and 70, where the
    // sign sets the direction.
    if (AnnaHorrorRotationTimer >= kRedraw) {
        AnnaHorrorRandomRotation = {engine::Random::range(-kMaxSpin, kMaxSpin), engine::Random::range(-kMaxSpin, kMaxSpin),
                                    engine::Random::range(-kMaxSpin, kMaxSpin)};
        AnnaHorrorRotationTimer = 0.0f;
    }
}

void CeremonyHorrorAction::update() {
    const float dt = engine::Time::deltaTime();
    const AreaCollisionAlertSystem* area = ActionAreaCollision.get();
    Action = area && area->Alert;
    if (!horror::EventTimer(Timer, Action, kReset, dt)) return;
    // Asked for on every frame of the window, so a clip that ends before count 4 starts again.
    if (Timer >= kReset && Timer <= kScreamTo) {
        horror::PlayIfNotPlaying(EventAudioSource.get());
        horror::PlayIfNotPlaying(ScreamAudioSource.get());
    }
    if (Timer >= kReset && Timer <= kPullTo) {
        // An attacking maid gets the view back to the player, yet the count still moves on, so the
        // pull isn't made longer by the attack.
        if (MaidSystem::MaidAttacking) horror::CameraRelease();
        else horror::CameraPull(MyPlayerManager.get(), HeadZooming.get(), kFovFloor, kZoomRate, dt);
        Timer += dt;
    }
    if (Timer >= kReset) {
        engine::setActiveIfAlive(AnnaHorror.get(), true);
        engine::setActiveIfAlive(CeremonyEffects.get(), true);
        if (CeremonyStart) MoveBody(dt);
    }
    if (Timer >= kRelease) horror::CameraRelease();
}

void CeremonyHorrorAction::onTriggerEnter(engine::Collider& other) {
    const engine::Rigidbody* body = AnnaHorrorRigidbody.get();
    // Other things entering the volume are ignored; only the body's own object, compared by
    // address, may start the lift.
    if (!body || &other.gameObject() != &body->gameObject()) return;
    CeremonyStart = true;
    horror::PlayIfNotPlaying(HitAudioSource.get());
    horror::PlayIfNotPlaying(CeremonyAudioSource.get());
}

} // namespace game
