#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/EnemyDifficulty.h"

namespace game {

// Kotil: an ambush that never walks. Hidden for a random time, it bursts out of a spinning hole
// at one of the designers' spots near where the player stood when the last cycle ended, hurts
// the player inside its attack volume for the five seconds it is out (a burst for walking into
// it in the first second), withdraws, and three seconds later hides again. Endless while active.
class KotilSystem : public engine::Behaviour {
    MM_COMPONENT(KotilSystem, engine::Behaviour)

public:
    using Places = std::vector<engine::Handle<engine::GameObject>>;

    engine::Handle<engine::Animator> MainAnimator; // bools and states "Kotil Start", "Kotil End"
    engine::Handle<engine::GameObject> Kotil;       // the body
    engine::Handle<engine::GameObject> KotilEffect; // the appearance effect
    engine::Handle<engine::GameObject> KotilHole;   // spun about its own z axis while out
    float KotilPlaceDistance = 0.0f;      // units: the place search's last measurement
    float KotilPlaceDistanceMax = 10.0f;  // units: a spot this near the player camera counts as near
    engine::Handle<engine::GameObject> MyKotilPlace; // the spot of the coming appearance
    Places KotilPlaces;                   // every spot (position and rotation)
    Places KotilPlacesNear;               // the near spots of the last search
    engine::Handle<engine::SphereCollider> KotilAttackArea; // a trigger volume, enabled while out
    float KotilAttackTimer = 0.0f; // s since the cycle began
    float KotilAttackTime = 0.0f;  // s hidden in this cycle
    float KotilEndTime = 5.0f;     // s out
    float KotilResetTimer = 0.0f;  // s since it withdrew
    float KotilResetTime = 3.0f;   // s from withdrawing to the next cycle
    bool KotilStart = false;       // it came out in this cycle
    engine::Handle<engine::AudioSource> KotilStartSound;
    bool KotilEnd = false;         // it withdrew in this cycle
    engine::Handle<engine::AudioSource> KotilEndSound;
    engine::Handle<engine::AudioSource> KotilHoleSound; // faded in while out, out afterwards

    static constexpr float kHoleSpin = 30.0f;      // degrees per second
    static constexpr float kBurstWindow = 1.0f;    // s after coming out in which walking in bursts
    static constexpr float kHoleSoundFall = 0.5f;  // volume per second after withdrawing
    // Easy, Normal, Hard, Deadly, any other text.
    static constexpr ByDifficulty<DrawRange> kWaitingTime{{10, 20}, {5, 15}, {1, 10}, {0, 5}, {5, 15}}; // s hidden
    static constexpr ByDifficulty<float> kEntryBurst{20, 30, 40, 50, 30}; // health
    static constexpr ByDifficulty<float> kDrainRate{4, 8, 16, 20, 8};     // health per second inside

    // A new cycle: hidden, new waiting time, new spot from where the player is now.
    void KotilResetValue();

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;

private:
    void ComeOut();
    void Withdraw();
};

} // namespace game
