#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyDifficulty.h"
#include "game/enemies/EnemyNavigation.h"

namespace game {

class LoliCameraSensor;
class MaidSystem;

// The girl ghost (Loli): idles and crawls from point to point of the house; when her eyes find the
// player she stops where she is and attacks from there, however far her sight reaches: she faces
// the player, screams, calls the maid to her once, and drains the player's health for as long as
// she keeps seeing the player. She does not begin an attack while the maid is attacking.
class LoliSystem : public engine::Behaviour {
    MM_COMPONENT(LoliSystem, engine::Behaviour)

public:
    using Names = std::vector<std::string>;

    engine::Handle<LoliCameraSensor> LoliSensorDetect;
    engine::Handle<engine::Animator> LoliAnimator;
    // Each category's names are bool parameters and states of LoliAnimator; the index picks one.
    std::int32_t LoliRandomIdleAnimation = 0;
    Names LoliIdleAnimations;
    std::int32_t LoliRandomCrawlAnimation = 0;
    Names LoliCrawlAnimations;
    std::int32_t LoliRandomAttackAnimation = 0;
    Names LoliAttackAnimations;
    engine::Handle<engine::NavMeshAgent> LoliNavMeshAgent;
    float NearDistanceToDestination = 0.0f; // units
    engine::Vec3 LoliNavMeshAgentDestination{0.0f};
    std::int32_t DestinationToPlayerChance = 0; // 0..10
    bool LoliAttack = false;
    std::int32_t LoliRandomState = 0;            // 0 idle, 1 crawl
    float LoliChangeLocationTimer = 0.0f;        // s idled
    float LoliChangeLocationRandomTime = 0.0f;   // s this idle lasts
    float LoliChangeLocationRandomTimeMax = 0.0f; // s: the longest idle, by difficulty
    engine::Handle<engine::AudioSource> LoliAudioIdle, LoliAudioCrawl;
    std::vector<engine::Handle<engine::AudioSource>> LoliAudioAttack; // her screams
    std::int32_t LoliAudioAttackRandom = 0;
    engine::Handle<MaidSystem> MyMaidSystem;
    bool PlayerLocationGivenToMaid = false; // the maid has been called during this attack

    static constexpr float kCrawlArrival = 5.0f; // units
    static constexpr float kTurnRate = 5.0f;     // fraction of the way to facing the player per second
    // Easy, Normal, Hard, Deadly, any other text.
    static constexpr ByDifficulty<float> kLongestIdle{40, 30, 20, 10, 30}; // s
    // The next destination is the player's when the draw 0..10 reaches this (11: never).
    static constexpr ByDifficulty<std::int32_t> kToPlayerFrom{7, 6, 5, 4, 11};
    static constexpr ByDifficulty<float> kDrainRate{1, 2, 4, 6, 2}; // health per second

    void SetAgentDestination(engine::Vec3 Target, float NearDistance);
    engine::Vec3 GetRandomLocation();
    void LoliNavMeshAgentResetValues();
    void LoliAnimatorResetValues();
    void LoliResetValues();

    void start() override;
    void update() override;

private:
    void Attacking(float dt);
    void Crawl();
    void Idle(float dt);
    void Show(const Names& names, std::int32_t index);
    void Off(const Names& names, std::int32_t index);
    void StopSounds();
    void FacePlayer(float dt);

    EnemyNavigation navigation_{EnemyNavigation::Variant::SetDestination};
};

} // namespace game
