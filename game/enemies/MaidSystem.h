#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/physics/Collider.h"

namespace game {

// The maid's brain: patrols, hears, sees, pursues, drains health in her attack volume and runs
// the errands other behaviours ask of her (the girl ghost, a curse that caught the player, a
// bumped drop object). MaidAttacking is the game's "an enemy attacks" signal.
//
// For now this holds the maid's data and the curse drop only: her frame decision, start and
// contacts are not written yet. The curse and drop objects write her errand requests here.
class MaidSystem : public engine::Behaviour {
    MM_COMPONENT(MaidSystem, engine::Behaviour)

public:
    using Sounds = std::vector<engine::Handle<engine::AudioSource>>;
    using Names = std::vector<std::string>;

    engine::Handle<engine::Collider> MaidCollider; // her own, fetched when she starts
    engine::Handle<engine::Animator> MaidAnimator;
    Sounds MaidAttackRaiseSound; // [0], [1]: the tension sounds
    engine::Handle<engine::AudioSource> MaidAnimationSoundSystem; // the voice all her clips play through
    std::int32_t MaidAnimationSoundSystem_Random = 0;
    bool MaidAnimationSoundSystem_Reset = false;
    float MaidAnimationSoundSystem_Timer = 0.0f;    // s
    float MaidAnimationSoundSystem_TimerEnd = 0.0f; // s

    // The eleven animation categories: names (bool parameters and states), chosen index, voices.
    Names MaidAnimation_Idle;
    std::int32_t MaidRandomAnimation_Idle = 0;
    Sounds MaidAnimationSound_Idle;
    Names MaidAnimation_Walk;
    std::int32_t MaidRandomAnimation_Walk = 0;
    Sounds MaidAnimationSound_Walk;
    Names MaidAnimation_Chase;
    std::int32_t MaidRandomAnimation_Chase = 0;
    Sounds MaidAnimationSound_Chase;
    Names MaidAnimation_Run;
    std::int32_t MaidRandomAnimation_Run = 0;
    Sounds MaidAnimationSound_Run;
    Names MaidAnimation_Attack;
    std::int32_t MaidRandomAnimation_Attack = 0;
    Sounds MaidAnimationSound_Attack;
    Names MaidAnimation_HyperAttack;
    std::int32_t MaidRandomAnimation_HyperAttack = 0;
    Sounds MaidAnimationSound_HyperAttack;
    Names MaidAnimation_HitBack;
    std::int32_t MaidRandomAnimation_HitBack = 0;
    Sounds MaidAnimationSound_HitBack;
    Names MaidAnimation_TurnRight;
    std::int32_t MaidRandomAnimation_TurnRight = 0;
    Sounds MaidAnimationSound_TurnRight;
    Names MaidAnimation_TurnBehind;
    std::int32_t MaidRandomAnimation_TurnBehind = 0;
    Sounds MaidAnimationSound_TurnBehind;
    Names MaidAnimation_TurnLeft;
    std::int32_t MaidRandomAnimation_TurnLeft = 0;
    Sounds MaidAnimationSound_TurnLeft;
    Names MaidAnimation_Death;
    std::int32_t MaidRandomAnimation_Death = 0;
    Sounds MaidAnimationSound_Death;

    float MaidDistance = 0.0f; // units, maid to player camera while attacking
    // Her navigation agent. Typed as a plain component until the navigation agent lands.
    engine::Handle<engine::Component> MaidNavMeshAgent;
    float NearDistanceToDestination = 0.0f; // units
    engine::Vec3 MaidNavMeshAgentDestination{0.0f};
    std::int32_t DestinationToPlayerChance = 0; // 0..10
    std::int32_t MaidRandomActions = 0;         // 0..7
    float MaidTimer_Idle = 0.0f, MaidTimerEnd_Idle = 0.0f; // s
    engine::Handle<engine::AudioSource> FootstepSound;
    float FootstepSoundTimer = 0.0f;                           // s
    float MaidTimer_Attack = 0.0f, MaidTimerEnd_Attack = 0.0f; // s
    static inline bool MaidAttacking = false;
    bool MaidAttackingStart = false;      // the player is inside her attack volume
    bool MaidAttackingPlaceCheck = false; // search errand
    bool LoliPlaceCheck = false;          // Loli errand (the girl ghost sets it)
    engine::Handle<engine::GameObject> LoliLocation;
    engine::Vec3 MaidAttackingPlaceCheckLocation{0.0f};
    engine::Handle<engine::GameObject> MaidAttackParticle;
    std::int32_t MaidRandom_AttackType = 0;         // 1 hyper attack, 0 normal
    std::int32_t MaidRandom_AttackMovementType = 0; // 0..5, the pursuit gait
    float PlayerCameraSmoothlyRotateTimer = 0.0f;   // s
    engine::Handle<engine::GameObject> HorrorActions;
    std::int32_t PlayerLookSpeed = 5;
    bool MaidCurseActive = false; // curse errand (MaidCurseSystem sets it)
    engine::Vec3 CurrentMaidCursePosition{0.0f};
    std::vector<engine::Handle<engine::GameObject>> MaidCurse; // the curse objects she carries
    std::int32_t MaidCurseCounter = 0;                         // index of the next one to drop
    bool MakeMaidCurse = false;
    std::int32_t MaidCurseRandom = 0;          // 0..3
    float AutoMaidCurseMakeTimeRandom = 0.0f;  // s, whole numbers 30..154
    float AutoMaidCurseMakeTimer = 0.0f;       // s
    bool PlayerDropActive = false; // drop errand (DropSystem sets it)
    engine::Vec3 CurrentPlayerDropPosition{0.0f};
    float PlayerMaidTempDistance = 0.0f; // units
    bool PlayerLocalAlert = false;       // noise errand
    engine::Vec3 PlayerLocalAlertPosition{0.0f};
    bool PlayerAlertPause = false;
    // Her eyes, a MaidCameraSensor. Typed as a plain behaviour until the sensor lands.
    engine::Handle<engine::Behaviour> MaidSensorDetect;
    bool CrossShieldSpellStart = false, JohnWakeUpStart = false;

    // Drops the next carried curse beside her: `offset` units towards her world -X, 0.4 up, its
    // rotation kept, detached from her and woken. Nothing once the list is used up or the next
    // element is missing.
    void DropMaidCurse(float offset);
};

} // namespace game
