// Every collectable that a night places inside furniture (a drawer, a cupboard behind a hinged
// door) can be taken the way a player takes it: stand in front of the furniture, aim at what is
// in the way and tap to open it, aim at the item, see it selected, tap, and it is gone. Played
// over many seeds of the real "Game" scene.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "game/core/GameDataManager.h"
#include "game/interactables/Door_Interaction.h"
#include "game/player/ActionConsoleCommands.h"
#include "game/player/PlayerActionSystem.h"
#include "game/player/PlayerConsoleCommands.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "game/support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::Handle;
using engine::Vec3;
using game::Door_Interaction;
using game::PlayerActionSystem;

// Where a collectable lies: the furniture door that closes it in, and which way a player faces it.
struct Container {
    Door_Interaction* door = nullptr;
    Vec3 outward{0.0f}; // horizontal, from the item towards the room
};

Vec3 flat(Vec3 v) {
    v.y = 0.0f;
    const float n = glm::length(v);
    return n > 1e-5f ? v / n : Vec3(0.0f);
}

Door_Interaction* doorOf(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* d = o->getComponent<Door_Interaction>()) return d;
    return nullptr;
}

bool underRoomDoors(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p->name() == "Doors") return true;
    return false;
}

class CollectablesInFurnitureTest : public GameFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        game::registerPlayerCommands(console_);
        game::registerActionCommands(console_);
        game::GameDataManager::SetString("Play Mode", "Easy");
        // No first-run tutorial pausing the night.
        for (const char* key : {"Game First Run", "Setting First Run"}) game::GameDataManager::SetString(key, "Done");
        engine::Random::seed(static_cast<std::uint32_t>(GetParam()));
        load("Game");
        step();
        // The enemies stay behind their door: this is about the furniture, not about hiding.
        manager().StarterTimerRandom = 1e9f;
        game::PlayerManager::PlayerHealth = 100.0f;
        step(5); // spawn targets join their drawers
    }

    game::GameManager& manager() { return *engine::SceneManager::activeScene()->findObjectOfType<game::GameManager>(); }

    std::vector<GameObject*> collectables() {
        game::GameManager& m = manager();
        std::vector<GameObject*> out;
        for (auto* r : {&m.PortalEyesSpell, &m.GhostPoison, &m.CrossShieldSpell, &m.WatchSpell, &m.HealthPoison,
                        &m.Matches, &m.Box, &m.Jar, &m.Mirror, &m.Needle})
            if (GameObject* o = r->get()) out.push_back(o);
        for (auto* list : {&m.BlackCandle, &m.BigWhiteCandle, &m.MiniWhiteCandle, &m.VoodooDoll,
                           &m.GateOfCursesPaintings, &m.HealObjects})
            for (auto& r : *list)
                if (GameObject* o = r.get()) out.push_back(o);
        return out;
    }

    // A drawer the item rides in, or a furniture door whose closed leaf stands just in front of it.
    std::optional<Container> containerOf(GameObject& item) {
        for (GameObject* p = item.parent(); p; p = p->parent())
            if (auto* d = p->getComponent<Door_Interaction>();
                d && d->doorMovementType == Door_Interaction::doorType::SlidingDoor) {
                const engine::Transform* frame = d->transform().parent();
                const Vec3 slide = d->endingPosition - d->startingPosition;
                return Container{d, flat(frame ? frame->transformDirection(slide) : slide)};
            }
        const Vec3 at = item.transform().position();
        for (auto* d : engine::SceneManager::activeScene()->findObjectsOfType<Door_Interaction>(true)) {
            if (d->doorMovementType != Door_Interaction::doorType::RotatingDoor || underRoomDoors(d->gameObject()))
                continue;
            for (engine::Collider* leaf : d->gameObject().getComponentsInChildren<engine::Collider>(true)) {
                if (leaf->isTrigger() || !leaf->inWorld()) continue;
                const engine::Bounds b = leaf->bounds();
                const Vec3 reach(0.45f);
                if (glm::all(glm::greaterThanEqual(at, b.min - reach)) && glm::all(glm::lessThanEqual(at, b.max + reach)) &&
                    at.y > b.min.y && at.y < b.max.y)
                    return Container{d, flat(b.center() - at)};
            }
        }
        return std::nullopt;
    }

    engine::Json run(const std::string& line) {
        auto reply = console_.run(line);
        return reply && reply->ok ? reply->value : engine::Json();
    }

    // The floor of the item's storey under a point in front of it.
    std::optional<Vec3> standingPoint(const Vec3& item, const Vec3& outward, float distance) {
        const Vec3 xz = item + outward * distance;
        std::optional<float> floor;
        for (const auto& hit : engine::Physics::raycastAll(Vec3(xz.x, item.y + 0.5f, xz.z), Vec3(0, -1, 0), 3.2f))
            if (hit.normal.y > 0.9f && hit.point.y < item.y - 0.02f && hit.point.y > item.y - 2.6f)
                floor = hit.point.y; // the lowest: the floor, not a counter's top
        if (!floor) return std::nullopt;
        return Vec3(xz.x, *floor, xz.z);
    }

    void face(const Vec3& feet, const Vec3& item) {
        const Vec3 d = item - feet;
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        std::ostringstream line;
        line << "teleport " << feet.x << " " << feet.y + 1.15f << " " << feet.z << " " << yaw << " 30";
        run(line.str());
    }

    bool selected(GameObject& item) {
        return PlayerActionSystem::MyBookOfCursesTool.get() == &item || PlayerActionSystem::MyHeal.get() == &item;
    }

    // The middle of the face a player looks at to open the container: the drawer's front, or
    // the door's leaf.
    static Vec3 frontOf(const Container& c) {
        for (engine::Collider* col : c.door->gameObject().getComponentsInChildren<engine::Collider>(true)) {
            if (col->isTrigger() || !col->gameObject().compareTag("Door")) continue;
            const engine::Bounds b = col->bounds();
            const Vec3 half = b.size() * 0.5f;
            const float reach = std::abs(c.outward.x) * half.x + std::abs(c.outward.z) * half.z;
            return b.center() + c.outward * std::max(0.0f, reach - 0.01f);
        }
        return c.door->transform().position();
    }

    // Turns the view to a point, after a glance up: a selection lasts until the aim meets
    // nothing to act on, so a player looking from one thing to the next does the same.
    void aimAt(const Vec3& point) {
        run("look 0 -85");
        step();
        const Vec3 eye = game::PlayerManager::MyPlayerCamera->transform().position();
        const Vec3 d = point - eye;
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        const float pitch = glm::degrees(-std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
        std::ostringstream line;
        line << "look " << yaw << " " << pitch;
        run(line.str());
        step(); // the physics step casts the aim ray
    }
    void aimAt(GameObject& o) {
        run("look 0 -85");
        step();
        run("aim \"" + o.path() + "\"");
        step();
    }

    std::string aimMet() {
        auto* aim = engine::SceneManager::activeScene()->findObjectOfType<PlayerActionSystem>();
        GameObject* met = aim ? aim->selection.get() : nullptr;
        return met ? met->path() : std::string("nothing");
    }

    // From one standing point and posture: open the container through the action button, then
    // aim at the item and take it. Answers what stopped it, or "" when the item was taken.
    std::string tryToTake(GameObject& item, const Container& container, const Vec3& feet, bool crouch) {
        face(feet, item.transform().position());
        game::PlayerManager& player = *engine::SceneManager::activeScene()->findObjectOfType<game::PlayerManager>();
        if (crouch) player.PlayerCrouch();
        else player.PlayerStand();
        step(15);
        // Where furniture leaves no room the body is pushed aside: no place to stand.
        const Vec3 at = game::PlayerManager::MyPlayerMain->transform().position();
        if (glm::length(Vec3(at.x - feet.x, 0.0f, at.z - feet.z)) > 0.2f) return "no room to stand there";
        const Handle<GameObject> handle(&item);
        auto take = [&] {
            run("tap action");
            step(2);
            return handle ? "selected, but the tap did not take it" : "";
        };
        if (!container.door->open) {
            aimAt(frontOf(container));
            if (selected(item)) return take(); // it shows through (a painting taller than the cupboard)
            if (doorOf(PlayerActionSystem::MyDoor.get()) != container.door)
                return "aiming at the container met " + aimMet();
            run("tap action");
            step(45);
            if (!container.door->open) return "the tap did not open the container";
        }
        aimAt(item);
        if (!selected(item)) return "aiming at the item met " + aimMet();
        return take();
    }

    engine::Console console_;
};

