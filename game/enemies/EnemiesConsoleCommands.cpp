/*
 * Adds a console command that answers with a JSON snapshot of the maid in the active scene. The
 * handler checks its argument, looks the maid up and has Describe read her fields, agent, sensor
 * and animator without changing them. A part she lacks is reported as null, so the reply has the
 * same keys each time. Gait and action numbers are translated with the current play mode, because
 * the difficulty decides what the higher ones mean.
 */
#include "game/enemies/EnemiesConsoleCommands.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/MaidDifficulty.h"
#include "game/enemies/MaidSystem.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

using engine::Json;
using Reply = engine::Console::Reply;

Json vec(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }
// Infinity (a path still being planned) has no JSON form.
Json number(float v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

// The gait and the patrol action she will really take on this difficulty.
const char* GaitName(std::int32_t gait) {
    // Numbers 0 to 2 have fixed meanings. Any other is a run if the difficulty upgrades it and a
    // walk if not.
    switch (gait) {
    case 0: return "walk";
    case 1: return "chase";
    case 2: return "run";
    default: return MaidDifficulty::UpgradesGaitToRun(MaidDifficulty::Of(GameManager::PlayMode), gait) ? "run" : "walk";
    }
}

const char* ActionName(std::int32_t action) {
    switch (action) {
    case 0: return "idle";
    case 1: return "turn right";
    case 2: return "turn behind";
    case 3: return "turn left";
    case 4: return "walk";
    // Unlike a gait, an action outside 0 to 4 does not fall back to walking: unless the difficulty
    // turns it into a walk, it is reported as a new draw.
    default:
        return MaidDifficulty::TurnsActionIntoWalk(MaidDifficulty::Of(GameManager::PlayMode), action) ? "walk"
                                                                                                      : "a new draw";
    }
}

MaidSystem* FindMaid() {
    engine::Scene* s = engine::SceneManager::activeScene();
    if (!s) return nullptr;
    // Returns on the first pass, so an empty result falls through to null and, of several maids,
    // the first one found is reported.
    for (MaidSystem* maid : s->findObjectsOfType<MaidSystem>(true)) return maid;
    return nullptr;
}

Json Describe(MaidSystem& maid) {
    const bool active = maid.gameObject().activeInHierarchy();
    Json j = Json::object();
    j["path"] = maid.gameObject().path();
    j["active"] = active;
    // The last branch is named only while she is active, so that an old one is not taken for her
    // present state.
    j["state"] = active ? MaidSystem::BranchName(maid.LastBranch()) : "inactive";
    j["position"] = vec(maid.transform().position());
    const engine::NavMeshAgent* agent = maid.MaidNavMeshAgent.get();
    // A destination is given only while a path exists or is being planned, so null also means that
    // she is not heading anywhere.
    j["destination"] = agent && (agent->hasPath() || agent->pathPending()) ? vec(agent->destination()) : Json(nullptr);
    // Null here means either no agent or a distance that is not finite. The "stopped" entry tells
    // them apart, as it is null only without an agent.
    j["remainingDistance"] = agent ? number(agent->remainingDistance()) : Json(nullptr);
    j["stopped"] = agent ? Json(agent->isStopped()) : Json(nullptr);
    const MaidCameraSensor* eyes = maid.MaidSensorDetect.get();
    // Null stands for a missing sensor, which a plain false would confuse with a player she does
    // not see.
    j["seesPlayer"] = eyes ? Json(eyes->PlayerAlert) : Json(nullptr);
    j["inView"] = eyes ? Json(eyes->InView) : Json(nullptr);
    // True if either the sensor or her attack start reports the player. Here a missing sensor
    // counts as no alert, so this entry is never null.
    j["alert"] = (eyes && eyes->PlayerAlert) || maid.MaidAttackingStart;
    // A static flag shared by all maids, whereas "inReach" below belongs to this one, so the two
    // can differ.
    j["attacking"] = MaidSystem::MaidAttacking;
    j["inReach"] = maid.MaidAttackingStart;
    // Taken from her own field and not measured here.
    j["playerDistance"] = maid.PlayerMaidTempDistance;
    j["action"] = ActionName(maid.MaidRandomActions);
    j["gait"] = GaitName(maid.MaidRandom_AttackMovementType);
    j["attackType"] = maid.MaidRandom_AttackType == 1 ? "hyper attack" : "attack";
    // Separate flags, so several errands can be true at once.
    j["errands"] = {{"loli", maid.LoliPlaceCheck},          {"search", maid.MaidAttackingPlaceCheck},
                    {"curse", maid.MaidCurseActive},        {"noise", maid.PlayerLocalAlert},
                    {"drop", maid.PlayerDropActive}};
    // Joins two causes, so the reply does not tell which of them applies.
    j["hitBack"] = maid.CrossShieldSpellStart || maid.JohnWakeUpStart;
    j["patrolPaused"] = maid.PlayerAlertPause;
    j["cursesDropped"] = maid.MaidCurseCounter;
    j["horrorActionsHeldOff"] = maid.HoldsHorrorActionsOff();
    const engine::Animator* animator = maid.MaidAnimator.get();
    j["animation"] = animator ? Json(animator->currentStateInfo().name) : Json(nullptr);
    return j;
}

} // namespace

void registerEnemiesCommands(engine::Console& console) {
    console.add("enemy", "enemy maid",
                "the maid's state (the branch she ran this frame), destination, remaining distance, whether she "
                "sees the player, alert, attacking and her errands",
                [](const auto& args) {
                    // The count is tested first, so args[0] is read only when it exists.
                    if (args.size() != 1 || engine::Console::parseText(args[0]) != "maid")
                        return Reply::failure("usage: enemy maid");
                    // Looked up on each call and not kept from registration, so the command
                    // follows scene changes and holds no pointer to a destroyed maid.
                    MaidSystem* maid = FindMaid();
                    if (!maid) return Reply::failure("no maid in this scene");
                    return Reply::success(Describe(*maid));
                });
}

} // namespace game
