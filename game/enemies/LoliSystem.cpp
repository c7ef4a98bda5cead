/*
 * Drives the girl ghost as a per-frame state machine: update chooses attacking, crawling or idling
 * from LoliAttack, the sensor's PlayerAlert and LoliRandomState. A change of state goes through
 * LoliResetValues, which redraws the timers, the next state and the destination, and then
 * LoliAnimatorResetValues, which redraws the animation indices and clears their bools. Starting or
 * ending an attack also halts the agent. The attack reaches outside through static PlayerManager
 * fields and a flag on the maid. start fills in the longest idle time, on which the later idle
 * draws depend.
 */
#include "game/enemies/LoliSystem.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/enemies/LoliCameraSensor.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(LoliSystem)
void LoliSystem::reflect(engine::TypeBuilder<LoliSystem>& t) {
    t.field("LoliSensorDetect", &LoliSystem::LoliSensorDetect)
        .field("LoliAnimator", &LoliSystem::LoliAnimator)
        .field("LoliRandomIdleAnimation", &LoliSystem::LoliRandomIdleAnimation)
        .nonEmptyField("LoliIdleAnimations", &LoliSystem::LoliIdleAnimations)
        .field("LoliRandomCrawlAnimation", &LoliSystem::LoliRandomCrawlAnimation)
        .nonEmptyField("LoliCrawlAnimations", &LoliSystem::LoliCrawlAnimations)
        .field("LoliRandomAttackAnimation", &LoliSystem::LoliRandomAttackAnimation)
        .nonEmptyField("LoliAttackAnimations", &LoliSystem::LoliAttackAnimations)
        .field("LoliNavMeshAgent", &LoliSystem::LoliNavMeshAgent)
        .field("NearDistanceToDestination", &LoliSystem::NearDistanceToDestination)
        .field("LoliNavMeshAgentDestination", &LoliSystem::LoliNavMeshAgentDestination)
        .field("DestinationToPlayerChance", &LoliSystem::DestinationToPlayerChance)
        .field("LoliAttack", &LoliSystem::LoliAttack)
        .field("LoliRandomState", &LoliSystem::LoliRandomState)
        .field("LoliChangeLocationTimer", &LoliSystem::LoliChangeLocationTimer)
        .field("LoliChangeLocationRandomTime", &LoliSystem::LoliChangeLocationRandomTime)
        .field("LoliChangeLocationRandomTimeMax", &LoliSystem::LoliChangeLocationRandomTimeMax)
        .field("LoliAudioIdle", &LoliSystem::LoliAudioIdle)
        .field("LoliAudioCrawl", &LoliSystem::LoliAudioCrawl)
        .nonEmptyField("LoliAudioAttack", &LoliSystem::LoliAudioAttack)
        .field("LoliAudioAttackRandom", &LoliSystem::LoliAudioAttackRandom)
        .field("MyMaidSystem", &LoliSystem::MyMaidSystem)
        .field("PlayerLocationGivenToMaid", &LoliSystem::PlayerLocationGivenToMaid)
        .op("LoliNavMeshAgentResetValues", &LoliSystem::LoliNavMeshAgentResetValues)
        .op("LoliAnimatorResetValues", &LoliSystem::LoliAnimatorResetValues)
        .op("LoliResetValues", &LoliSystem::LoliResetValues)
        .op("SetAgentDestination", &LoliSystem::SetAgentDestination)
        .op("GetRandomLocation", &LoliSystem::GetRandomLocation);
}

namespace {
// The upper bound is exclusive, so a list of 3 entries gives 0, 1 or 2.
std::int32_t randomIndex(std::size_t count) { return engine::Random::rangeInt(0, static_cast<int>(count)); }
constexpr float kStateFade = 0.25f; // s: the cross-fade into a category's state
} // namespace

void LoliSystem::SetAgentDestination(engine::Vec3 Target, float NearDistance) {
    navigation_.SetAgentDestination(LoliNavMeshAgent.get(), Target, NearDistance, NearDistanceToDestination);
}

engine::Vec3 LoliSystem::GetRandomLocation() { return navigation_.GetRandomLocation(LoliNavMeshAgent.get()); }

void LoliSystem::LoliNavMeshAgentResetValues() { EnemyNavigation::Stop(LoliNavMeshAgent.get()); }

