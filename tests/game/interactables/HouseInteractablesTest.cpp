// The house prefab's doors, drawers, spawn targets and light switches, run by their behaviours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Light.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/LightSwitch_Interaction.h"
#include "game/interactables/SpawnTargetConnection.h"
#include "game/support/GameFixture.h"

namespace {

namespace m = engine::mathf;
using engine::GameObject;
using game::Door_Interaction;

// Runs the house prefab alone, in an otherwise empty scene. There is no player here: the tests set
// PlayerActionActivate on a behaviour themselves, step, and read the result.
class HouseInteractablesTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Added after the base set-up has made the engine and before the house is instantiated, so
        // physics is there when the prefab's objects arrive.
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        scene_ = &engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("House Test"));
        std::string error;
        ASSERT_NE(engine::SceneLoader::instantiate(*scene_, "House", nullptr, error), nullptr) << error;
        // Listens during the first frame only, so each "BROKEN" line logged while the behaviours
        // start up fails the test with its own text.
        engine::LogCapture log;
        step();
        for (const auto& line : log.lines()) EXPECT_EQ(line.find("BROKEN"), std::string::npos) << line;
    }
    template <class T> std::vector<T*> all() { return scene_->findObjectsOfType<T>(true); }

    // Not owned: the scene manager holds the scene, and this pointer is good only as long as that
    // scene exists.
    engine::Scene* scene_ = nullptr;
};

// Taps all active doors at once and steps them together, so the whole house needs just two waits
// of 60 frames.
TEST_F(HouseInteractablesTest, EveryUnlockedDoorAndDrawerOpensOnATapAndClosesOnTheNext) {
    auto doors = all<Door_Interaction>();
    ASSERT_GE(doors.size(), 50u);
    // Only doors active in the hierarchy are kept, since an inactive one would not run and its
    // request would stay untouched.
    std::vector<Door_Interaction*> live;
    for (Door_Interaction* d : doors)
        if (d->gameObject().activeInHierarchy()) {
            live.push_back(d);
            d->PlayerActionActivate = true;
        }
    step(60); // every speed in the house ends a move within a second
    for (Door_Interaction* d : live) {
        SCOPED_TRACE(d->gameObject().path());
        // A locked door must have stayed shut, and an unlocked one must have opened.
        EXPECT_EQ(d->open, !d->locked);
        EXPECT_EQ(d->OpenBackup, d->open) << "at rest";
        if (d->locked) {
            EXPECT_TRUE(d->PlayerActionActivate) << "kept for when it is unlocked";
            continue;
        }
        // A drawer has to reach its end position exactly, while a hinged door may stop within a
        // small angle of its open rotation.
        if (d->doorMovementType == Door_Interaction::doorType::SlidingDoor)
            EXPECT_EQ(d->transform().localPosition(), d->endingPosition);
        else
            EXPECT_LE(m::angle(d->transform().rotation(), d->openRotation), 0.1f);
        // Locked doors were skipped above, so only those that opened get a second request.
        d->PlayerActionActivate = true;
    }
    step(60);
    for (Door_Interaction* d : live) {
        SCOPED_TRACE(d->gameObject().path());
        EXPECT_FALSE(d->open);
        if (d->doorMovementType == Door_Interaction::doorType::SlidingDoor) {
            EXPECT_EQ(d->transform().localPosition(), d->startingPosition);
        } else if (!d->locked) {
            // Closing must end exactly on the starting rotation, with no tolerance, so repeated
            // use cannot make a door drift.
            EXPECT_EQ(d->transform().rotation(), d->originRotation);
        }
    }
}

TEST_F(HouseInteractablesTest, SpawnTargetsRideInTheirDrawersAndHideWhileTheyAreShut) {
    // Counts the targets really tested, because the loop skips shelf targets and would otherwise
    // pass with nothing checked.
    int riding = 0;
    for (auto* link : all<game::SpawnTargetConnection>()) {
        GameObject& target = link->gameObject();
        GameObject* drawer = link->DoorTarget.get();
        ASSERT_NE(drawer, nullptr) << target.path();
        if (drawer == &target) continue; // settled on a shelf
        SCOPED_TRACE(target.path());
        ++riding;
        auto* d = drawer->getComponent<Door_Interaction>();
        ASSERT_NE(d, nullptr);
        // Being a child of the drawer is what makes the target move with it.
        EXPECT_EQ(target.parent(), drawer);
        EXPECT_FALSE(target.activeSelf());
        // Taken in world space while the drawer is shut, as the point to measure the way out from
        // and to return to.
        const engine::Vec3 shut = target.transform().position();

        d->PlayerActionActivate = true;
        step();
        EXPECT_TRUE(target.activeSelf()) << "shown from the first frame of opening";
        step(40);
        const engine::Vec3 out = target.transform().position() - shut;
        const engine::Vec3 front = drawer->transform().transformDirection({0, 0, 1});
        // The dot product keeps only the part of the movement along the drawer's front, so a
        // target shifted sideways would not pass.
        EXPECT_GT(glm::dot(out, front), 0.2f) << "it came out with the drawer";
        d->PlayerActionActivate = true;
        step();
        EXPECT_FALSE(target.activeSelf()) << "hidden from the first frame of closing";
        step(40);
        EXPECT_LT(glm::distance(target.transform().position(), shut), 1e-3f);
    }
    EXPECT_GE(riding, 5);
}

// Checks the wiring first and taps in the same loop; one step then serves all the switches.
TEST_F(HouseInteractablesTest, EachSwitchTurnsItsRoomsLampsOnAndOff) {
    auto switches = all<game::LightSwitch_Interaction>();
    ASSERT_GE(switches.size(), 10u);
    std::set<const engine::Light*> wired;
    for (auto* sw : switches) {
        SCOPED_TRACE(sw->gameObject().path());
        EXPECT_EQ(sw->gameObject().tag(), "Light Switch");
        for (auto& l : sw->lights) {
            ASSERT_NE(l.get(), nullptr);
            // The insertion reports false if the lamp is already in the set, which means that
            // another switch has claimed it.
            EXPECT_TRUE(wired.insert(l.get()).second) << "one switch per lamp";
            EXPECT_FALSE(l->enabled()) << "every light starts off";
            EXPECT_TRUE(l->gameObject().activeInHierarchy()) << "so that the switch can light it";
        }
        EXPECT_EQ(sw->flameRenderer.size(), sw->lights.size());
        sw->PlayerActionActivate = true;
    }
    step();
    for (auto* sw : switches)
        for (auto& l : sw->lights) EXPECT_TRUE(l->enabled()) << l->gameObject().path();
    // a room with a switch has no lamp the switch misses
    for (engine::Light* light : all<engine::Light>()) {
        // Climbs two levels from the light, through its lamp to the group. A light without a
        // parent gives null and is skipped below, as are those outside a "Lamps" group.
        GameObject* lamps = light->gameObject().parent() ? light->gameObject().parent()->parent() : nullptr;
        if (!lamps || lamps->name() != "Lamps") continue;
        GameObject* room = lamps->parent();
        // A switch belongs to a room when it is a direct child of it; rooms without a switch are
        // not held to the rule.
        const bool hasSwitch = std::any_of(switches.begin(), switches.end(),
                                           [room](auto* sw) { return sw->gameObject().parent() == room; });
        if (hasSwitch) {
            EXPECT_TRUE(wired.count(light)) << light->gameObject().path();
        }
    }
}

} // namespace
