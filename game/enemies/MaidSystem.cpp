/*
 * Drives one enemy from two entry points: the frame update and the physics trigger callbacks. The
 * callbacks mostly set flags (contact, recoil, pause) and drain health; the next update reads
 * those flags, picks a single branch by priority and lets it steer the agent, the animation bools
 * and the voice. After the branch, a distance check can raise the attack flag for the following
 * frame and rests or wakes the horror events. Branches end through a shared reset that clears the
 * alert and attack flags and draws the next patrol, so a value that has to outlive the reset is
 * written after it.
 */
#include "game/enemies/MaidSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/curses/PortalEyesSpellSystem.h"
#include "game/curses/WatchSpellSystem.h"
#include "game/enemies/MaidDifficulty.h"
#include "game/enemies/MaidSounds.h"
#include "game/horror/HorrorActionsManager.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {

namespace m = engine::mathf;
using engine::Vec3;
using Category = MaidAnimation::Category;

MM_REGISTER_TYPE(MaidSystem)
void MaidSystem::reflect(engine::TypeBuilder<MaidSystem>& t) {
    using M = MaidSystem;
    t.field("MaidCollider", &M::MaidCollider)
        .field("MaidAnimator", &M::MaidAnimator)
        .field("MaidAttackRaiseSound", &M::MaidAttackRaiseSound)
        .field("MaidAnimationSoundSystem", &M::MaidAnimationSoundSystem)
        .field("MaidAnimationSoundSystem_Random", &M::MaidAnimationSoundSystem_Random)
        .field("MaidAnimationSoundSystem_Reset", &M::MaidAnimationSoundSystem_Reset)
        .field("MaidAnimationSoundSystem_Timer", &M::MaidAnimationSoundSystem_Timer)
        .field("MaidAnimationSoundSystem_TimerEnd", &M::MaidAnimationSoundSystem_TimerEnd);
    // Three fields are registered per category from MaidAnimation's own table: a category named
    // Idle gives MaidAnimation_Idle, MaidRandomAnimation_Idle and MaidAnimationSound_Idle. A
    // category added to that table is registered here with no further edit.
    for (const MaidAnimation::Fields& c : MaidAnimation::CategoryFields()) {
        const std::string k = c.name;
        t.field("MaidAnimation_" + k, c.names)
            .field("MaidRandomAnimation_" + k, c.index)
            .field("MaidAnimationSound_" + k, c.sounds);
    }
    t.field("MaidDistance", &M::MaidDistance)
        .field("MaidNavMeshAgent", &M::MaidNavMeshAgent)
        .field("NearDistanceToDestination", &M::NearDistanceToDestination)
        .field("MaidNavMeshAgentDestination", &M::MaidNavMeshAgentDestination)
        .field("DestinationToPlayerChance", &M::DestinationToPlayerChance)
        .field("MaidRandomActions", &M::MaidRandomActions)
        .field("MaidTimer_Idle", &M::MaidTimer_Idle)
        .field("MaidTimerEnd_Idle", &M::MaidTimerEnd_Idle)
        .field("FootstepSound", &M::FootstepSound)
        .field("FootstepSoundTimer", &M::FootstepSoundTimer)
        .field("MaidTimer_Attack", &M::MaidTimer_Attack)
        .field("MaidTimerEnd_Attack", &M::MaidTimerEnd_Attack)
        .staticField("MaidAttacking", &M::MaidAttacking)
        .field("MaidAttackingStart", &M::MaidAttackingStart)
        .field("MaidAttackingPlaceCheck", &M::MaidAttackingPlaceCheck)
        .field("LoliPlaceCheck", &M::LoliPlaceCheck)
        .field("LoliLocation", &M::LoliLocation)
        .field("MaidAttackingPlaceCheckLocation", &M::MaidAttackingPlaceCheckLocation)
        .field("MaidAttackParticle", &M::MaidAttackParticle)
        .field("MaidRandom_AttackType", &M::MaidRandom_AttackType)
        .field("MaidRandom_AttackMovementType", &M::MaidRandom_AttackMovementType)
        .field("PlayerCameraSmoothlyRotateTimer", &M::PlayerCameraSmoothlyRotateTimer)
        .field("HorrorActions", &M::HorrorActions)
        .field("PlayerLookSpeed", &M::PlayerLookSpeed)
        .field("MaidCurseActive", &M::MaidCurseActive)
        .field("CurrentMaidCursePosition", &M::CurrentMaidCursePosition)
        .field("MaidCurse", &M::MaidCurse)
        .field("MaidCurseCounter", &M::MaidCurseCounter)
        .field("MakeMaidCurse", &M::MakeMaidCurse)
        .field("MaidCurseRandom", &M::MaidCurseRandom)
        .field("AutoMaidCurseMakeTimeRandom", &M::AutoMaidCurseMakeTimeRandom)
        .field("AutoMaidCurseMakeTimer", &M::AutoMaidCurseMakeTimer)
        .field("PlayerDropActive", &M::PlayerDropActive)
        .field("CurrentPlayerDropPosition", &M::CurrentPlayerDropPosition)
        .field("PlayerMaidTempDistance", &M::PlayerMaidTempDistance)
        .field("PlayerLocalAlert", &M::PlayerLocalAlert)
        .field("PlayerLocalAlertPosition", &M::PlayerLocalAlertPosition)
        .field("PlayerAlertPause", &M::PlayerAlertPause)
        .field("MaidSensorDetect", &M::MaidSensorDetect)
        .field("CrossShieldSpellStart", &M::CrossShieldSpellStart)
        .field("JohnWakeUpStart", &M::JohnWakeUpStart)
        .op("DropMaidCurse", &M::DropMaidCurse)
        .op("BasicResetValues", &M::BasicResetValues)
        .op("AnimatorResetValues", &M::AnimatorResetValues)
        .op("NavMeshAgentResetValues", &M::NavMeshAgentResetValues)
        .op("GetRandomLocation", &M::GetRandomLocation)
        .op("SetAgentDestination", &M::SetAgentDestination);
}

