/*
 * Runs an ambush as a repeating cycle on one rising timer: hidden, out, withdrawn, then a reset
 * that draws the next wait and spot. update() compares the timer with the wait and the out time,
 * and calls ComeOut() and Withdraw() at most once each per cycle, guarded by MergedBodiesStart and
 * MergedBodiesEnd. Those two methods switch the attack volume through which onTriggerStay() drains
 * the player. start() calls the reset first, because update() needs a drawn wait to compare with.
 */
#include "game/enemies/MergedBodiesSystem.h"

#include "engine/core/Time.h"
#include "game/enemies/AmbushSpots.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

namespace {
// Each text names both an animator bool and a state passed to play(), so the animator must use the
// same spelling for both.
constexpr const char* kStart = "Merged Bodies Start";
constexpr const char* kEnd = "Merged Bodies End";
} // namespace

MM_REGISTER_TYPE(MergedBodiesSystem)
void MergedBodiesSystem::reflect(engine::TypeBuilder<MergedBodiesSystem>& t) {
    t.field("MainAnimator", &MergedBodiesSystem::MainAnimator)
        .field("MergedBodies", &MergedBodiesSystem::MergedBodies)
        .field("MergedBodiesPlaceDistance", &MergedBodiesSystem::MergedBodiesPlaceDistance)
        .field("MergedBodiesPlaceDistanceMax", &MergedBodiesSystem::MergedBodiesPlaceDistanceMax)
        .field("MyMergedBodiesPlace", &MergedBodiesSystem::MyMergedBodiesPlace)
        .nonEmptyField("MergedBodiesPlaces", &MergedBodiesSystem::MergedBodiesPlaces)
        .field("MergedBodiesPlacesNear", &MergedBodiesSystem::MergedBodiesPlacesNear)
        .field("MergedBodiesAttackArea", &MergedBodiesSystem::MergedBodiesAttackArea)
        .field("MergedBodiesAttackTimer", &MergedBodiesSystem::MergedBodiesAttackTimer)
        .field("MergedBodiesAttackTime", &MergedBodiesSystem::MergedBodiesAttackTime)
        .field("MergedBodiesEndTime", &MergedBodiesSystem::MergedBodiesEndTime)
        .field("MergedBodiesResetTimer", &MergedBodiesSystem::MergedBodiesResetTimer)
        .field("MergedBodiesResetTime", &MergedBodiesSystem::MergedBodiesResetTime)
        .field("MergedBodiesStart", &MergedBodiesSystem::MergedBodiesStart)
        .field("MergedBodiesStartSound", &MergedBodiesSystem::MergedBodiesStartSound)
        .field("MergedBodiesEnd", &MergedBodiesSystem::MergedBodiesEnd)
        .field("MergedBodiesEndSound", &MergedBodiesSystem::MergedBodiesEndSound)
        .field("MergedBodiesSound", &MergedBodiesSystem::MergedBodiesSound)
        .op("MergedBodiesResetValue", &MergedBodiesSystem::MergedBodiesResetValue);
}

// Room for each place up front, enough even if the search finds them all near.
void MergedBodiesSystem::awake() { MergedBodiesPlacesNear.reserve(MergedBodiesPlaces.size()); }

void MergedBodiesSystem::start() { MergedBodiesResetValue(); }

void MergedBodiesSystem::MergedBodiesResetValue() {
    if (engine::Animator* a = MainAnimator.get()) {
        a->setBool(kStart, false);
        a->setBool(kEnd, false);
    }
    engine::setActiveIfAlive(MergedBodies, false);
    if (engine::BoxCollider* area = MergedBodiesAttackArea.get()) area->setEnabled(false);

    MergedBodiesAttackTimer = 0.0f;
    MergedBodiesResetTimer = 0.0f;
    // Drawn anew each cycle from the current play mode, so a changed difficulty takes effect at
    // the next reset.
    MergedBodiesAttackTime = kWaitingTime(GameManager::PlayMode).draw();

    MergedBodiesStart = false;
    if (engine::AudioSource* s = MergedBodiesStartSound.get()) s->Stop();
    MergedBodiesEnd = false;
    if (engine::AudioSource* s = MergedBodiesEndSound.get()) s->Stop();
    if (engine::AudioSource* s = MergedBodiesSound.get()) s->Stop();

    // The spot is chosen now, at the start of the hidden time, but ComeOut() moves there only when
    // the wait is over.
    MyMergedBodiesPlace = ambush::ChooseSpot(MergedBodiesPlaces, MergedBodiesPlacesNear, MergedBodiesPlaceDistanceMax,
                                             MergedBodiesPlaceDistance);
}

void MergedBodiesSystem::update() {
    const float dt = engine::Time::deltaTime();
    MergedBodiesAttackTimer += dt;
    const float t = MergedBodiesAttackTimer;
    if (t < MergedBodiesAttackTime) return; // hidden

    // With a wait of 10 s and the default 5 s out, they come out at 10, withdraw at 15 and reset
    // about 3 s later.
    if (t >= MergedBodiesAttackTime + MergedBodiesEndTime) {
        if (!MergedBodiesEnd) Withdraw();
    } else {
        if (!MergedBodiesStart) ComeOut();
        ambush::Swell(MergedBodiesSound.get(), dt);
    }

    if (MergedBodiesStart && MergedBodiesEnd) {
        MergedBodiesResetTimer += dt;
        // The reset stops the sound itself, so the last frame needs no fade. At 0.5 per second a
        // full volume of 1 is gone in about 2 s, within the default 3 s.
        if (MergedBodiesResetTimer >= MergedBodiesResetTime) MergedBodiesResetValue();
        else ambush::Fade(MergedBodiesSound.get(), kSoundFall * dt);
    }
}

void MergedBodiesSystem::ComeOut() {
    // Moves this component's own object; without a place they come out where they already are.
    if (const engine::GameObject* place = MyMergedBodiesPlace.get())
        transform().setPositionAndRotation(place->transform().position(), place->transform().rotation());
    if (engine::AudioSource* s = MergedBodiesStartSound.get()) s->Play();
    if (engine::BoxCollider* area = MergedBodiesAttackArea.get()) area->setEnabled(true);
    if (engine::Animator* a = MainAnimator.get()) {
        a->setBool(kStart, true);
        a->setBool(kEnd, false);
        a->play(kStart);
    }
    MergedBodiesStart = true;
}

void MergedBodiesSystem::Withdraw() {
    if (engine::AudioSource* s = MergedBodiesEndSound.get()) s->Play();
    if (engine::BoxCollider* area = MergedBodiesAttackArea.get()) area->setEnabled(false);
    if (engine::Animator* a = MainAnimator.get()) {
        a->setBool(kStart, false);
        a->setBool(kEnd, true);
        a->play(kEnd);
    }
    MergedBodiesEnd = true;
}

void MergedBodiesSystem::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || ambush::PlayerProtected()) return;
    // Scaled by the physics step, so the rate stays per second: 14 on Hard costs 0.28 health in a
    // 0.02 s step.
    PlayerManager::PlayerHealth -= kDrainRate(GameManager::PlayMode) * engine::Time::fixedDeltaTime();
    // Set with each drain, whether or not it brings health to zero.
    PlayerManager::MergedBodiesKilled = true;
}

} // namespace game
