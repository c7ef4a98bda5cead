/*
 * Plays a scripted sequence that takes over the player's camera and body, moves the player to the
 * gate and then hands control back. TheGateOfCursesStart sets it going, and update advances one
 * timer and compares it with fixed times. The phases are time windows that can overlap, not
 * exclusive states, and their actions repeat on each frame inside the window. Finish undoes the
 * temporary changes and switches the object off.
 */
#include "game/curses/TheGateOfCursesSystem.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/curses/SpellEffects.h"

namespace game {

MM_REGISTER_TYPE(TheGateOfCursesSystem)
void TheGateOfCursesSystem::reflect(engine::TypeBuilder<TheGateOfCursesSystem>& t) {
    t.field("Active", &TheGateOfCursesSystem::Active)
        .field("ShowEffectTimer", &TheGateOfCursesSystem::ShowEffectTimer)
        .field("ShowEffectTimerEnd", &TheGateOfCursesSystem::ShowEffectTimerEnd)
        .field("Effect", &TheGateOfCursesSystem::Effect)
        .field("MyAudio", &TheGateOfCursesSystem::MyAudio)
        .field("MyPlayerManager", &TheGateOfCursesSystem::MyPlayerManager)
        .field("TheGateOfCursesRoom", &TheGateOfCursesSystem::TheGateOfCursesRoom)
        .field("HypnosisCircle", &TheGateOfCursesSystem::HypnosisCircle)
        .field("MyRedDoor", &TheGateOfCursesSystem::MyRedDoor)
        .field("PlayerEyes", &TheGateOfCursesSystem::PlayerEyes)
        .field("PlayerDisableObjects", &TheGateOfCursesSystem::PlayerDisableObjects)
        .field("EnemiesObjects", &TheGateOfCursesSystem::EnemiesObjects)
        .field("DisableObjects", &TheGateOfCursesSystem::DisableObjects)
        .field("TheGateOfCurses_Sound", &TheGateOfCursesSystem::TheGateOfCurses_Sound)
        .field("TheGateOfCursesActive_Sound", &TheGateOfCursesSystem::TheGateOfCursesActive_Sound)
        .field("TheGateOfCurses", &TheGateOfCursesSystem::TheGateOfCurses)
        .field("TheGateOfCurses_PlayerTargetPosition", &TheGateOfCursesSystem::TheGateOfCurses_PlayerTargetPosition)
        .field("TheGateOfCurses_HypnosisCircle", &TheGateOfCursesSystem::TheGateOfCurses_HypnosisCircle)
        .op("TheGateOfCursesStart", &TheGateOfCursesSystem::TheGateOfCursesStart);
}

void TheGateOfCursesSystem::TheGateOfCursesStart() {
    Active = true;
    // The sequence must not depend on the container it was kept in.
    spell::detach(&gameObject());
}

// Puts the scene in its waiting state and sets the effect delay to 3 s, whatever the field held
// before. Active is not touched, so a start requested earlier still counts.
void TheGateOfCursesSystem::start() {
    ShowEffectTimer = 0.0f;
    ShowEffectTimerEnd = 3.0f;
    engine::setActiveIfAlive(Effect.get(), false);
    if (engine::ClipPlayer* eyes = PlayerEyes.get()) {
        eyes->gameObject().setActive(false);
        eyes->Stop();
    }
    engine::setActiveIfAlive(TheGateOfCurses.get(), false);
}

// Covers only a fraction of the remaining turn per call, so it has to be called each frame to
// bring the target into view. The camera is looked up on each call and may be absent.
void TheGateOfCursesSystem::TurnCameraToward(engine::GameObject* target, float factor) {
    engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    if (!camera || !target) return;
    engine::Transform& t = camera->transform();
    const engine::Vec3 to = target->transform().position() - t.position();
    // Closer than 0.0001 units (squared, 1e-8) there is no usable direction to look along.
    if (engine::mathf::sqrMagnitude(to) < 1e-8f) return;
    t.setRotation(engine::mathf::qslerp(t.rotation(), engine::mathf::lookRotation(to), factor));
}

void TheGateOfCursesSystem::update() {
    if (!Active) return;
    const float dt = engine::Time::deltaTime();
    ShowEffectTimer += dt;
    const float t = ShowEffectTimer;
    PlayerManager* player = MyPlayerManager.get();
    engine::Camera* camera = PlayerManager::MyPlayerCamera.get();

    if (t >= ShowEffectTimerEnd) {
        engine::setActiveIfAlive(Effect.get(), true);
        engine::setActiveIfAlive(TheGateOfCursesRoom.get(), true);
    }
    if (t >= kDoorFrom) {
        // Written on each frame from here to the end, so a change made to the door elsewhere lasts
        // one frame at most.
        if (Door_Interaction* door = MyRedDoor.get()) {
            door->open = true;
            door->locked = true;
        }
        if (t <= kHypnosisUntil) {
            // Finish switches PlayerDisableObjects back on, but EnemiesObjects stay off after the
            // sequence.
            for (const ObjectRef& o : PlayerDisableObjects) engine::setActiveIfAlive(o.get(), false);
            for (const ObjectRef& o : EnemiesObjects) engine::setActiveIfAlive(o.get(), false);
            if (player) {
                player->PlayerLookControllerLock();
                player->PlayerControllerLock();
            }
            TurnCameraToward(HypnosisCircle.get(), kTurnRate * dt);
        }
        // Narrows on past the hypnosis window. The test comes before the subtraction, so the view
        // can end up to one step below kNarrowestView; Finish restores it.
        if (camera && camera->FieldOfView >= kNarrowestView) camera->FieldOfView -= kNarrowRate * dt;
    }
    if (t >= kEyesFrom && t <= kEyesUntil) {
        // The IsPlaying test keeps the clip from restarting each frame. Its object is switched on
        // first because start() left it inactive.
        if (engine::ClipPlayer* eyes = PlayerEyes.get(); eyes && !eyes->IsPlaying()) {
            eyes->gameObject().setActive(true);
            eyes->Play();
        }
    }
    if (t >= kCarryFrom && t <= kCarryUntil) {
        engine::setActiveIfAlive(TheGateOfCurses.get(), true);
        engine::GameObject* target = TheGateOfCurses_PlayerTargetPosition.get();
        engine::GameObject* body = PlayerManager::MyPlayer.get();
        if (target && body) {
            // Moves the target beside the player in the hierarchy, keeping its world pose, then
            // copies that pose to the player. Repeating this holds the player in place for the
            // whole window; Finish returns the target to the gate.
            target->transform().setParent(body->transform().parent(), true);
            body->transform().setPositionAndRotation(target->transform().position(), target->transform().rotation());
        }
        TurnCameraToward(TheGateOfCurses_HypnosisCircle.get(), kTurnRate * dt);
    }
    // Comes last, so the restored view and the unlocked controls are not overwritten by the steps
    // above in the same frame.
    if (t >= kEnd) Finish();
}

void TheGateOfCursesSystem::Finish() {
    if (engine::Camera* camera = PlayerManager::MyPlayerCamera.get()) camera->FieldOfView = kNormalView;
    // Either handle may be empty, and a sound that already plays is not restarted.
    for (engine::AudioSource* s : {TheGateOfCurses_Sound.get(), TheGateOfCursesActive_Sound.get()})
        if (s && !s->IsPlaying()) s->Play();
    if (engine::GameObject* target = TheGateOfCurses_PlayerTargetPosition.get())
        if (engine::GameObject* gate = TheGateOfCurses.get()) target->transform().setParent(&gate->transform(), true);
    for (const ObjectRef& o : DisableObjects) engine::setActiveIfAlive(o.get(), false);
    if (PlayerManager* player = MyPlayerManager.get()) {
        player->PlayerLookControllerUnlock();
        player->PlayerControllerUnlock();
    }
    // Runs after the DisableObjects loop, so an object in both lists ends up active.
    for (const ObjectRef& o : PlayerDisableObjects) engine::setActiveIfAlive(o.get(), true);
    TurnCameraToward(TheGateOfCurses_HypnosisCircle.get(), kTurnRate * engine::Time::deltaTime());
    // Deactivating the own object ends the sequence: this runs once.
    gameObject().setActive(false);
}

} // namespace game
