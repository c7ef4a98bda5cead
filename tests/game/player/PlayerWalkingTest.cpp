// Walking in the real "Game" scene: the first physics step that sees the joystick changes the
// body's velocity at once to the posture's speed, whatever the body's mass.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameDataManager.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"
#include "support/GameFixture.h"

namespace {

using engine::Vec2;
using engine::Vec3;

class PlayerWalkingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        game::GameDataManager::SetString("Play Mode", "Easy");
        // No first-run tutorial pausing the night.
        for (const char* key : {"Game First Run", "Setting First Run"}) game::GameDataManager::SetString(key, "Done");
        load("Game");
        step(30); // settle on the floor
    }
    void TearDown() override {
        game::PlayerDeviceInput::ConsoleMove = Vec2(0.0f);
        GameFixture::TearDown();
    }
    game::PlayerBodyController& body() {
        return *game::PlayerManager::MyPlayerMain->getComponent<game::PlayerBodyController>();
    }
    static float flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }
};

TEST_F(PlayerWalkingTest, TheFirstPhysicsStepWithInputMovesAtThePostureSpeed) {
    struct Case {
        const char* what;
        Vec2 input;
        bool crouch;
        float speed;     // units per second the posture walks at
        Vec3 direction;  // in the camera's frame: x right, z forward
    };
    const Case cases[] = {
        {"forward", {0.0f, 1.0f}, false, 3.0f, {0, 0, 1}},
        {"a slight push forward", {0.0f, 0.1f}, false, 3.0f, {0, 0, 1}},
        {"backward", {0.0f, -1.0f}, false, 2.0f, {0, 0, -1}},
        {"sideways", {1.0f, 0.0f}, false, 2.0f, {1, 0, 0}},
        {"crouching forward", {0.0f, 1.0f}, true, 1.0f, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::PlayerManager& manager = *engine::SceneManager::activeScene()->findObjectOfType<game::PlayerManager>();
        if (c.crouch) manager.PlayerCrouch();
        else manager.PlayerStand();
        step(60); // at rest again, in the posture
        ASSERT_TRUE(body().Grounded());
        ASSERT_LT(flat(body().Velocity()), 0.05f);

        // The input reaches the controller over a frame or two; then one physics step uses it.
        game::PlayerDeviceInput::ConsoleMove = c.input;
        for (int i = 0; i < 5 && !body().PlayerMoving; ++i) step();
        ASSERT_TRUE(body().PlayerMoving);
        const Vec3 v = body().Velocity();
        // The ground's drag (5 per second) already took its share of this step.
        EXPECT_GE(flat(v), 0.85f * c.speed);
        EXPECT_LE(flat(v), 1.05f * c.speed);
        const engine::Transform& view = body().cam->transform();
        const Vec3 wanted = view.right() * c.direction.x + view.forward() * c.direction.z;
        EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), glm::normalize(Vec3(wanted.x, 0, wanted.z))), 0.98f);

        // Walk back where it came from, so every case starts in the same open hall.
        game::PlayerDeviceInput::ConsoleMove = -c.input;
        step(4);
        game::PlayerDeviceInput::ConsoleMove = Vec2(0.0f);
    }
}

// Standing up after a crouch grows the capsule from the feet: beside the hall's west wall the
// body once came up with its bottom a metre into the floor and fell through the house to its death.
TEST_F(PlayerWalkingTest, StandingUpBesideAWallKeepsTheFeetOnTheFloor) {
    game::PlayerManager& manager = *engine::SceneManager::activeScene()->findObjectOfType<game::PlayerManager>();
    engine::Transform& t = game::PlayerManager::MyPlayerMain->transform();
    t.setPosition(Vec3(6.6f, 1.15f, 2.9f));
    t.setRotation(engine::mathf::euler(0.0f, -60.0f, 0.0f)); // facing the wall, a little askew
    body().mouseLook.Init(t, body().cam->transform());
    step(10);
    manager.PlayerCrouch();
    step(30);
    ASSERT_LT(t.position().y, 0.5f); // crouched: the body is down
    manager.PlayerStand();
    game::PlayerDeviceInput::ConsoleMove = Vec2(0.0f, 1.0f); // into the wall
    step(60);
    game::PlayerDeviceInput::ConsoleMove = Vec2(0.0f);
    EXPECT_NEAR(t.position().y, 1.15f, 0.05f);
    EXPECT_GE(game::PlayerManager::PlayerHealth, 100.0f);
    EXPECT_TRUE(body().Grounded());
}

// Under the kitchen's wall cupboard there is no room to stand: the player stays crouched (a
// standing capsule there would start inside the cupboard), and stands up by itself once out
// from under it (the on-screen buttons already show the standing posture).
TEST_F(PlayerWalkingTest, NoStandingUpUnderALowCupboard) {
    game::PlayerManager& manager = *engine::SceneManager::activeScene()->findObjectOfType<game::PlayerManager>();
    engine::Transform& t = game::PlayerManager::MyPlayerMain->transform();
    manager.PlayerCrouch();
    t.setPosition(Vec3(10.8f, 0.16f, 9.75f)); // its bottom is 1.45 above the floor
    t.setRotation(engine::mathf::euler(0.0f, 90.0f, 0.0f)); // facing out of the corner, +X
    body().mouseLook.Init(t, body().cam->transform());
    step(30);
    manager.PlayerStand();
    step(30);
    EXPECT_TRUE(manager.PlayerCrouchActive);
    EXPECT_LT(t.position().y, 0.5f);
    game::PlayerDeviceInput::ConsoleMove = Vec2(0.0f, 1.0f);
    step(50); // a metre out into the kitchen
    game::PlayerDeviceInput::ConsoleMove = Vec2(0.0f);
    step(30);
    EXPECT_FALSE(manager.PlayerCrouchActive);
    EXPECT_NEAR(t.position().y, 1.15f, 0.05f);
    EXPECT_GE(game::PlayerManager::PlayerHealth, 100.0f);
}

} // namespace
