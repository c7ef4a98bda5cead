#include "game/enemies/MaidSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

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
    struct Category {
        const char* name;
        Names M::* names;
        std::int32_t M::* index;
        Sounds M::* sounds;
    };
    static constexpr Category kCategories[] = {
        {"Idle", &M::MaidAnimation_Idle, &M::MaidRandomAnimation_Idle, &M::MaidAnimationSound_Idle},
        {"Walk", &M::MaidAnimation_Walk, &M::MaidRandomAnimation_Walk, &M::MaidAnimationSound_Walk},
        {"Chase", &M::MaidAnimation_Chase, &M::MaidRandomAnimation_Chase, &M::MaidAnimationSound_Chase},
        {"Run", &M::MaidAnimation_Run, &M::MaidRandomAnimation_Run, &M::MaidAnimationSound_Run},
        {"Attack", &M::MaidAnimation_Attack, &M::MaidRandomAnimation_Attack, &M::MaidAnimationSound_Attack},
        {"HyperAttack", &M::MaidAnimation_HyperAttack, &M::MaidRandomAnimation_HyperAttack,
         &M::MaidAnimationSound_HyperAttack},
        {"HitBack", &M::MaidAnimation_HitBack, &M::MaidRandomAnimation_HitBack, &M::MaidAnimationSound_HitBack},
        {"TurnRight", &M::MaidAnimation_TurnRight, &M::MaidRandomAnimation_TurnRight,
         &M::MaidAnimationSound_TurnRight},
        {"TurnBehind", &M::MaidAnimation_TurnBehind, &M::MaidRandomAnimation_TurnBehind,
         &M::MaidAnimationSound_TurnBehind},
        {"TurnLeft", &M::MaidAnimation_TurnLeft, &M::MaidRandomAnimation_TurnLeft, &M::MaidAnimationSound_TurnLeft},
        {"Death", &M::MaidAnimation_Death, &M::MaidRandomAnimation_Death, &M::MaidAnimationSound_Death},
    };
    for (const Category& c : kCategories) {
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
        .op("DropMaidCurse", &M::DropMaidCurse);
}

void MaidSystem::DropMaidCurse(float offset) {
    if (MaidCurseCounter < 0 || static_cast<std::size_t>(MaidCurseCounter) >= MaidCurse.size()) return;
    engine::GameObject* curse = MaidCurse[static_cast<std::size_t>(MaidCurseCounter)].get();
    if (!curse) return;
    const engine::Vec3 at = transform().position() + engine::Vec3(-offset, 0.4f, 0.0f);
    curse->transform().setParent(nullptr, true);
    curse->transform().setPosition(at);
    // She carries them asleep (no body that would fall off her): the curse wakes where it lands.
    curse->setActive(true);
    ++MaidCurseCounter;
}

} // namespace game