TEST_P(CollectablesInFurnitureTest, EveryCollectableInFurnitureCanBeTakenOnceItsFurnitureIsOpen) {
    int inside = 0;
    for (GameObject* item : collectables()) {
        const auto container = containerOf(*item);
        if (!container) continue;
        ++inside;
        const std::string path = item->path();
        const Handle<GameObject> handle(item);
        std::string why = "no standing point in front of it";
        for (float distance : {0.55f, 0.75f, 0.95f, 1.2f}) {
            const auto feet = standingPoint(item->transform().position(), container->outward, distance);
            if (!feet) continue;
            for (bool crouch : {false, true}) {
                why = tryToTake(*item, *container, *feet, crouch);
                if (why.empty() || !handle) break;
            }
            if (why.empty() || !handle) break;
        }
        EXPECT_TRUE(why.empty() && !handle) << "seed " << GetParam() << ": " << path << " in "
                                            << container->door->gameObject().path() << ": " << why;
        // Shut again, as a player leaves it, so it hides nothing else from the next item.
        if (container->door->open) {
            container->door->PlayerActionActivate = true;
            step(45);
        }
    }
    RecordProperty("inside", inside);
}

INSTANTIATE_TEST_SUITE_P(Seeds, CollectablesInFurnitureTest, ::testing::Range(1, 41));

} // namespace