// Draws a new index for each category and then clears all names, not just the chosen one. The old
// index is already overwritten by then, so clearing only the current choice could leave the
// earlier animation's bool on.
void LoliSystem::LoliAnimatorResetValues() {
    for (auto [names, index] : {std::pair{&LoliIdleAnimations, &LoliRandomIdleAnimation},
                                std::pair{&LoliCrawlAnimations, &LoliRandomCrawlAnimation},
                                std::pair{&LoliAttackAnimations, &LoliRandomAttackAnimation}}) {
        *index = randomIndex(names->size());
        if (engine::Animator* a = LoliAnimator.get())
            for (const std::string& n : *names) a->setBool(n, false);
    }
}

// Silences all her sources and prepares the next attack: a new first scream is drawn, and the maid
// may be called again.
void LoliSystem::StopSounds() {
    if (engine::AudioSource* s = LoliAudioIdle.get()) s->Stop();
    if (engine::AudioSource* s = LoliAudioCrawl.get()) s->Stop();
    for (const auto& scream : LoliAudioAttack)
        if (engine::AudioSource* s = scream.get()) s->Stop();
    LoliAudioAttackRandom = randomIndex(LoliAudioAttack.size());
    // Cleared here so that each new attack calls the maid once; Attacking sets it after the call.
    PlayerLocationGivenToMaid = false;
}

void LoliSystem::LoliResetValues() {
    LoliChangeLocationTimer = 0.0f;
    // The bound 2 is exclusive: 0 idles and 1 crawls, with equal odds.
    LoliRandomState = engine::Random::rangeInt(0, 2);
    LoliChangeLocationRandomTime = engine::Random::range(0.0f, LoliChangeLocationRandomTimeMax);
    DestinationToPlayerChance = engine::Random::rangeInt(0, 11);
    const engine::GameObject* marker = PlayerManager::MyPlayerNavMeshAddress.get();
    // On "Easy" the threshold is 7, so draws 7 to 10 (4 of 11) head for the player; on "Deadly" it
    // is 4, which gives 7 of 11. Without a marker the destination is random whatever the draw. The
    // position is copied now, so a crawl goes to where the player was at the draw and does not
    // follow.
    if (marker && DestinationToPlayerChance >= kToPlayerFrom(GameManager::PlayMode))
        LoliNavMeshAgentDestination = marker->transform().position();
    else
        LoliNavMeshAgentDestination = GetRandomLocation();
    StopSounds();
}

// Makes the same draws as LoliResetValues, but the first destination is random whatever
// DestinationToPlayerChance says. The longest idle is read from PlayMode only here, while the
// player threshold and the drain rate look PlayMode up at each use.
void LoliSystem::start() {
    // Must come before the draw of LoliChangeLocationRandomTime below, which uses it as its upper
    // limit.
    LoliChangeLocationRandomTimeMax = kLongestIdle(GameManager::PlayMode);
    LoliChangeLocationTimer = 0.0f;
    LoliChangeLocationRandomTime = engine::Random::range(0.0f, LoliChangeLocationRandomTimeMax);
    LoliRandomState = engine::Random::rangeInt(0, 2);
    DestinationToPlayerChance = engine::Random::rangeInt(0, 11);
    LoliNavMeshAgentDestination = GetRandomLocation();
    StopSounds();
    LoliAnimatorResetValues();
}

// Turns the chosen name on and fades to the state of the same name. An index outside the list, as
// with an empty one, does nothing.
void LoliSystem::Show(const Names& names, std::int32_t index) {
    engine::Animator* a = LoliAnimator.get();
    if (!a || index < 0 || static_cast<std::size_t>(index) >= names.size()) return;
    const std::string& name = names[static_cast<std::size_t>(index)];
    a->setBool(name, true);
    a->crossFade(name, kStateFade);
}

void LoliSystem::Off(const Names& names, std::int32_t index) {
    engine::Animator* a = LoliAnimator.get();
    if (a && index >= 0 && static_cast<std::size_t>(index) < names.size())
        a->setBool(names[static_cast<std::size_t>(index)], false);
}

// Exactly one branch runs per frame. The maid's attack only prevents a new attack from starting:
// one already under way goes on while the player is seen. If she sees the player while the maid
// attacks, she keeps crawling or idling.
void LoliSystem::update() {
    const float dt = engine::Time::deltaTime();
    const LoliCameraSensor* eyes = LoliSensorDetect.get();
    const bool sees = eyes && eyes->PlayerAlert;
    if (LoliAttack && sees) {
        Attacking(dt);
    } else if (LoliAttack) {
        // Lost the player for two seconds: the attack ends.
        LoliResetValues();
        LoliAnimatorResetValues();
        LoliNavMeshAgentResetValues();
        LoliAttack = false;
    } else if (sees && !MaidSystem::MaidAttacking) {
        // She stops where she is; the attack runs from the next frame.
        LoliResetValues();
        LoliAnimatorResetValues();
        LoliNavMeshAgentResetValues();
        LoliAttack = true;
    } else if (LoliRandomState == 1) {
        Crawl();
    } else {
        Idle(dt);
    }
}

