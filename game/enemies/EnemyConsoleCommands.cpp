/*
 * Answers the `enemy` console command with a JSON snapshot of one enemy in the active scene. The
 * handler matches the argument to an enemy type and a describer function, report() finds the
 * component, and the describer reads its public fields. Describers take the enemy as const, so
 * asking for a state does not advance timers or change flags. Object handles are tested before
 * use, so a missing part shows as null, false or zero instead of stopping the answer.
 */
#include "game/enemies/EnemyConsoleCommands.h"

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
#include "game/enemies/MergedBodiesSystem.h"
#include "game/enemies/TheQueenOfCursesGhostCameraSensor.h"
#include "game/enemies/TheQueenOfCursesSystem.h"
#include "game/player/PlayerManager.h"

namespace game {
namespace {

using engine::Json;
using Reply = engine::Console::Reply;

// The describers answer "asleep" for an inactive enemy, so the search has to take in inactive
// objects too. Without an active scene the result is null, which report() turns into a failure.
template <class T> T* sceneEnemy() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->findObjectOfType<T>(true) : nullptr;
}

Json vec(const engine::Vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json path(const engine::GameObject* o) { return o ? Json(o->path()) : Json(nullptr); }
// Null stands both for a missing animator and for a current state without a name.
Json animation(const engine::Animator* a) {
    if (!a) return nullptr;
    const std::string name = a->currentStateInfo().name;
    return name.empty() ? Json(nullptr) : Json(name);
}

// Where the player's body is inside an ambusher's attack volume (its bounds as the physics world has them).
bool playerInside(const engine::Collider* area) {
    const engine::GameObject* body = PlayerManager::MyPlayer.get();
    // Kotil's volume is disabled while he is hidden or withdrawn, so the answer is then false
    // wherever the player stands.
    if (!area || !body || !area->enabled() || !area->inWorld()) return false;
    // Tests a single point, the position of the body, and not its collider. A player who only
    // overlaps the edge of the volume can therefore read as outside.
    return area->bounds().contains(body->transform().position());
}

Json loli(const LoliSystem& l) {
    const bool active = l.gameObject().activeInHierarchy();
    // The order sets the priority: an inactive ghost is "asleep" whatever her flags say, and an
    // attack hides the crawl.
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

// Names the phase of an ambush cycle for both Kotil and the merged bodies. With a wait of 10, a
// timer of 4 gives "hidden"; a timer of 12 gives "out" while only the start flag is set, and
// "withdrawn" once the end flag is set too. The timer is tested before the flags, so they count
// only after the wait.
const char* cycleState(bool active, float timer, float wait, bool start, bool end) {
    if (!active) return "asleep";
    if (timer < wait) return "hidden";
    if (start && !end) return "out";
    return "withdrawn";
}

Json kotil(const KotilSystem& k) {
    const bool active = k.gameObject().activeInHierarchy();
    const engine::GameObject* body = k.Kotil.get();
    // The controller is looked up on the body object itself, and a missing body leaves it null.
    const KotilAnimatorController* controller = body ? body->getComponent<KotilAnimatorController>() : nullptr;
    // The body animation is given only while the body is switched on, since its controller keeps
    // the last chosen name after the body is hidden.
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

// Uses the same keys as kotil() for the shared parts of the cycle, but has no body animation to
// report.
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
    // While she is not active, the activation flag tells a Queen who was already announced
    // ("dormant again") from one who was not. Once she is active, the alarm outranks gliding, and
    // "standing" is what remains.
    const char* state = !q.TheQueenOfCursesActive       ? (q.TheQueenOfCursesActivation ? "dormant again" : "dormant")
                        : q.TheQueenOfCurses_Ghost_PlayerAlarm ? "alarmed"
                        : q.TheQueenOfCurses_Ghost_Move        ? "gliding"
                                                               : "standing";
    const engine::GameObject* ghost = q.TheQueenOfCurses_Ghost.get();
    const TheQueenOfCursesGhostCameraSensor* eyes = q.TheQueenOfCursesGhostSensorDetect.get();
    // The unsigned cast lets one comparison cover both ends, as a negative index would become a
    // huge value and fail it as well. With three actions, 0 to 2 name a scare, while 3 or an empty
    // list gives null.
    const auto index = static_cast<std::size_t>(q.TheQueenOfCurses_HorrorActions_Random);
    const engine::GameObject* scare =
        index < q.TheQueenOfCurses_HorrorActions.size() ? q.TheQueenOfCurses_HorrorActions[index].get() : nullptr;
    const engine::UiImage* view = q.TheQueenOfCursesGateView.get();
    // The view alpha reads 0 both for a fully transparent image and for a missing one.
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

// The caller names T, which selects the component to search for and must match the parameter of
// the describer. `what` appears only in the failure text.
template <class T> Reply report(const char* what, Json (*describe)(const T&)) {
    const T* enemy = sceneEnemy<T>();
    if (!enemy) return Reply::failure(std::string("no ") + what + " in this scene");
    return Reply::success(describe(*enemy));
}

} // namespace

// The handler captures nothing, so it depends on no object that must outlive this call.
void registerEnemyCommands(engine::Console& console) {
    console.add("enemy", "enemy loli|kotil|merged|queen",
                "the girl ghost, Kotil, the merged bodies or the Queen of Curses: state, timers, spot or "
                "destination, whether it has the player",
                [](const std::vector<std::string>& args) {
                    // This check comes before args[0] is read, so a bare `enemy` gets the usage
                    // text. Names are then matched exactly, so "Loli" with a capital counts as
                    // unknown.
                    if (args.size() != 1) return Reply::failure("usage: enemy loli|kotil|merged|queen");
                    const std::string& which = args[0];
                    if (which == "loli") return report<LoliSystem>("girl ghost", loli);
                    if (which == "kotil") return report<KotilSystem>("Kotil", kotil);
                    if (which == "merged") return report<MergedBodiesSystem>("merged bodies", merged);
                    if (which == "queen") return report<TheQueenOfCursesSystem>("Queen of Curses", queen);
                    return Reply::failure("unknown enemy '" + which + "': loli, kotil, merged or queen");
                });
}

} // namespace game
