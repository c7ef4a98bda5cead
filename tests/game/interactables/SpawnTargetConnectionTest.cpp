/*
 * Steps a scene of doors and drawers and checks what becomes of each kind of spawn target. One
 * that lies in a drawer becomes the drawer's child and joins the door's MyHideObjectsInside, one
 * on a table settles with itself as DoorTarget, and one that touches nothing stays unconnected and
 * logs. The connecting happens in the first step, so anything needed from the state before it has
 * to be read before that step.
 */
#include "DoorsFixture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/interactables/SpawnTargetConnection.h"
#include "game/interactables/SpawnTargetConnectionAgent.h"

namespace {

using engine::Vec3;
using game::Door_Interaction;
using game::SpawnTargetConnection;

using SpawnTargetConnectionTest = DoorsFixture;

// Compares raw addresses, because the list holds handles and not plain pointers.
bool listed(const Door_Interaction& d, const engine::GameObject* o) {
    return std::any_of(d.MyHideObjectsInside.begin(), d.MyHideObjectsInside.end(),
                       [o](const auto& h) { return h.get() == o; });
}

TEST_F(SpawnTargetConnectionTest, TwoTargetsInOneDrawerRideWithItAndHideWhileItIsShut) {
    // Both targets are looked up before the first step: afterwards they are children of the drawer
    // and these paths no longer lead to them.
    engine::GameObject* a = find("All Object Spawn Targets/Spawn Target A");
    engine::GameObject* b = find("All Object Spawn Targets/Spawn Target B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    engine::GameObject* candle = find("All Object Spawn Targets/Spawn Target A/Candle");
    ASSERT_NE(candle, nullptr);
    // Taken before the adoption, so that it can show both that the change of parent moved nothing
    // and how far the target later rides.
    const Vec3 worldA = a->transform().position();
    step();

    engine::GameObject* root = find("All Object Spawn Targets");
    engine::GameObject* drawer = find("All Object Spawn Targets/Drawer");
    ASSERT_NE(drawer, nullptr) << "the drawer moves under the spawn targets' parent";
    Door_Interaction& d = *drawer->getComponent<Door_Interaction>();
    // Two targets connect to this drawer, so the second must make do with the agent that is
    // already there.
    EXPECT_EQ(drawer->getComponents<game::SpawnTargetConnectionAgent>().size(), 1u) << "one agent per drawer";
    for (engine::GameObject* t : {a, b}) {
        SCOPED_TRACE(t->name());
        auto& c = *t->getComponent<SpawnTargetConnection>();
        EXPECT_TRUE(c.Setup);
        EXPECT_EQ(c.DoorTarget.get(), drawer);
        EXPECT_EQ(t->parent(), drawer);
        EXPECT_TRUE(listed(d, t));
        EXPECT_FALSE(t->activeSelf()) << "hidden in the shut drawer";
    }
    EXPECT_EQ(d.MyHideObjectsInside.size(), 2u);
    EXPECT_LT(glm::distance(a->transform().position(), worldA), 1e-4f) << "adopted where it lay";
    // converted once: the positions are now in the parent's space, still along the turned carcass
    auto& first = *a->getComponent<SpawnTargetConnection>();
    EXPECT_EQ(first.DoorTargetParentBackup.get(), find("Carcass"));
    EXPECT_LT(glm::distance(d.startingPosition, Vec3(5, 0.5f, 0)), 1e-4f);
    // The travel is 5.4 - 5 = 0.4 along x, the same offset that the target must gain once the
    // drawer is open.
    EXPECT_LT(glm::distance(d.endingPosition, Vec3(5.4f, 0.5f, 0)), 1e-4f);
    EXPECT_EQ(drawer->parent(), root);
    EXPECT_LT(glm::distance(drawer->transform().position(), Vec3(5, 0.5f, 0)), 1e-4f) << "still shut";

    // The flag is a request that the door takes up in its next step. The targets show in that very
    // step, before the drawer has come to rest.
    d.PlayerActionActivate = true;
    step();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    stepUntilAtRest(d);
    EXPECT_LT(glm::distance(drawer->transform().position(), Vec3(5.4f, 0.5f, 0)), 1e-4f);
    EXPECT_LT(glm::distance(a->transform().position(), worldA + Vec3(0.4f, 0, 0)), 1e-4f) << "it rode out";
    EXPECT_EQ(candle->parent(), a) << "and what lies on it came too";

    // Closing hides them just as early, in the first step and not at the end of the travel.
    d.PlayerActionActivate = true;
    step();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(SpawnTargetConnectionTest, TargetOnATableSettlesAndNeverRidesWithADrawerLater) {
    step();
    engine::GameObject* t = find("All Object Spawn Targets/Spawn Target Table");
    ASSERT_NE(t, nullptr);
    auto& c = *t->getComponent<SpawnTargetConnection>();
    // A DoorTarget that is not null does not prove that a door was found: here it points back at
    // the target, and Setup stays false.
    EXPECT_EQ(c.DoorTarget.get(), t) << "settled without a door";
    EXPECT_FALSE(c.Setup);

    // the lone drawer is moved over it: too late
    engine::GameObject* lone = find("Lone Drawer");
    Door_Interaction& d = *lone->getComponent<Door_Interaction>();
    // With both ends of the travel at one point, the door's own motion cannot carry the drawer
    // away from the target.
    d.startingPosition = d.endingPosition = t->transform().position();
    lone->transform().setPosition(t->transform().position());
    step(3);
    EXPECT_EQ(t->parent(), find("All Object Spawn Targets"));
    EXPECT_EQ(c.DoorTarget.get(), t);
    EXPECT_TRUE(d.MyHideObjectsInside.empty());
    EXPECT_EQ(lone->getComponent<game::SpawnTargetConnectionAgent>(), nullptr);
}

TEST_F(SpawnTargetConnectionTest, TargetThatTouchesNothingSaysSoEveryFrame) {
    // The capture starts before the first step, so that the first frame's line is counted too.
    engine::LogCapture log;
    step(3);
    const std::string line = "All Object Spawn Targets Spawn Target Connection is still BROKEN!!!";
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), line), 3) << "one line after each frame";
    EXPECT_EQ(find("All Object Spawn Targets/Spawn Target Stray")->getComponent<SpawnTargetConnection>()->DoorTarget.get(),
              nullptr);
}

} // namespace
