/*
 * Drives Kotil's ambush as a cycle on one timer. update() counts from the last reset and calls
 * ComeOut(), Withdraw() and KotilResetValue() as the phases pass, with KotilStart and KotilEnd
 * recording which of them have run. The trigger callbacks take health from the player, and the
 * attack volume they rely on is enabled by ComeOut() and disabled again by Withdraw() and the
 * reset.
 */
#include "game/enemies/KotilSystem.h"

#include "engine/core/Time.h"
#include "game/enemies/AmbushSpots.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

namespace {
constexpr const char* kStart = "Kotil Start";
constexpr const char* kEnd = "Kotil End";
} // namespace

MM_REGISTER_TYPE(KotilSystem)
void KotilSystem::reflect(engine::TypeBuilder<KotilSystem>& t) {
    t.field("MainAnimator", &KotilSystem::MainAnimator)
        .field("Kotil", &KotilSystem::Kotil)
        .field("KotilEffect", &KotilSystem::KotilEffect)
        .field("KotilHole", &KotilSystem::KotilHole)
        .field("KotilPlaceDistance", &KotilSystem::KotilPlaceDistance)
        .field("KotilPlaceDistanceMax", &KotilSystem::KotilPlaceDistanceMax)
        .field("MyKotilPlace", &KotilSystem::MyKotilPlace)
        .nonEmptyField("KotilPlaces", &KotilSystem::KotilPlaces)
        .field("KotilPlacesNear", &KotilSystem::KotilPlacesNear)
        .field("KotilAttackArea", &KotilSystem::KotilAttackArea)
        .field("KotilAttackTimer", &KotilSystem::KotilAttackTimer)
        .field("KotilAttackTime", &KotilSystem::KotilAttackTime)
        .field("KotilEndTime", &KotilSystem::KotilEndTime)
        .field("KotilResetTimer", &KotilSystem::KotilResetTimer)
        .field("KotilResetTime", &KotilSystem::KotilResetTime)
        .field("KotilStart", &KotilSystem::KotilStart)
        .field("KotilStartSound", &KotilSystem::KotilStartSound)
        .field("KotilEnd", &KotilSystem::KotilEnd)
        .field("KotilEndSound", &KotilSystem::KotilEndSound)
        .field("KotilHoleSound", &KotilSystem::KotilHoleSound)
        .op("KotilResetValue", &KotilSystem::KotilResetValue);
}

void KotilSystem::awake() {
    // The near list never holds more than every spot: grown once, never per cycle.
    KotilPlacesNear.reserve(KotilPlaces.size());
}

// The first cycle needs a drawn waiting time and a spot before update() runs.
void KotilSystem::start() { KotilResetValue(); }

void KotilSystem::KotilResetValue() {
    if (engine::Animator* a = MainAnimator.get()) {
        a->setBool(kStart, false);
        a->setBool(kEnd, false);
    }
    // Of these three objects, ComeOut() switches only the hole back on.
    engine::setActiveIfAlive(Kotil, false);
    engine::setActiveIfAlive(KotilEffect, false);
    engine::setActiveIfAlive(KotilHole, false);
    if (engine::SphereCollider* area = KotilAttackArea.get()) area->setEnabled(false);

    KotilAttackTimer = 0.0f;
    KotilResetTimer = 0.0f;
    // Drawn afresh for each cycle: "Hard" gives 1 to 10 seconds, an unlisted text 5 to 15.
    KotilAttackTime = kWaitingTime(GameManager::PlayMode).draw();

    KotilStart = false;
    if (engine::AudioSource* s = KotilStartSound.get()) s->Stop();
    KotilEnd = false;
    if (engine::AudioSource* s = KotilEndSound.get()) s->Stop();
    if (engine::AudioSource* s = KotilHoleSound.get()) s->Stop();

    // Only the choice is made here. The object moves in ComeOut(), so a player who walks away
    // during the wait does not change the spot.
    MyKotilPlace = ambush::ChooseSpot(KotilPlaces, KotilPlacesNear, KotilPlaceDistanceMax, KotilPlaceDistance);
}

void KotilSystem::update() {
    const float dt = engine::Time::deltaTime();
    KotilAttackTimer += dt;
    const float t = KotilAttackTimer;
    // With a wait of 12 and the default times, he comes out at second 12, withdraws at 17 and
    // starts a new cycle at about 20.
    if (t < KotilAttackTime) return; // hidden

    if (t >= KotilAttackTime + KotilEndTime) {
        if (!KotilEnd) Withdraw();
    } else {
        // The flag keeps ComeOut() from running again on later frames of the same phase, while the
        // hole sound is adjusted on each of them.
        if (!KotilStart) ComeOut();
        ambush::Swell(KotilHoleSound.get(), dt);
    }

    // Both flags together mean he has been out and withdrawn. The reset clears them and both
    // timers, which ends this phase.
    if (KotilStart && KotilEnd) {
        KotilResetTimer += dt;
        if (KotilResetTimer >= KotilResetTime) KotilResetValue();
        else ambush::Fade(KotilHoleSound.get(), kHoleSoundFall * dt);
    }

    if (engine::GameObject* hole = KotilHole.get())
        hole->transform().rotate(engine::Vec3(0.0f, 0.0f, kHoleSpin * dt));
}

void KotilSystem::ComeOut() {
    // Moves before the volume is enabled, so it does not become active at the old spot. Without a
    // spot he appears where he already is.
    if (const engine::GameObject* place = MyKotilPlace.get())
        transform().setPositionAndRotation(place->transform().position(), place->transform().rotation());
    if (engine::AudioSource* s = KotilStartSound.get()) s->Play();
    if (engine::SphereCollider* area = KotilAttackArea.get()) area->setEnabled(true);
    engine::setActiveIfAlive(KotilHole, true);
    if (engine::Animator* a = MainAnimator.get()) {
        a->setBool(kStart, true);
        a->setBool(kEnd, false);
        a->play(kStart);
    }
    KotilStart = true;
}

void KotilSystem::Withdraw() {
    if (engine::AudioSource* s = KotilEndSound.get()) s->Play();
    // Disabled as the withdrawal begins, so the end animation plays without an active attack
    // volume.
    if (engine::SphereCollider* area = KotilAttackArea.get()) area->setEnabled(false);
    if (engine::Animator* a = MainAnimator.get()) {
        a->setBool(kStart, false);
        a->setBool(kEnd, true);
        a->play(kEnd);
    }
    KotilEnd = true;
}

void KotilSystem::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || ambush::PlayerProtected()) return;
    // The timer counts from the start of the cycle, so the wait is part of the limit: with a wait
    // of 12, entering at 12.6 costs the burst and entering at 13.5 does not. The drain in
    // onTriggerStay() has no such limit.
    if (KotilAttackTimer > KotilAttackTime + kBurstWindow) return;
    PlayerManager::PlayerHealth -= kEntryBurst(GameManager::PlayMode);
    PlayerManager::KotilKilled = true;
}

void KotilSystem::onTriggerStay(engine::Collider& other) {
    if (!other.gameObject().compareTag("Player") || ambush::PlayerProtected()) return;
    // Scaled by the fixed step because stay callbacks follow physics steps, not frames. On "Hard",
    // a step of 0.02 s takes 16 * 0.02 = 0.32 health.
    PlayerManager::PlayerHealth -= kDrainRate(GameManager::PlayMode) * engine::Time::fixedDeltaTime();
    // Raised with any loss of health here, whether or not the player has health left.
    PlayerManager::KotilKilled = true;
}

} // namespace game