const char* MaidSystem::BranchName(Branch branch) {
    // There is no default case, so a compiler can warn when a new Branch has no name here.
    switch (branch) {
    case Branch::None: return "none";
    case Branch::AttackStrike: return "attack: strike";
    case Branch::AttackHitBack: return "attack: hit back";
    case Branch::AttackPursuit: return "attack: pursuit";
    case Branch::LoliErrand: return "loli errand";
    case Branch::SearchErrand: return "search errand";
    case Branch::AlertPause: return "alerted: freeze";
    case Branch::AlertAttack: return "alerted: attack";
    case Branch::HitBack: return "hit back";
    case Branch::CurseErrand: return "curse errand";
    case Branch::NoiseErrand: return "noise errand";
    case Branch::DropErrand: return "drop errand";
    case Branch::PatrolPaused: return "patrol: paused";
    case Branch::PatrolIdle: return "patrol: idle";
    case Branch::PatrolTurnRight: return "patrol: turn right";
    case Branch::PatrolTurnBehind: return "patrol: turn behind";
    case Branch::PatrolTurnLeft: return "patrol: turn left";
    case Branch::PatrolWalk: return "patrol: walk";
    case Branch::PatrolRedraw: return "patrol: redraw";
    }
    // Reached for a value that is none of the enumerators, for example one cast from an integer.
    return "none";
}

