#include "game/enemies/EnemyConsoleCommands.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/console/Console.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/KotilAnimatorController.h"
#include "game/enemies/KotilSystem.h"
#include "game/enemies/LoliCameraSensor.h"
#include "game/enemies/LoliSystem.h"
#include "game/enemies/MaidDifficulty.h"
#include "game/enemies/MaidSystem.h"
#include "game/enemies/MergedBodiesSystem.h"
#include "game/enemies/TheQueenOfCursesGhostCameraSensor.h"
#include "game/enemies/TheQueenOfCursesSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

using engine::Json;
using Reply = engine::Console::Reply;

template <class T> T* sceneEnemy() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->findObjectOfType<T>(true) : nullptr;
}

Json vec(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json path(const engine::GameObject* o) { return o ? Json(o->path()) : Json(nullptr); }
Json animation(const engine::Animator* a) {
    if (!a) return nullptr;
    const std::string name = a->currentStateInfo().name;
    return name.empty() ? Json(nullptr) : Json(name);
}

// Where the player's body is inside an ambusher's attack volume (its bounds as the physics world has them).
bool playerInside(const engine::Collider* area) {
    const engine::GameObject* body = PlayerManager::MyPlayer.get();
    if (!area || !body || !area->enabled() || !area->inWorld()) return false;
    return area->bounds().contains(body->transform().position());
}

Json loli(const LoliSystem& l) {
    const bool active = l.gameObject().activeInHierarchy();
    const char* state = !active ? "asleep" : l.LoliAttack ? "attack" : l.LoliRandomState == 1 ? "crawl" : "idle";
    const LoliCameraSensor* eyes = l.LoliSensorDetect.get();
    return {{"state", state},
            {"position", vec(l.transform().position())},
            {"destination", vec(l.LoliNavMeshAgentDestination)},
            {"idleTimer", l.LoliChangeLocationTimer},
            {"idleTime", l.LoliChangeLocationRandomTime},
            {"seesPlayer", eyes && eyes->PlayerAlert},
            {"maidCalled", l.PlayerLocationGivenToMaid},
            {"animation", animation(l.LoliAnimator.get())}};
}

const char* cycleState(bool active, float timer, float wait, bool start, bool end) {
    if (!active) return "asleep";
    if (timer < wait) return "hidden";
    if (start && !end) return "out";
    return "withdrawn";
}

Json kotil(const KotilSystem& k) {
    const bool active = k.gameObject().activeInHierarchy();
    const engine::GameObject* body = k.Kotil.get();
    const KotilAnimatorController* controller = body ? body->getComponent<KotilAnimatorController>() : nullptr;
    return {{"state", cycleState(active, k.KotilAttackTimer, k.KotilAttackTime, k.KotilStart, k.KotilEnd)},
            {"timer", k.KotilAttackTimer},
            {"waitTime", k.KotilAttackTime},
            {"outTime", k.KotilEndTime},
            {"resetTimer", k.KotilResetTimer},
            {"spot", path(k.MyKotilPlace.get())},
            {"nearSpots", k.KotilPlacesNear.size()},
            {"playerInside", playerInside(k.KotilAttackArea.get())},
            {"bodyAnimation", controller && body->activeSelf() ? Json(controller->KotilAnimationRandom) : Json(nullptr)}};
}

Json merged(const MergedBodiesSystem& m) {
    const bool active = m.gameObject().activeInHierarchy();
    return {{"state", cycleState(active, m.MergedBodiesAttackTimer, m.MergedBodiesAttackTime, m.MergedBodiesStart,
                                 m.MergedBodiesEnd)},
            {"timer", m.MergedBodiesAttackTimer},
            {"waitTime", m.MergedBodiesAttackTime},
            {"outTime", m.MergedBodiesEndTime},
            {"resetTimer", m.MergedBodiesResetTimer},
            {"spot", path(m.MyMergedBodiesPlace.get())},
            {"nearSpots", m.MergedBodiesPlacesNear.size()},
            {"playerInside", playerInside(m.MergedBodiesAttackArea.get())}};
}

Json queen(const TheQueenOfCursesSystem& q) {
    const char* state = !q.TheQueenOfCursesActive       ? (q.TheQueenOfCursesActivation ? "dormant again" : "dormant")
                        : q.TheQueenOfCurses_Ghost_PlayerAlarm ? "alarmed"
                        : q.TheQueenOfCurses_Ghost_Move        ? "gliding"
                                                               : "standing";
    const engine::GameObject* ghost = q.TheQueenOfCurses_Ghost.get();
    const TheQueenOfCursesGhostCameraSensor* eyes = q.TheQueenOfCursesGhostSensorDetect.get();
    const auto index = static_cast<std::size_t>(q.TheQueenOfCurses_HorrorActions_Random);
    const engine::GameObject* scare =
        index < q.TheQueenOfCurses_HorrorActions.size() ? q.TheQueenOfCurses_HorrorActions[index].get() : nullptr;
    const engine::UiImage* view = q.TheQueenOfCursesGateView.get();
    return {{"state", state},
            {"hour", q.TheQueenOfCursesActivateTime},
            {"announced", q.TheQueenOfCursesActivation},
            {"position", ghost ? vec(ghost->transform().position()) : Json(nullptr)},
            {"destination", vec(q.TheQueenOfCurses_Ghost_NavMeshAgentDestination)},
            {"idleTimer", q.TheQueenOfCurses_Ghost_IdleTimer},
            {"idleTime", q.TheQueenOfCurses_Ghost_IdleTimerEnd},
            {"speed", q.TheQueenOfCurses_Ghost_MoveSpeed},
            {"seesPlayer", eyes && eyes->PlayerAlert},
            {"alarmed", q.TheQueenOfCurses_Ghost_PlayerAlarm},
            {"scareTimer", q.TheQueenOfCurses_HorrorActions_Timer},
            {"nextScare", q.TheQueenOfCurses_HorrorActions_Timer_End},
            {"showTimer", q.TheQueenOfCurses_HorrorActions_Show_Timer},
            {"showTime", q.TheQueenOfCurses_HorrorActions_Show_Timer_End},
            {"scare", path(scare)},
            {"viewAlpha", view ? view->Color.a : 0.0f}};
}

// Infinity (a path still being planned) has no JSON form.
Json number(float v) { return std::isfinite(v) ? Json(v) : Json(nullptr); }

// The gait and the patrol action she will really take on this difficulty.
const char* GaitName(std::int32_t gait) {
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
    default:
        return MaidDifficulty::TurnsActionIntoWalk(MaidDifficulty::Of(GameManager::PlayMode), action) ? "walk"
                                                                                                      : "a new draw";
    }
}

