/*
 * Gives the console a view of the horror events and a way to arm one by hand. The command handler
 * finds the active scene and its manager, then either builds a report or arms an event by name.
 * Both go through entries(), which works out the state of each area anew from the manager's list,
 * the active flags and the event's behaviour, so nothing is cached between calls. Arming tries the
 * manager's ArmNow first, which keeps its list and drawn index in step.
 */
#include "game/horror/HorrorConsoleCommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/curses/ClockSystem.h"
#include "game/horror/CeremonyHorrorAction.h"
#include "game/horror/HorrorActionArea.h"
#include "game/horror/HorrorActionsManager.h"
#include "game/horror/TelephoneHorrorAction.h"
#include "game/horror/TimedHorrorAction.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

using Reply = engine::Console::Reply;
using engine::Json;

// The behaviour that runs an event on its object (its class name ends in "HorrorAction").
engine::Component* eventBehaviour(const engine::GameObject& object) {
    // An event that ends by removing its behaviour gives null here, which the caller reads as
    // done. HorrorActionArea does not match, since its name ends in Area. The returned pointer is
    // not owned.
    for (const auto& c : object.components()) {
        const std::string& name = c->type().name;
        if (name.ends_with("HorrorAction") && !c->gameObject().destroyQueued() && !object.destroyQueued()) return c.get();
    }
    return nullptr;
}

// The two events that keep their behaviour to the end have reached their last state: the
// telephone answered, the ceremony's view freed for good (its body spins on).
bool finished(const engine::Component* behaviour) {
    // A null behaviour fails both casts and gives false, so the caller tests for null separately.
    if (const auto* phone = dynamic_cast<const TelephoneHorrorAction*>(behaviour)) return phone->StartSpeech;
    if (const auto* ceremony = dynamic_cast<const CeremonyHorrorAction*>(behaviour))
        return ceremony->Timer >= CeremonyHorrorAction::kRelease;
    return false;
}

// One area and the event it holds back, as the report names them (the event's name, or the
// area's when its event is gone).
struct Entry {
    HorrorActionArea* area;
    std::string name;
    std::string state;
    Json detail;
};

bool listed(const HorrorActionsManager* manager, const engine::GameObject* member) {
    if (!manager) return false;
    return std::any_of(manager->HorrorActions.begin(), manager->HorrorActions.end(),
                       [&](const auto& h) { return h.get() == member; });
}

std::vector<Entry> entries(const engine::Scene& scene, const HorrorActionsManager* manager) {
    std::vector<Entry> out;
    for (HorrorActionArea* area : scene.findObjectsOfType<HorrorActionArea>(true)) {
        Entry e{area, area->gameObject().name(), "", Json::object()};
        engine::GameObject* event = area->HorrorAction.get();
        if (event) e.name = event->name();
        engine::Component* behaviour = event ? eventBehaviour(*event) : nullptr;
        // The order of the tests matters. A listed member is pending whatever its event looks
        // like, and a missing event has no behaviour and so counts as done, which lets the later
        // branches use event without a null test. Armed means the area is active but its event is
        // not yet; awake means the event object is active too.
        if (listed(manager, &area->gameObject()) || !area->gameObject().activeSelf())
            e.state = "pending";
        else if (!behaviour || finished(behaviour))
            e.state = "done";
        else if (!event->activeSelf())
            e.state = "armed";
        else
            e.state = "awake";
        e.detail["area"] = area->gameObject().path();
        e.detail["areaTimer"] = area->Timer;
        if (event) e.detail["event"] = event->path();
        if (auto* timed = dynamic_cast<TimedHorrorAction*>(behaviour)) e.detail["timer"] = timed->Timer;
        // The ceremony's Timer is read through its own type and goes under the same key; a
        // telephone gets no timer entry.
        if (auto* ceremony = dynamic_cast<CeremonyHorrorAction*>(behaviour)) e.detail["timer"] = ceremony->Timer;
        out.push_back(std::move(e));
    }
    return out;
}