// One frame of the attack: animation, scream, turning, the call to the maid, then the health
// drain.
void LoliSystem::Attacking(float dt) {
    Show(LoliAttackAnimations, LoliRandomAttackAnimation);
    const auto scream = [this]() -> engine::AudioSource* {
        // A negative index becomes a huge unsigned value here, so the single size check below
        // rejects it too.
        const auto i = static_cast<std::size_t>(LoliAudioAttackRandom);
        return i < LoliAudioAttack.size() ? LoliAudioAttack[i].get() : nullptr;
    };
    // When the current scream has ended, a new one is drawn. The lambda reads the index afresh on
    // each call, so the second call returns the newly drawn source.
    if (engine::AudioSource* s = scream(); !s || !s->IsPlaying()) {
        LoliAudioAttackRandom = randomIndex(LoliAudioAttack.size());
        if (engine::AudioSource* next = scream()) next->Play();
    }
    FacePlayer(dt);
    if (!PlayerLocationGivenToMaid) {
        if (MaidSystem* maid = MyMaidSystem.get()) maid->LoliPlaceCheck = true;
        // Set even when there is no maid, so the call is tried once per attack.
        PlayerLocationGivenToMaid = true;
    }
    // Scaled by dt so the loss does not depend on frame rate: on "Normal" the rate is 2, so half a
    // second of attack costs 1 health.
    PlayerManager::PlayerHealth -= kDrainRate(GameManager::PlayMode) * dt;
    // Set on every attacking frame, whatever health is left.
    PlayerManager::LoliKilled = true;
}

// Eases towards the player by a share of the remaining turn: with dt 0.02 the share is 5 * 0.02 =
// 0.1 per frame.
void LoliSystem::FacePlayer(float dt) {
    const engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    if (!camera) return;
    const engine::Vec3 eye = camera->transform().position();
    const engine::Vec3 here = transform().position();
    // The height difference is dropped so that she turns about the vertical axis and does not
    // tilt.
    const engine::Vec3 look(eye.x - here.x, 0.0f, eye.z - here.z);
    // Directly above or below the camera there is no horizontal direction to build a rotation
    // from, so she keeps her current one.
    if (glm::dot(look, look) < 1e-10f) return;
    transform().setRotation(
        engine::mathf::qslerp(transform().rotation(), engine::mathf::lookRotation(look), kTurnRate * dt));
}

// One frame of crawling. The destination is handed over again each frame, before the agent's
// stopped flag is read as the sign of arrival.
void LoliSystem::Crawl() {
    SetAgentDestination(LoliNavMeshAgentDestination, kCrawlArrival);
    Off(LoliIdleAnimations, LoliRandomIdleAnimation);
    Show(LoliCrawlAnimations, LoliRandomCrawlAnimation);
    if (engine::AudioSource* s = LoliAudioCrawl.get(); s && !s->IsPlaying()) s->Play();
    const engine::NavMeshAgent* agent = LoliNavMeshAgent.get();
    if (agent && agent->isStopped()) {
        // Arrived: after a crawl she always heads for a random point next.
        LoliResetValues();
        LoliAnimatorResetValues();
        // Replaces the destination LoliResetValues has just chosen, so this line must stay after
        // it.
        LoliNavMeshAgentDestination = GetRandomLocation();
    }
}

void LoliSystem::Idle(float dt) {
    // The timer counts up to the drawn length. With 12 s drawn she idles until the timer passes
    // 12; the next frame only redraws, and the new state starts on the frame after that.
    if (LoliChangeLocationTimer <= LoliChangeLocationRandomTime) {
        LoliChangeLocationTimer += dt;
        // Repeated on every idle frame, so the agent stays halted for the whole idle.
        LoliNavMeshAgentResetValues();
        if (engine::AudioSource* s = LoliAudioIdle.get(); s && !s->IsPlaying()) s->Play();
        Off(LoliCrawlAnimations, LoliRandomCrawlAnimation);
        Show(LoliIdleAnimations, LoliRandomIdleAnimation);
    } else {
        LoliResetValues();
        LoliAnimatorResetValues();
    }
}

} // namespace game
