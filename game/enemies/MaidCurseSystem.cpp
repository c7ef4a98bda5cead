/*
 * Runs a curse object through three stages: waiting, holding the player, and breaking.
 * onCollisionEnter starts the hold, Hold counts down and passes from CurseActive to CurseBreak,
 * and Break plays the ending and destroys the object. Player health and the cause of death are
 * static PlayerManager fields, while the maid is told through her own fields. What the hold takes
 * away returns in two steps: movement when the countdown ends, the hidden objects after the break
 * sound.
 */
#include "game/enemies/MaidCurseSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerManager.h"

namespace game {

MM_REGISTER_TYPE(MaidCurseSystem)
void MaidCurseSystem::reflect(engine::TypeBuilder<MaidCurseSystem>& t) {
    using C = MaidCurseSystem;
    t.field("MyPlayerManager", &C::MyPlayerManager)
        .field("MyMaidSystem", &C::MyMaidSystem)
        .field("PlayerDisableObjects", &C::PlayerDisableObjects)
        .field("CurseBreak", &C::CurseBreak)
        .field("CurseBreakSound", &C::CurseBreakSound)
        .field("CurseSound", &C::CurseSound)
        .field("CurseActive", &C::CurseActive)
        .field("CurseBreakTimer", &C::CurseBreakTimer)
        .field("CurseBreakTimerUI", &C::CurseBreakTimerUI)
        .field("CurrentPlayerPosition", &C::CurrentPlayerPosition)
        .field("CurseEffect", &C::CurseEffect)
        .field("MyCollider", &C::MyCollider)
        .field("MyRigidbody", &C::MyRigidbody);
}

// Null when there is no ring or the ring has no parent.
engine::GameObject* MaidCurseSystem::CountdownPanel() const {
    const engine::UiImage* ring = CurseBreakTimerUI.get();
    engine::Transform* parent = ring ? ring->transform().parent() : nullptr;
    return parent ? &parent->gameObject() : nullptr;
}

void MaidCurseSystem::ShowPlayerObjects(bool shown) {
    for (const auto& object : PlayerDisableObjects) engine::setActiveIfAlive(object, shown);
}

void MaidCurseSystem::start() {
    CurseBreak = false;
    CurseActive = false;
    CurseBreakTimer = kHoldSeconds;
    engine::setActiveIfAlive(CurseEffect, false);
    engine::setActiveIfAlive(CountdownPanel(), false);
    // Collider on and body dynamic is the state needed for a bump; Break reverses both.
    if (engine::BoxCollider* c = MyCollider.get()) c->setEnabled(true);
    if (engine::Rigidbody* body = MyRigidbody.get()) body->setKinematic(false);
}

void MaidCurseSystem::onCollisionEnter(engine::Collision& collision) {
    if (!collision.collider || !collision.collider->gameObject().compareTag("Player")) return;
    // CurseActive is not tested, so another bump during the hold refreshes the stored position but
    // does not restart the countdown.
    if (CurseBreak || GhostPoisonSystem::GhostPoisonActive) return;
    CurseActive = true;
    engine::setActiveIfAlive(CurseEffect, true);
    if (PlayerManager* player = MyPlayerManager.get()) player->PlayerMovementLock();
    if (engine::AudioSource* sound = CurseSound.get()) sound->MaxDistance = 10.0f;
    CurrentPlayerPosition = collision.collider->gameObject().transform().position();
    // The maid gets the place of the bump as a copy, so she is sent there and not after the
    // player.
    if (MaidSystem* maid = MyMaidSystem.get()) {
        maid->MaidCurseActive = true;
        maid->CurrentMaidCursePosition = CurrentPlayerPosition;
    }
}

void MaidCurseSystem::update() {
    const float dt = engine::Time::deltaTime();
    if (CurseActive) Hold(dt);
    // Not an else: when Hold ends the countdown, Break already runs in the same frame, after the
    // break sound was started.
    if (CurseBreak) Break(dt);
}

void MaidCurseSystem::Hold(float dt) {
    CurseBreakTimer -= dt;
    engine::setActiveIfAlive(CountdownPanel(), true);
    // The factor turns 20 s into a full ring: 20 * 5 / 100 = 1 and 10 s gives 0.5. It has to
    // change together with kHoldSeconds.
    if (engine::UiImage* ring = CurseBreakTimerUI.get()) ring->setFillAmount(CurseBreakTimer * 5.0f / 100.0f);
    PlayerManager::PlayerHealth -= dt;
    PlayerManager::MaidCurseKilled = true;
    // Repeated on each held frame, so an object switched on elsewhere is hidden again.
    ShowPlayerObjects(false);
    if (CurseBreakTimer > 0.0f) return;
    CurseActive = false;
    CurseBreak = true;
    if (PlayerManager* player = MyPlayerManager.get()) player->PlayerMovementUnlock();
    if (MaidSystem* maid = MyMaidSystem.get()) maid->MaidCurseActive = false;
    if (engine::AudioSource* sound = CurseBreakSound.get()) sound->Play();
}

// The break sound is the clock of this stage: while it plays the curse sinks and fades, and the
// first frame without it cleans up. With no sound set, the cleanup follows at once.
void MaidCurseSystem::Break(float dt) {
    engine::AudioSource* breakSound = CurseBreakSound.get();
    if (breakSound && breakSound->IsPlaying()) {
        if (engine::BoxCollider* c = MyCollider.get()) c->setEnabled(false);
        // With its collider off nothing would hold the body up, so it is made kinematic and only
        // the line below moves the effect.
        if (engine::Rigidbody* body = MyRigidbody.get()) body->setKinematic(true);
        if (engine::GameObject* effect = CurseEffect.get()) {
            engine::Transform& t = effect->transform();
            // Sinks one unit per second along the effect's own up axis.
            t.setPosition(t.position() - t.up() * dt);
        }
        // Loses 0.5 of volume per second, so a hum at full volume 1 is silent after 2 s.
        if (engine::AudioSource* hum = CurseSound.get()) hum->setVolume(hum->volume() - 0.5f * dt);
        return;
    }
    engine::setActiveIfAlive(CountdownPanel(), false);
    // The last countdown step leaves the ring at or below zero, so it is filled again before the
    // curse goes.
    if (engine::UiImage* ring = CurseBreakTimerUI.get()) ring->setFillAmount(1.0f);
    ShowPlayerObjects(true);
    gameObject().scene().destroy(&gameObject());
}

} // namespace game