// The clock time of the next arm window and the real seconds to it at the clock's rate.
Json nextDraw(const HorrorActionsManager& manager) {
    Json next = Json::object();
    const ClockSystem* clock = manager.MyClockSystem.get();
    next["ready"] = manager.HorrorAction_Activate;
    // A negative index is read as 0, and one past the end gives a null member.
    const auto index = static_cast<std::size_t>(std::max(0, manager.HorrorAction_ActivateRandom));
    const engine::GameObject* member = index < manager.HorrorActions.size() ? manager.HorrorActions[index].get() : nullptr;
    next["member"] = member ? Json(member->name()) : Json();
    if (!clock || manager.HorrorActions.empty()) {
        next["at"] = nullptr;
        next["inSeconds"] = nullptr;
        return next;
    }
    const float m = clock->MyMinutes;
    int hour = static_cast<int>(std::lround(clock->MyHours));
    float target = HorrorActionsManager::kArmA;
    float ahead = 0.0f; // game minutes
    // The target goes by the clock alone; ready tells separately whether an arm is still open. At
    // minute 5 the target is 20 with 15 to go, at 25 it is 40 with 15 to go, and at 21 or 41 it is
    // the current minute with nothing to go.
    if (m <= HorrorActionsManager::kArmAEnd && m >= HorrorActionsManager::kArmA) {
        target = m;
    } else if (m < HorrorActionsManager::kArmA) {
        ahead = HorrorActionsManager::kArmA - m;
    } else if (m <= HorrorActionsManager::kArmCEnd) {
        target = HorrorActionsManager::kArmC;
        ahead = std::max(0.0f, HorrorActionsManager::kArmC - m);
        if (m >= HorrorActionsManager::kArmC) target = m;
    } else {
        // An in-game hour has 59 minutes; the hour after 12 is 1.
        ahead = 59.0f - m + HorrorActionsManager::kArmA;
        // From minute 50, ahead is 59 - 50 + 20 = 29, and the window falls in the next hour.
        hour = hour == 12 ? 1 : hour + 1;
    }
    next["at"] = engine::format("{0}:{1:00}", hour, static_cast<int>(std::floor(target)));
    const float rate = ClockSystem::Rate(GameManager::PlayMode);
    // The rate counts game minutes per second, so 15 minutes at a rate of 0.5 would be 30 seconds.
    // A stopped clock or a rate of zero gives null.
    next["inSeconds"] = clock->ClockActive && rate > 0.0f ? Json(ahead / rate) : Json();
    return next;
}

Json report(const engine::Scene& scene) {
    const HorrorActionsManager* manager = scene.findObjectOfType<HorrorActionsManager>(true);
    Json out = Json::object();
    out["active"] = HorrorActionsManager::HorrorActionsActive;
    Json pending = Json::array(), armed = Json::array(), done = Json::array(), events = Json::array();
    for (Entry& e : entries(scene, manager)) {
        // Awake events go into the armed list as well; the state field under events tells the two
        // apart.
        if (e.state == "pending") pending.push_back(e.name);
        else if (e.state == "done") done.push_back(e.name);
        else armed.push_back(e.name);
        e.detail["name"] = e.name;
        e.detail["state"] = e.state;
        events.push_back(std::move(e.detail));
    }
    out["armed"] = std::move(armed);
    out["pending"] = std::move(pending);
    out["done"] = std::move(done);
    out["next"] = manager ? nextDraw(*manager) : Json();
    out["events"] = std::move(events);
    return out;
}

Reply arm(const engine::Scene& scene, const std::string& name) {
    HorrorActionsManager* manager = scene.findObjectOfType<HorrorActionsManager>(true);
    for (const Entry& e : entries(scene, manager)) {
        // Either the event's or the area's name matches, and the first match settles the answer,
        // even as a failure.
        if (e.name != name && e.area->gameObject().name() != name) continue;
        if (e.state != "pending") return Reply::failure("'" + name + "' is already " + e.state);
        engine::GameObject* member = &e.area->gameObject();
        // An inactive area that the manager does not list is pending too, so it is activated
        // directly.
        if (!manager || !manager->ArmNow(member)) member->setActive(true);
        engine::Log::warning("horror arm " + name + ": armed by hand (developer command)");
        // The report is built afresh, since the entries were taken before the arm.
        return Reply::success(report(scene));
    }
    return Reply::failure("no horror event named '" + name + "' (see `horror`)");
}

} // namespace

void registerHorrorCommands(engine::Console& console) {
    console.add("horror", "horror [arm NAME]",
                "the horror events: pending (not yet drawn), armed (waiting for the player or running), done, "
                "and the next arm window; `horror arm NAME` (DEVELOPER ONLY) arms one event at once",
                [](const std::vector<std::string>& args) {
                    const engine::Scene* scene = engine::SceneManager::activeScene();
                    if (!scene || !scene->findObjectOfType<HorrorActionsManager>(true))
                        return Reply::failure("no horror events in this scene");
                    if (args.empty()) return Reply::success(report(*scene));
                    if (args.size() == 2 && args[0] == "arm") return arm(*scene, engine::Console::parseText(args[1]));
                    return Reply::failure("usage: horror [arm NAME]");
                });
}

} // namespace game
