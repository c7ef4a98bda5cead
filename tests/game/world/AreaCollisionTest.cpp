/*
 * Tests two trigger areas in a small scene built from JSON text: one raises an alert while the
 * tagged object is inside, the other counts time inside and then loads another scene. The tests
 * move bodies by writing their positions and running frames, so that physics reports the contacts,
 * then read the areas' public fields. Frames last a fixed 0.02 s, which lets the timer checks be
 * worked out in frames.
 */
#include "game/support/GameFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsModule.h"
#include "game/world/AreaCollisionAlertSystem.h"
#include "game/world/AreaCollisionSwitchLevelSystem.h"

using game::AreaCollisionAlertSystem;
using game::AreaCollisionSwitchLevelSystem;

namespace {

// Two trigger boxes far apart, a kinematic "Player" capsule and a kinematic "Maid" box, moved
// in and out by hand with physics running.
const char* kAreas = R"({"name": "Areas", "objects": [
  {"name": "Alert Area", "position": [0, 1, 0], "components": [
     {"type": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true},
     {"type": "AreaCollisionAlertSystem", "TargetTag": "Player"}]},
  {"name": "Switch Area", "position": [20, 1, 0], "components": [
     {"type": "BoxCollider", "Size": [2, 2, 2], "IsTrigger": true},
     {"type": "AreaCollisionSwitchLevelSystem", "TargetTag": "Player", "LevelName": "End",
      "Loading": "Loading", "TimerEnd": 1.0}]},
  {"name": "Loading", "active": false},
  {"name": "Player", "tag": "Player", "position": [10, 1, 10], "components": [
     {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
     {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.8}]},
  {"name": "Maid", "tag": "Maid", "position": [-10, 1, 10], "components": [
     {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
     {"type": "BoxCollider", "Size": [0.5, 1.6, 0.5]}]}
]})";

class AreaTest : public GameFixture {
protected:
    // The physics module is added before the scene becomes active, and one frame runs before the
    // two areas are looked up.
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        auto result = engine::SceneLoader::loadText(kAreas, "Areas.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
        alert = find("Alert Area")->getComponent<AreaCollisionAlertSystem>();
        level = find("Switch Area")->getComponent<AreaCollisionSwitchLevelSystem>();
    }
    // Three frames give physics time to notice the move. They also count as time inside: 3 x 0.02
    // = 0.06 s on the switch timer.
    void put(const char* who, engine::Vec3 where) {
        find(who)->transform().setPosition(where);
        step(3);
    }
    // Not owned: both point into the "Areas" scene, so they are not to be used once "End" has
    // replaced it.
    AreaCollisionAlertSystem* alert = nullptr;
    AreaCollisionSwitchLevelSystem* level = nullptr;
};

TEST_F(AreaTest, AlertFollowsTheTaggedObjectOnlyAndOtherTagsChangeNothing) {
    EXPECT_FALSE(alert->Alert);
    put("Maid", {0, 1, 0});
    EXPECT_FALSE(alert->Alert) << "a maid is not what this area watches";
    // The box reaches from -1 to 1 in x, so the player at 0.3 is well inside together with the
    // maid.
    put("Player", {0.3f, 1, 0});
    EXPECT_TRUE(alert->Alert);
    put("Maid", {-10, 1, 10});
    EXPECT_TRUE(alert->Alert) << "another tag leaving leaves the alert";
    put("Player", {10, 1, 10});
    EXPECT_FALSE(alert->Alert);

    // Set by hand with nothing inside, a maid coming and going does not clear it either.
    alert->Alert = true;
    // An exit handler that cleared the alert without looking at the tag would fail here.
    put("Maid", {0, 1, 0});
    put("Maid", {-10, 1, 10});
    EXPECT_TRUE(alert->Alert);
}

TEST_F(AreaTest, SwitchTimerRestartsAfterLeavingAndStandsWhilePaused) {
    put("Player", {20, 1, 0});
    // With the 3 frames of put() this makes 33 x 0.02 = 0.66 s, past the 0.5 checked below but
    // short of the TimerEnd of 1.0 that would switch the scene.
    step(30); // about 0.66 s inside
    EXPECT_TRUE(level->Alert);
    EXPECT_GT(level->Timer, 0.5f);
    put("Player", {10, 1, 10});
    EXPECT_FALSE(level->Alert);
    EXPECT_FLOAT_EQ(level->Timer, 0.0f) << "leaving just before the end starts the next visit from zero";

    put("Player", {20, 1, 0});
    // A fresh visit has at most 0.06 s on the timer; one that carried on from the last would show
    // over 0.66.
    const float inside = level->Timer;
    EXPECT_LT(inside, 0.1f);
    engine::Time::setTimeScale(0.0f);
    // Unscaled, these frames would add 2 s, twice what the switch needs.
    step(100);
    EXPECT_FLOAT_EQ(level->Timer, inside) << "frame time is scaled: a paused game does not count";
    EXPECT_FALSE(find("Loading")->activeSelf());
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Areas");

    // With time running again the remaining 0.94 s or so takes about 47 frames, well within the
    // limit of 200, so the pause held the timer without breaking it.
    engine::Time::setTimeScale(1.0f);
    EXPECT_TRUE(stepUntilScene("End", 200));
}

TEST_F(AreaTest, TimerEndZeroSwitchesOnTheFirstFrameInside) {
    level->TimerEnd = 0.0f;
    // Moved directly instead of through put(), whose three frames would pass before
    // stepUntilScene() starts counting its own.
    find("Player")->transform().setPosition({20, 1, 0});
    // The contact comes in a frame's fixed step and the switch follows in that frame's update;
    // with TimerEnd 1 it would take some 50 frames.
    EXPECT_TRUE(stepUntilScene("End", 3));
}

} // namespace