namespace {

MaidDifficulty::Level Difficulty() { return MaidDifficulty::Of(GameManager::PlayMode); }

// While one of these holds, the player's touch neither starts a strike nor costs health:
// onTriggerEnter and onTriggerStay both return early on it.
bool Repelled() {
    return CrossShieldSpellSystem::CrossShieldSpellActive || JohnWakeUpSystem::JohnWakeUpActive ||
           GhostPoisonSystem::GhostPoisonActive;
}

// Spells that rest the horror events themselves (and wake them again when they end).
bool SpellRestsHorrorActions() {
    // Ghost poison is in this list and in Repelled: it keeps her off the player and rests the
    // events too.
    return PortalEyesSpellSystem::PortalEyesSpellActive || GhostPoisonSystem::GhostPoisonActive ||
           WatchSpellSystem::WatchSpellActive;
}

const engine::Transform* PlayerCamera() {
    const engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    // Null when there is no player camera. Callers have to test it, and each picks its own
    // fallback.
    return camera ? &camera->transform() : nullptr;
}

// A main object that is inactive, itself or through a parent, counts as absent, and ProximityRule
// then leaves the player alone at whatever distance.
bool PlayerPresent() {
    const engine::GameObject* main = PlayerManager::MyPlayerMain.get();
    return main && main->activeInHierarchy();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Navigation

void MaidSystem::SetAgentDestination(Vec3 Target, float NearDistance) {
    Navigation.SetAgentDestination(MaidNavMeshAgent.get(), Target, NearDistance, NearDistanceToDestination);
}

Vec3 MaidSystem::GetRandomLocation() { return Navigation.GetRandomLocation(MaidNavMeshAgent.get()); }

void MaidSystem::NavMeshAgentResetValues() { EnemyNavigation::Stop(MaidNavMeshAgent.get()); }

// Without an agent this is false, so a walk then cannot end by arriving and lasts until another
// branch takes over.
bool MaidSystem::Arrived() const {
    const engine::NavMeshAgent* agent = MaidNavMeshAgent.get();
    return agent && agent->isStopped();
}

// ---------------------------------------------------------------------------------------------
// Resets

void MaidSystem::AnimatorResetValues() { animation_.ResetValues(); }

// Clears the sensor's alert as well as her own flags. With PlayerAlert left on, Decide would go
// straight back to Alerted on the next frame instead of to the patrol.
void MaidSystem::BasicResetValues() {
    if (MaidCameraSensor* eyes = MaidSensorDetect.get()) {
        eyes->setEnabled(true);
        eyes->PlayerAlert = false;
    }
    // The upper bound is exclusive: 0 to 10, eleven equally likely values.
    DestinationToPlayerChance = engine::Random::rangeInt(0, 11);
    const engine::GameObject* marker = PlayerManager::MyPlayerNavMeshAddress.get();
    // A higher threshold means fewer walks towards the player. With a threshold of 8, the draws 8,
    // 9 and 10 choose the player's marker, 3 in 11; the rest, or a missing marker, choose a random
    // place.
    if (marker && DestinationToPlayerChance >= MaidDifficulty::PlayerChanceThreshold(Difficulty()))
        MaidNavMeshAgentDestination = marker->transform().position();
    else
        MaidNavMeshAgentDestination = GetRandomLocation();
    ClearAndDraw(true);
}

// BasicResetValues' steps 4 and 5: back from every alert, and the next patrol's draws.
void MaidSystem::ClearAndDraw(bool cameraPullToo) {
    // MaidAttacking is static, so this also ends the attack signal for whoever else reads it. The
    // curse, noise and drop requests are not touched here: they stay pending and are served once
    // nothing above them in Decide holds.
    LoliPlaceCheck = MaidAttacking = MaidAttackingStart = MaidAttackingPlaceCheck = false;
    ShowAttackParticle(false);
    MaidTimer_Attack = 0.0f;
    // The length of the freeze in Alerted, between half a second and two seconds.
    MaidTimerEnd_Attack = engine::Random::range(0.5f, 2.0f);
    MaidRandom_AttackType = engine::Random::rangeInt(0, 2);
    MaidRandom_AttackMovementType = engine::Random::rangeInt(0, 6);
    // 0 idles, 1 to 3 turn, 4 walks, and 5 to 7 go to Redraw, which either makes a walk of them or
    // draws again.
    MaidRandomActions = engine::Random::rangeInt(0, 8);
    MaidTimer_Idle = 0.0f;
    // Whole seconds from 3 to 14, as the upper bound is exclusive.
    MaidTimerEnd_Idle = static_cast<float>(engine::Random::rangeInt(3, 15));
    // Zeroing this timer grants a fresh second of camera pull at the next contact.
    if (cameraPullToo) PlayerCameraSmoothlyRotateTimer = 0.0f;
    MaidAnimationSoundSystem_Random = 0;
    // 0 to 3. Idle and Redraw drop a curse on 0, 1 or 2, so three draws in four allow one.
    MaidCurseRandom = engine::Random::rangeInt(0, 4);
    // Only the limit is drawn anew; AutoMaidCurseMakeTimer keeps its count across resets. With 60
    // s already walked and a new limit of 40, the curse falls on the next walking frame.
    AutoMaidCurseMakeTimeRandom = static_cast<float>(engine::Random::rangeInt(30, 155));
}

// Overwrites MaidRandomActions and MaidAttackingPlaceCheck among others. A caller that wants its
// own value in them sets it after this call, as RunErrand and LoseThePlayerIfGone do.
void MaidSystem::ResetAll() {
    BasicResetValues();
    AnimatorResetValues();
}

void MaidSystem::start() {
    // Her solid collider is her body (the doors and the player's aim meet it); the trigger is her reach.
    MaidCollider = nullptr;
    // The first collider found is a fallback, and the first solid one replaces it and ends the
    // search. For trigger, trigger, solid: the first is taken, the second skipped, the third kept.
    for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) {
        if (!MaidCollider || !c->isTrigger()) MaidCollider = c;
        if (!c->isTrigger()) break;
    }
    // Has to come before AnimatorResetValues below, which works through animation_.
    animation_.Bind(*this);
    if (engine::Animator* a = MaidAnimator.get()) a->play("Animator");
    const Vec3 here = transform().position();
    // The first patrol goes to a random place; the player's marker can be picked from the first
    // BasicResetValues on.
    MaidNavMeshAgentDestination = GetRandomLocation();
    DestinationToPlayerChance = engine::Random::rangeInt(0, 11);
    ClearAndDraw(false);

    MaidAnimationSoundSystem_Reset = false;
    MaidAnimationSoundSystem_Timer = 0.0f;
    MaidAnimationSoundSystem_TimerEnd = engine::Random::range(0.0f, 5.0f);
    MaidAnimationSoundSystem_Random = 0;
    PlayerLookSpeed = 5;
    PlayerLocalAlert = false;
    // The errand positions begin at her own spot, so a request raised without a position leads
    // back to where she started instead of to the world origin.
    PlayerLocalAlertPosition = here;
    PlayerAlertPause = false;
    AnimatorResetValues();
    MaidCurseActive = false;
    CurrentMaidCursePosition = here;
    MaidCurseCounter = 0;
    // Allows the first idle or the first redrawn walk to drop a curse.
    MakeMaidCurse = true;
    PlayerDropActive = false;
    CurrentPlayerDropPosition = here;
    CrossShieldSpellStart = JohnWakeUpStart = false;
}

// ---------------------------------------------------------------------------------------------
// The frame

void MaidSystem::update() {
    // The decision runs before the proximity rule, so a reset inside it cannot cancel a near
    // attack: the rule raises MaidAttacking again in the same frame, and Attack acts on it in the
    // next.
    Decide(engine::Time::deltaTime());
    ProximityRule();
}

void MaidSystem::Decide(float dt) {
    // Recoils whose spell has ended are cleared before any branch is chosen, so no branch below
    // starts from a stale recoil.
    EndRecoilWithItsSpell(CrossShieldSpellStart, CrossShieldSpellSystem::CrossShieldSpellActive);
    EndRecoilWithItsSpell(JohnWakeUpStart, JohnWakeUpSystem::JohnWakeUpActive);
    if (MaidAttacking) return Attack(dt);
    if (LoliPlaceCheck) return LoliErrand(dt);
    if (MaidAttackingPlaceCheck) return SearchErrand(dt);
    // Being alerted outranks the hit-backs and the curse, noise and drop errands. Those requests
    // are not cleared by it, so an interrupted errand can resume later.
    if (SensorAlert() || MaidAttackingStart) return Alerted(dt);
    if (CrossShieldSpellStart && CrossShieldSpellSystem::CrossShieldSpellActive) {
        branch_ = Branch::HitBack;
        return HitBackWait(CrossShieldSpellStart, dt);
    }
    if (JohnWakeUpStart && JohnWakeUpSystem::JohnWakeUpActive) {
        branch_ = Branch::HitBack;
        return HitBackWait(JohnWakeUpStart, dt);
    }
    if (MaidCurseActive) return CurseErrand(dt);
    if (PlayerLocalAlert) return NoiseErrand(dt);
    if (PlayerDropActive) return DropErrand(dt);
    Patrol(dt);
}

void MaidSystem::Attack(float dt) {
    const engine::Transform* camera = PlayerCamera();
    // With no camera the distance is 0, which keeps LoseThePlayerIfGone from giving up on a player
    // it cannot measure.
    MaidDistance = camera ? m::distance(transform().position(), camera->position()) : 0.0f;
    MaidSounds::TensionRise(*this, dt);
    // Contact wins over a recoil. KeepRecoiling therefore clears MaidAttackingStart, or the
    // hit-back below would not get its turn while the player is in reach.
    if (MaidAttackingStart) {
        Strike(dt);
    } else if (CrossShieldSpellStart && CrossShieldSpellSystem::CrossShieldSpellActive) {
        branch_ = Branch::AttackHitBack;
        HitBackWait(CrossShieldSpellStart, dt);
    } else if (JohnWakeUpStart && JohnWakeUpSystem::JohnWakeUpActive) {
        branch_ = Branch::AttackHitBack;
        HitBackWait(JohnWakeUpStart, dt);
    } else {
        Pursue(dt);
    }
    // Runs last, after whichever branch acted, because it may reset everything that branch has
    // just set.
    LoseThePlayerIfGone();
}

// The player is in her reach: she claws at the player, turned toward the player's face.
void MaidSystem::Strike(float dt) {
    branch_ = Branch::AttackStrike;
    // The gaits are switched off here and the two attacks in Pursue, so neither pose lingers when
    // she passes from one to the other.
    animation_.Off(Category::Idle);
    animation_.Off(Category::Walk);
    animation_.Off(Category::Chase);
    animation_.Off(Category::Run);
    FacePlayer(dt);
    if (MaidRandom_AttackType == 1) {
        animation_.On(Category::HyperAttack); // her machine's own transition takes it
        MaidSounds::VoiceStep(*this, animation_.Voices(Category::HyperAttack), 2.0f, dt);
    } else {
        animation_.Show(Category::Attack);
        MaidSounds::VoiceStep(*this, animation_.Voices(Category::Attack), 2.0f, dt);
    }
}

// After the player's place on the mesh, at the pace of the drawn gait's animation.
void MaidSystem::Pursue(float dt) {
    branch_ = Branch::AttackPursuit;
    const engine::GameObject* marker = PlayerManager::MyPlayerNavMeshAddress.get();
    // The marker goes straight to the agent and Arrived is not tested here, so reaching the marker
    // does not end the pursuit.
    if (engine::NavMeshAgent* agent = MaidNavMeshAgent.get(); agent && marker)
        agent->setDestination(marker->transform().position());
    animation_.Off(Category::Idle);
    animation_.Off(Category::Attack);
    animation_.Off(Category::HyperAttack);
    switch (MaidRandom_AttackMovementType) {
    case 1:
        animation_.Show(Category::Chase);
        MaidSounds::VoiceStep(*this, animation_.Voices(Category::Chase), 2.0f, dt);
        return;
    case 2:
        animation_.Show(Category::Run);
        MaidSounds::VoiceStep(*this, animation_.Voices(Category::Run), 1.0f, dt);
        return;
    case 3:
    case 4:
    case 5:
        // Gaits 3 to 5 walk unless the difficulty turns them into a run. The new value stays until
        // ClearAndDraw draws again, so the upgrade is decided once per pursuit.
        if (MaidDifficulty::UpgradesGaitToRun(Difficulty(), MaidRandom_AttackMovementType)) {
            MaidRandom_AttackMovementType = 2; // she runs from the next frame on
            return;
        }
        break;
    default: break;
    }
    animation_.Show(Category::Walk);
    MaidSounds::VoiceStep(*this, animation_.Voices(Category::Walk), 2.0f, dt);
}

// Unseen and more than 10 units away: she gives up and goes to where the player was.
void MaidSystem::LoseThePlayerIfGone() {
    // Both conditions are needed: seen at 12 units she keeps on, unseen at exactly 10 she keeps
    // on, unseen at 12 she gives up.
    if (SensorAlert() || MaidDistance <= kLoseDistance) return;
    NavMeshAgentResetValues();
    ResetAll();
    // Set after ResetAll, which clears it. From the next frame Decide runs the search errand.
    MaidAttackingPlaceCheck = true;
    // Without a player object the last stored place is kept, and she searches there.
    if (const engine::GameObject* player = PlayerManager::MyPlayer.get())
        MaidAttackingPlaceCheckLocation = player->transform().position();
    MaidAttacking = false;
}

// The walks others ask of her. On arrival (or, for the girl ghost's call and the search, once she
// sees the player: she stops first) she resets, idles next and clears the request.
struct MaidSystem::Errand {
    Branch branch;
    float longestPause; // s: of her walking voice
    // The errands fill this struct by position, and three bools stand in a row: reordering them
    // would compile and quietly swap their meaning.
    bool footsteps;
    bool endsOnSight;
    bool haze; // her alert's haze shown
};

// Shared body of the five errands. The request comes by reference, so the errand that started the
// walk has its own flag cleared at the end.
void MaidSystem::RunErrand(const Errand& errand, const Vec3& target, Category gait, bool& request, float dt) {
    branch_ = errand.branch;
    // The destination is given again each frame, which follows a moving target and keeps the
    // stopped flag that Arrived reads up to date.
    SetAgentDestination(target, kNear);
    animation_.Off(Category::Idle);
    animation_.Show(gait);
    // The walking voices are used even when the gait is Run, as on the Loli errand.
    MaidSounds::VoiceStep(*this, animation_.Voices(Category::Walk), errand.longestPause, dt);
    if (errand.footsteps) MaidSounds::FootstepStep(*this, dt);
    // The Loli and search errands stand above Alerted in Decide, so they have to look for the
    // player themselves. The other three stand below it and are interrupted by it without a test
    // here.
    const bool seen = errand.endsOnSight && SensorAlert();
    if (seen || Arrived()) {
        if (errand.endsOnSight) NavMeshAgentResetValues();
        // Also clears the sensor's alert, which is why it was read into a local first. If sight
        // ended the errand, the sensor has to report the player again before she is alerted.
        ResetAll();
        // Replaces the action ResetAll has just drawn, so she pauses where she arrived before
        // patrolling on.
        MaidRandomActions = 0;
        request = false;
    }
    // Comes after the reset, which hides the haze: on the errand's last frame the errand's own
    // setting wins, and the idle that follows hides it.
    ShowAttackParticle(errand.haze);
}

void MaidSystem::LoliErrand(float dt) {
    const engine::GameObject* loli = LoliLocation.get();
    // With no object to go to, her own position is the target, so there is no distance to walk.
    RunErrand({Branch::LoliErrand, 10.0f, true, true, true}, loli ? loli->transform().position() : transform().position(),
              Category::Run, LoliPlaceCheck, dt);
}

void MaidSystem::SearchErrand(float dt) {
    RunErrand({Branch::SearchErrand, 10.0f, true, true, true}, MaidAttackingPlaceCheckLocation, Category::Walk,
              MaidAttackingPlaceCheck, dt);
}

void MaidSystem::CurseErrand(float dt) {
    RunErrand({Branch::CurseErrand, 2.0f, false, false, false}, CurrentMaidCursePosition, Category::Walk,
              MaidCurseActive, dt);
}

void MaidSystem::NoiseErrand(float dt) {
    // When ProximityRule raised this request it raised MaidAttacking too, so the walk to the noise
    // waits until the attack is over.
    RunErrand({Branch::NoiseErrand, 10.0f, true, false, true}, PlayerLocalAlertPosition, Category::Walk,
              PlayerLocalAlert, dt);
}

void MaidSystem::DropErrand(float dt) {
    RunErrand({Branch::DropErrand, 10.0f, true, false, false}, CurrentPlayerDropPosition, Category::Walk,
              PlayerDropActive, dt);
}

// She has seen or felt the player: she freezes for a moment, then attacks.
void MaidSystem::Alerted(float dt) {
    MaidSounds::TensionRise(*this, dt);
    if (PortalEyesSpellSystem::PortalEyesSpellActive) PortalEyesSpellSystem::PortalEyesSpellActiveRemote = true;
    // The timer is zeroed in ClearAndDraw, not when an alert fades, so a freeze cut short goes on
    // from where it stopped. With a limit of 1.2 s and 0.02 s frames she stands for about 60
    // frames.
    if (MaidTimer_Attack < MaidTimerEnd_Attack) {
        branch_ = Branch::AlertPause;
        MaidTimer_Attack += dt;
        NavMeshAgentResetValues();
        // Repeated through the whole freeze, so no gait bool stays on while she stands still.
        AnimatorResetValues();
        ShowAttackParticle(true);
        return;
    }
    branch_ = Branch::AlertAttack;
    FacePlayer(dt);
    // Attack takes over on the next frame; this one still counts as the alerted branch.
    MaidAttacking = true;
}

// A spell that runs out mid-recoil ends the recoil too: its bool left on would hold her in the
// hit-back's last pose (it outranks every gait in her machine) while she pursues.
void MaidSystem::EndRecoilWithItsSpell(bool& started, bool spellActive) {
    // Does nothing while the spell lasts; HitBackWait ends the recoil then, once its clip is over.
    if (!started || spellActive) return;
    started = false;
    AnimatorResetValues();
}

void MaidSystem::HitBackWait(bool& started, float dt) {
    FacePlayer(dt);
    if (!animation_.CurrentEnded()) return;
    // If the spell's object still overlaps her, KeepRecoiling raises the flag again on the next
    // physics step, so the recoil lasts as long as the contact.
    started = false;
    AnimatorResetValues();
}

// ---------------------------------------------------------------------------------------------
// Patrol

void MaidSystem::Patrol(float dt) {
    // The tension fades on patrol alone. Errands neither raise nor lower it, so it holds its level
    // through them.
    MaidSounds::TensionFall(*this, dt);
    // Contact with the player sets this pause and onTriggerExit lifts it. Agent and animation are
    // left as they were, since no patrol action runs.
    if (PlayerAlertPause) {
        branch_ = Branch::PatrolPaused;
        return;
    }
    switch (MaidRandomActions) {
    case 0: return Idle(dt);
    case 1: return Turn(Category::TurnRight, Branch::PatrolTurnRight, dt);
    case 2: return Turn(Category::TurnBehind, Branch::PatrolTurnBehind, dt);
    case 3: return Turn(Category::TurnLeft, Branch::PatrolTurnLeft, dt);
    case 4: return PatrolWalk(dt);
    default: return Redraw(); // 5, 6, 7 (and anything a console wrote)
    }
}

void MaidSystem::Idle(float dt) {
    branch_ = Branch::PatrolIdle;
    if (MaidTimer_Idle < MaidTimerEnd_Idle) {
        MaidTimer_Idle += dt;
        NavMeshAgentResetValues();
        animation_.Off(Category::Walk);
        animation_.Show(Category::Idle);
        // MakeMaidCurse limits this to one drop: it is cleared below and armed again when a patrol
        // walk arrives, so several idles in a row do not leave a trail of curses.
        if (MaidCurseRandom <= 2 && MakeMaidCurse) {
            DropMaidCurse(0.7f);
            MakeMaidCurse = false;
        }
        MaidSounds::VoiceStep(*this, animation_.Voices(Category::Idle), 10.0f, dt);
    } else {
        // Time is up: the reset zeroes the idle timer and draws the next action, which may be
        // another idle.
        ResetAll();
    }
    ShowAttackParticle(false);
}

void MaidSystem::Turn(Category turn, Branch branch, float dt) {
    branch_ = branch;
    NavMeshAgentResetValues();
    animation_.Off(Category::Walk);
    animation_.Off(Category::Idle);
    animation_.Show(turn);
    MaidSounds::VoiceStep(*this, animation_.Voices(turn), 10.0f, dt);
    // A turn has no timer; it lasts as long as its clip, and then the next action is drawn.
    if (animation_.CurrentEnded()) ResetAll();
    ShowAttackParticle(false);
}

void MaidSystem::PatrolWalk(float dt) {
    branch_ = Branch::PatrolWalk;
    WalkTo(MaidNavMeshAgentDestination);
    MaidSounds::VoiceStep(*this, animation_.Voices(Category::Walk), 10.0f, dt);
    // Counts walking time on patrol alone; idles, errands and attacks do not advance it.
    AutoMaidCurseMakeTimer += dt;
    // This timed drop is independent of MaidCurseRandom and MakeMaidCurse, so a walk can drop a
    // curse even when those rule out the other kind.
    if (AutoMaidCurseMakeTimer >= AutoMaidCurseMakeTimeRandom) {
        DropMaidCurse(0.5f);
        AutoMaidCurseMakeTimer = 0.0f;
        AutoMaidCurseMakeTimeRandom = static_cast<float>(engine::Random::rangeInt(30, 155));
    }
    MaidSounds::FootstepStep(*this, dt);
    if (Arrived()) {
        ResetAll();
        // ResetAll leaves this flag alone, so arriving is what allows the next idle or redrawn
        // walk to drop a curse.
        MakeMaidCurse = true;
    }
    ShowAttackParticle(false);
}

// Actions 5..7: a walk on the harder difficulties, otherwise drawn again.
void MaidSystem::Redraw() {
    branch_ = Branch::PatrolRedraw;
    // A value outside 0 to 7, such as 12, is not offered to the difficulty rule; it falls through
    // to ResetAll, which draws a valid action.
    const bool known = MaidRandomActions >= 5 && MaidRandomActions <= 7;
    if (known && MaidDifficulty::TurnsActionIntoWalk(Difficulty(), MaidRandomActions)) {
        MaidRandomActions = 4; // the walk begins next frame
        if (MaidCurseRandom <= 2 && MakeMaidCurse) {
            DropMaidCurse(0.5f);
            MakeMaidCurse = false;
        }
        return;
    }
    ResetAll();
}

// ---------------------------------------------------------------------------------------------
// The proximity rule

void MaidSystem::ProximityRule() {
    const engine::Transform* camera = PlayerCamera();
    // With no camera there is no distance to judge, so the attack flag and the horror events stay
    // as they are.
    if (!camera) return;
    PlayerMaidTempDistance = m::distance(camera->position(), transform().position());
    const bool present = PlayerPresent();
    // At 3 units the place is noted and she attacks; at 1.5 she attacks without noting it; at 5
    // neither happens.
    if (present && PlayerMaidTempDistance > kHearing && PlayerMaidTempDistance < kProximity) {
        PlayerLocalAlert = true;
        if (const engine::GameObject* player = PlayerManager::MyPlayer.get())
            PlayerLocalAlertPosition = player->transform().position();
    }
    // The scheduler arms nothing while she is this close (its container alone would not stop it:
    // the scheduler sits outside it).
    if (present && PlayerMaidTempDistance < kProximity) {
        HorrorActionsManager::HorrorActionsActive = false;
        SwitchHorrorActions(false);
        // No spell is tested here, so a recoil close to the player runs as Attack's hit-back and
        // not as the separate branch in Decide.
        MaidAttacking = true;
    } else {
        HorrorActionsManager::HorrorActionsActive = true;
        SwitchHorrorActions(true);
    }
}

// She rests the horror events while she is close to the player, and wakes only what she herself
// put to rest: a spell that rests them too keeps them resting until it ends.
void MaidSystem::SwitchHorrorActions(bool on) {
    engine::GameObject* container = HorrorActions.get();
    // Ownership passes before anything else is decided. If she rested the container and a spell
    // then begins, she lets go of it, and walking away no longer wakes it under the spell.
    if (horrorActionsHeld_ && SpellRestsHorrorActions()) horrorActionsHeld_ = false; // the spell's now
    if (!container) return;
    if (!on) {
        // She claims the container only if it was awake. One already asleep was put to rest by
        // someone else and is not hers to wake.
        if (container->activeSelf() && !SpellRestsHorrorActions()) {
            container->setActive(false);
            horrorActionsHeld_ = true;
        }
        return;
    }
    if (horrorActionsHeld_) {
        container->setActive(true);
        horrorActionsHeld_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// The attack volume

void MaidSystem::onTriggerEnter(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (o.compareTag("Player")) {
        // A refused entry is not lost: if the spell ends while the player is still inside,
        // onTriggerStay sets the same flags.
        if (Repelled()) return;
        PlayerAlertPause = true;
        MaidAttackingStart = true;
        engine::Transform& t = transform();
        // The step is taken once per entry, along her own forward direction.
        t.setPosition(t.position() + t.forward() * kStepInto);
        MouseLook::MaidAttacking = true;
    } else if (o.compareTag("Ghost Poison")) {
        if (GhostPoisonSystem::GhostPoisonActive) GhostPoisonSystem::GhostPoisonFinish = true;
    } else if (o.compareTag("Cross Shield Spell")) {
        // Entry starts the recoil with its cry; onTriggerStay keeps it going without a new cry.
        if (CrossShieldSpellSystem::CrossShieldSpellActive) RecoilFrom(CrossShieldSpellStart);
    } else if (o.compareTag("John Wake Up")) {
        if (JohnWakeUpSystem::JohnWakeUpActive) RecoilFrom(JohnWakeUpStart);
    }
}

void MaidSystem::onTriggerStay(engine::Collider& other) {
    const engine::GameObject& o = other.gameObject();
    if (o.compareTag("Player")) {
        if (Repelled()) return;
        PlayerAlertPause = true;
        MaidAttackingStart = true;
        // Contact is reported per physics step, so the fixed step is the right time slice here,
        // not the frame's.
        const float dt = engine::Time::fixedDeltaTime();
        CameraPull(dt);
        if (PortalEyesSpellSystem::PortalEyesSpellActive) PortalEyesSpellSystem::PortalEyesSpellActiveRemote = true;
        // The rate is per second: 20 with a 0.02 s step takes 0.4 per step, which adds up to 20
        // over a second whatever the frame rate.
        PlayerManager::PlayerHealth -= MaidDifficulty::ContactDamagePerSecond(Difficulty()) * dt;
        // Raised on each step of contact, whatever health is left.
        PlayerManager::MaidKilled = true;
    } else if (o.compareTag("Ghost Poison")) {
        if (GhostPoisonSystem::GhostPoisonActive) GhostPoisonSystem::GhostPoisonFinish = true;
    } else if (o.compareTag("Cross Shield Spell")) {
        if (CrossShieldSpellSystem::CrossShieldSpellActive) KeepRecoiling(CrossShieldSpellStart);
    } else if (o.compareTag("John Wake Up")) {
        if (JohnWakeUpSystem::JohnWakeUpActive) KeepRecoiling(JohnWakeUpStart);
    } else if (o.compareTag("Maid Curse")) {
        // Her own curses never trip her up.
        if (engine::Collider* body = MaidCollider.get(); body && body != &other)
            engine::Physics::ignoreCollision(*body, other);
    }
}

void MaidSystem::onTriggerExit(engine::Collider& other) {
    // While ghost poison is active the flags set by contact are left untouched, even though the
    // player has moved out.
    if (!other.gameObject().compareTag("Player") || GhostPoisonSystem::GhostPoisonActive) return;
    PlayerAlertPause = false;
    MaidAttackingStart = false;
    MouseLook::MaidAttacking = false;
}

// For the first second of contact since her last reset the player's view is dragged onto her eyes.
void MaidSystem::CameraPull(float dt) {
    // Time adds up over separate contacts: after 0.6 s of touch, a second touch before a reset has
    // 0.4 s of pull left.
    PlayerCameraSmoothlyRotateTimer += dt;
    if (PlayerCameraSmoothlyRotateTimer > kCameraPull) {
        MouseLook::MaidAttacking = false;
        return;
    }
    engine::Camera* camera = PlayerManager::MyPlayerCamera.get();
    const MaidCameraSensor* eyes = MaidSensorDetect.get();
    if (!camera || !eyes) return;
    engine::Transform& view = camera->transform();
    const Vec3 toEyes = eyes->transform().position() - view.position();
    // Squared length, so the limit is 0.0001 units; closer than that there is no direction to look
    // in.
    if (glm::dot(toEyes, toEyes) < 1e-8f) return;
    // Turns by a fraction of what remains, so the view eases in: speed 5 and a 0.02 s step close a
    // tenth of the gap per step.
    view.setRotation(m::qslerp(view.rotation(), m::lookRotation(toEyes), static_cast<float>(PlayerLookSpeed) * dt));
}

void MaidSystem::RecoilFrom(bool& started) {
    animation_.AllOff();
    MaidSounds::VoiceNow(*this, animation_.Voices(Category::HitBack));
    started = true;
    animation_.Show(Category::HitBack);
}

void MaidSystem::KeepRecoiling(bool& started) {
    animation_.AllOff();
    // Gives the hit-back precedence over Strike in Attack while the spell's object is touching
    // her.
    MaidAttackingStart = false;
    started = true;
    animation_.On(Category::HitBack);
    // Past 1.0 the clip has played through once; it starts over so that she keeps recoiling
    // instead of holding the last pose.
    if (animation_.CurrentNormalisedTime() > 1.0f) animation_.Restart(Category::HitBack);
}

// ---------------------------------------------------------------------------------------------
// Shorthands

void MaidSystem::WalkTo(const Vec3& target) {
    SetAgentDestination(target, kNear);
    animation_.Off(Category::Idle);
    animation_.Show(Category::Walk);
}

void MaidSystem::FacePlayer(float dt) {
    const engine::Transform* camera = PlayerCamera();
    if (!camera) return;
    engine::Transform& t = transform();
    const Vec3 d = camera->position() - t.position();
    // Height is dropped so that she turns about the vertical axis and does not tilt up towards the
    // camera.
    const Vec3 flat(d.x, 0.0f, d.z);
    if (glm::dot(flat, flat) < 1e-8f) return;
    t.setRotation(m::qslerp(t.rotation(), m::lookRotation(flat), kFaceRate * dt));
}

void MaidSystem::ShowAttackParticle(bool shown) { engine::setActiveIfAlive(MaidAttackParticle, shown); }

bool MaidSystem::SensorAlert() const {
    // Without a sensor she is not alerted by sight; contact and the proximity rule can still start
    // an attack.
    const MaidCameraSensor* eyes = MaidSensorDetect.get();
    return eyes && eyes->PlayerAlert;
}

void MaidSystem::DropMaidCurse(float offset) {
    if (MaidCurseCounter < 0 || static_cast<std::size_t>(MaidCurseCounter) >= MaidCurse.size()) return;
    engine::GameObject* curse = MaidCurse[static_cast<std::size_t>(MaidCurseCounter)].get();
    // The counter does not advance here, so a missing element also holds back the curses after it.
    if (!curse) return;
    // The offset runs along the world axis, whichever way she faces: from (10, 0, 5) with 0.7 the
    // curse lands at (9.3, 0.4, 5).
    const Vec3 at = transform().position() + Vec3(-offset, 0.4f, 0.0f);
    // Detached first, keeping its world pose, so that it no longer moves with her once it is
    // placed.
    curse->transform().setParent(nullptr, true);
    curse->transform().setPosition(at);
    // She carries them asleep (no body that would fall off her): the curse wakes where it lands.
    curse->setActive(true);
    ++MaidCurseCounter;
}

} // namespace game
