#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyDifficulty.h"
#include "game/enemies/KotilSystem.h"

namespace game {

// The merged bodies: Kotil's cycle without a hole or a burst. Hidden for a random time, out for
// five seconds at a designers' spot near where the player stood, then withdrawn for three; they
// only hurt a player who stays inside their attack volume while they are out.
class MergedBodiesSystem : public engine::Behaviour {
    MM_COMPONENT(MergedBodiesSystem, engine::Behaviour)

public:
    using Places = std::vector<engine::Handle<engine::GameObject>>;

    engine::Handle<engine::Animator> MainAnimator; // bools and states "Merged Bodies Start", "Merged Bodies End"
    engine::Handle<engine::GameObject> MergedBodies; // the body; the start animation shows it
    float MergedBodiesPlaceDistance = 0.0f;     // units: the place search's last measurement
    float MergedBodiesPlaceDistanceMax = 10.0f; // units
    engine::Handle<engine::GameObject> MyMergedBodiesPlace;
    Places MergedBodiesPlaces;
    Places MergedBodiesPlacesNear;
    engine::Handle<engine::BoxCollider> MergedBodiesAttackArea; // a trigger volume, enabled while out
    float MergedBodiesAttackTimer = 0.0f; // s since the cycle began
    float MergedBodiesAttackTime = 0.0f;  // s hidden in this cycle
    float MergedBodiesEndTime = 5.0f;     // s out
    float MergedBodiesResetTimer = 0.0f;  // s since they withdrew
    float MergedBodiesResetTime = 3.0f;   // s
    bool MergedBodiesStart = false;
    engine::Handle<engine::AudioSource> MergedBodiesStartSound;
    bool MergedBodiesEnd = false;
    engine::Handle<engine::AudioSource> MergedBodiesEndSound;
    engine::Handle<engine::AudioSource> MergedBodiesSound; // faded in while out, out afterwards

    static constexpr float kSoundFall = 0.5f; // volume per second after withdrawing
    static constexpr ByDifficulty<DrawRange> kWaitingTime = KotilSystem::kWaitingTime; // s hidden
    static constexpr ByDifficulty<float> kDrainRate{2, 6, 14, 18, 6}; // health per second inside

    void MergedBodiesResetValue();

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerStay(engine::Collider& other) override;

private:
    void ComeOut();
    void Withdraw();
};

} // namespace game
