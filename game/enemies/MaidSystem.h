#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemyNavigation.h"
#include "game/enemies/MaidAnimation.h"
#include "game/enemies/MaidCameraSensor.h"

namespace game {

// The maid's brain: patrols, hears, sees, pursues, drains health in her attack volume and runs
// the errands other behaviours ask of her (the girl ghost, a curse that caught the player, a
// bumped drop object). MaidAttacking is the game's "an enemy attacks" signal.
//
// Each frame exactly one branch of her decision runs, the first whose flag holds (attack, the
// Loli errand, the search errand, alerted, then the hit-backs, the curse, noise and drop errands
// and last the patrol); then the proximity rule: a player within 4 units who is not hidden is
// attacked at once, and the horror events rest meanwhile. Her attack volume (a trigger on her
// object) holds the contacts: damage, the camera pull, and the spells that repel her.
//
// Her agent moves by her animation (ArtificialIntelligenceSystem), so walking, chasing and running
// go at the pace of their clips.
class MaidSystem : public engine::Behaviour {
    MM_COMPONENT(MaidSystem, engine::Behaviour)

public:
    using Sounds = std::vector<engine::Handle<engine::AudioSource>>;
    using Names = std::vector<std::string>;

    engine::Handle<engine::Collider> MaidCollider; // her own (the solid one), fetched when she starts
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
    engine::Handle<engine::NavMeshAgent> MaidNavMeshAgent;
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
    engine::Handle<MaidCameraSensor> MaidSensorDetect; // her eyes
    bool CrossShieldSpellStart = false, JohnWakeUpStart = false;

    // Her navigation helper (not a designer setting): she hands the agent paths she computed.
    EnemyNavigation Navigation{EnemyNavigation::Variant::HandPath};

    // The branch of the decision that ran this frame, for the console and the tests.
    enum class Branch {
        None, // she has not decided yet (inactive, or before her first frame)
        AttackStrike,
        AttackHitBack,
        AttackPursuit,
        LoliErrand,
        SearchErrand,
        AlertPause,
        AlertAttack,
        HitBack,
        CurseErrand,
        NoiseErrand,
        DropErrand,
        PatrolPaused,
        PatrolIdle,
        PatrolTurnRight,
        PatrolTurnBehind,
        PatrolTurnLeft,
        PatrolWalk,
        PatrolRedraw,
    };
    static const char* BranchName(Branch branch);
    Branch LastBranch() const { return branch_; }
    // Whether the maid holds the horror events' container off (the proximity rule).
    bool HoldsHorrorActionsOff() const { return horrorActionsHeld_; }

    // The navigation operations every walking enemy has, on MaidNavMeshAgent.
    void SetAgentDestination(engine::Vec3 Target, float NearDistance);
    engine::Vec3 GetRandomLocation();
    void NavMeshAgentResetValues();

    // For each category: a fresh random index over its names, then every one of its names false.
    void AnimatorResetValues();
    // Back to patrol with fresh draws; the errand flags, the curse timer, the hit-backs and the
    // voice pause are left as they are.
    void BasicResetValues();

    // Drops the next carried curse beside her: `offset` units towards her world -X, 0.4 up, its
    // rotation kept, detached from her and woken. Nothing once the list is used up or the next
    // element is missing.
    void DropMaidCurse(float offset);

    void start() override;
    void update() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static constexpr float kNear = 3.0f;           // units: arrival radius of her walks and errands
    static constexpr float kLoseDistance = 10.0f;  // units: beyond this, unseen, she loses the player
    static constexpr float kProximity = 4.0f;      // units: closer than this she attacks at once
    static constexpr float kHearing = 2.0f;        // units: between this and kProximity she hears
    static constexpr float kFaceRate = 5.0f;       // per second: how fast she turns to the player
    static constexpr float kCameraPull = 1.0f;     // s: the camera is pulled this long per contact
    static constexpr float kStepInto = 0.15f;      // units: her lunge as the player touches her
    static constexpr float kFootstepEvery = 1.5f;  // s

private:
    using Category = MaidAnimation::Category;

    // The branches of the decision, in priority order.
    void Decide(float dt);
    void Attack(float dt);
    void Strike(float dt);
    void Pursue(float dt);
    void LoseThePlayerIfGone();
    struct Errand;
    void RunErrand(const Errand& errand, const engine::Vec3& target, Category gait, bool& request, float dt);
    void LoliErrand(float dt);
    void SearchErrand(float dt);
    void Alerted(float dt);
    // Faces the player until the hit-back ends, then clears `started` and the animation bools.
    void HitBackWait(bool& started, float dt);
    void EndRecoilWithItsSpell(bool& started, bool spellActive);
    void CurseErrand(float dt);
    void NoiseErrand(float dt);
    void DropErrand(float dt);
    void Patrol(float dt);
    // The patrol actions.
    void Idle(float dt);
    void Turn(Category turn, Branch branch, float dt);
    void PatrolWalk(float dt);
    void Redraw();

    void ProximityRule();
    void SwitchHorrorActions(bool on);

    // Shorthands of her frame.
    void WalkTo(const engine::Vec3& target);
    void FacePlayer(float dt);
    void ResetAll(); // BasicResetValues then AnimatorResetValues
    void ClearAndDraw(bool cameraPullToo);
    void ShowAttackParticle(bool shown);
    bool SensorAlert() const;
    bool Arrived() const; // the agent's stopped flag, right after SetAgentDestination
    // The spell's object touched her: every bool off, a hit-back voice at once, the hit-back shown.
    void RecoilFrom(bool& started);
    void KeepRecoiling(bool& started);
    void CameraPull(float dt);

    MaidAnimation animation_;
    Branch branch_ = Branch::None;
    bool horrorActionsHeld_ = false;
};

} // namespace game