Json maidState(const MaidSystem& maid) {
    const bool active = maid.gameObject().activeInHierarchy();
    Json j = Json::object();
    j["path"] = maid.gameObject().path();
    j["active"] = active;
    j["state"] = active ? MaidSystem::BranchName(maid.LastBranch()) : "inactive";
    j["position"] = vec(maid.transform().position());
    const engine::NavMeshAgent* agent = maid.MaidNavMeshAgent.get();
    j["destination"] = agent && (agent->hasPath() || agent->pathPending()) ? vec(agent->destination()) : Json(nullptr);
    j["remainingDistance"] = agent ? number(agent->remainingDistance()) : Json(nullptr);
    j["stopped"] = agent ? Json(agent->isStopped()) : Json(nullptr);
    const MaidCameraSensor* eyes = maid.MaidSensorDetect.get();
    j["seesPlayer"] = eyes ? Json(eyes->PlayerAlert) : Json(nullptr);
    j["inView"] = eyes ? Json(eyes->InView) : Json(nullptr);
    j["alert"] = (eyes && eyes->PlayerAlert) || maid.MaidAttackingStart;
    j["attacking"] = MaidSystem::MaidAttacking;
    j["inReach"] = maid.MaidAttackingStart;
    j["playerDistance"] = maid.PlayerMaidTempDistance;
    j["action"] = ActionName(maid.MaidRandomActions);
    j["gait"] = GaitName(maid.MaidRandom_AttackMovementType);
    j["attackType"] = maid.MaidRandom_AttackType == 1 ? "hyper attack" : "attack";
    j["errands"] = {{"loli", maid.LoliPlaceCheck},          {"search", maid.MaidAttackingPlaceCheck},
                    {"curse", maid.MaidCurseActive},        {"noise", maid.PlayerLocalAlert},
                    {"drop", maid.PlayerDropActive}};
    j["hitBack"] = maid.CrossShieldSpellStart || maid.JohnWakeUpStart;
    j["patrolPaused"] = maid.PlayerAlertPause;
    j["cursesDropped"] = maid.MaidCurseCounter;
    j["horrorActionsHeldOff"] = maid.HoldsHorrorActionsOff();
    const engine::Animator* animator = maid.MaidAnimator.get();
    j["animation"] = animator ? Json(animator->currentStateInfo().name) : Json(nullptr);
    return j;
}

template <class T> Reply report(const char* what, Json (*describe)(const T&)) {
    const T* enemy = sceneEnemy<T>();
    if (!enemy) return Reply::failure(std::string("no ") + what + " in this scene");
    return Reply::success(describe(*enemy));
}

} // namespace

void registerEnemyCommands(engine::Console& console) {
    console.add("enemy", "enemy maid|loli|kotil|merged|queen",
                "the maid (the branch of her decision she ran this frame, destination, remaining distance, "
                "whether she sees the player, alert, attacking, her errands), the girl ghost, Kotil, the merged "
                "bodies or the Queen of Curses: state, timers, spot or destination, whether it has the player",
                [](const std::vector<std::string>& args) {
                    if (args.size() != 1) return Reply::failure("usage: enemy maid|loli|kotil|merged|queen");
                    const std::string& which = args[0];
                    if (which == "maid") return report<MaidSystem>("maid", maidState);
                    if (which == "loli") return report<LoliSystem>("girl ghost", loli);
                    if (which == "kotil") return report<KotilSystem>("Kotil", kotil);
                    if (which == "merged") return report<MergedBodiesSystem>("merged bodies", merged);
                    if (which == "queen") return report<TheQueenOfCursesSystem>("Queen of Curses", queen);
                    return Reply::failure("unknown enemy '" + which + "': maid, loli, kotil, merged or queen");
                });
}

} // namespace game
