/*
 * Checks the physics world as a whole: colliders and bodies loaded from scene files, bad field
 * values, the console commands with their debug lines, and gravity. Apart from the failing loads,
 * the tests fill a scene, run step() at 0.02 s a frame, then read positions, probe events,
 * velocities or stats. The world follows the live scene, so its counts start over with a new one,
 * while gravity is shared and stays set.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/console/Console.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsCommands.h"

using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vec3;

namespace {

class PhysicsWorldTest : public PhysicsFixture {};

TEST_F(PhysicsWorldTest, SceneFilesCarryColliderAndBodyFields) {
    std::string error;
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("PhysicsRoom", &error)) << error;
    GameObject* crate = scene().findByPath("Crate");
    auto* rb = crate->getComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(rb->mass(), 4.0f);
    EXPECT_FLOAT_EQ(rb->drag(), 0.5f);
    EXPECT_FLOAT_EQ(rb->angularDrag(), 0.1f);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_EQ(rb->constraints(), Rigidbody::FreezePositionX | Rigidbody::FreezePositionZ);
    auto* capsule = scene().findByPath("Player")->getComponent<engine::CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->height(), 1.8f);
    EXPECT_EQ(capsule->center(), Vec3(0, 0.1f, 0));
    EXPECT_TRUE(scene().findByPath("Area")->getComponent<engine::Collider>()->isTrigger());
    EXPECT_EQ(scene().findByPath("Crate")->getComponent<engine::BoxCollider>()->size(), Vec3(1));

    // Read before any step: bodies and colliders have to be counted as soon as the scene is
    // loaded.
    const auto s = Physics::stats();
    EXPECT_EQ(s.bodies, 2);
    EXPECT_EQ(s.colliders, 4); // the lamp's collider is disabled
    EXPECT_EQ(s.triggers, 1);

    // 100 steps of 0.02 s are 2 s, time for both bodies to land and settle.
    step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    // Capsule from 0.1 - 0.9 below its origin: it stands with the origin 0.8 up.
    EXPECT_NEAR(scene().findByPath("Player")->transform().position().y, 0.8f, 0.02f);
    // One enter per visitor is expected, however many steps the overlap lasts.
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Crate"), 1);
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Floor"), 1);

    // A fresh scene gets a fresh world; unloading told the area its visitors left.
    emptyScene();
    EXPECT_EQ(PhysicsProbe::count("exit", "Area", "Crate"), 1);
    EXPECT_EQ(Physics::stats().colliders, 0);
    EXPECT_EQ(Physics::stats().steps, 0u);
    EXPECT_FALSE(Physics::raycast({0, 5, 0}, {0, -1, 0}));
}

TEST_F(PhysicsWorldTest, BadDesignerValuesFailTheLoadNamingTheField) {
    struct Case {
        const char* component;
        const char* fragment;
    };
    const Case cases[] = {
        {R"({"type": "CapsuleCollider", "Direction": 3})", "CapsuleCollider.Direction"},
        {R"({"type": "Rigidbody", "Mass": 0})", "Rigidbody.Mass"},
        {R"({"type": "Rigidbody", "Constraints": 64})", "Rigidbody.Constraints"},
        {R"({"type": "BoxCollider", "Size": "big"})", "BoxCollider.Size"},
        {R"({"type": "SphereCollider", "Radius": 1, "IsTrigger": 2})", "SphereCollider.IsTrigger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Each case goes into the same small scene with one object, Thing; the error has to name
        // both that object and the field.
        const std::string text =
            std::string(R"({"name": "Bad", "objects": [{"name": "Thing", "components": [)") + c.component +
            "]}]}";
        auto result = engine::SceneLoader::loadText(text, "Bad.json");
        EXPECT_FALSE(result.scene);
        EXPECT_THAT(result.error, ::testing::HasSubstr(c.fragment));
        EXPECT_THAT(result.error, ::testing::HasSubstr("Thing"));
    }
}

TEST_F(PhysicsWorldTest, ConsoleCommandsAndDebugLines) {
    emptyScene();
    floor();
    // Spans y 0.5 to 1.5, clear of the floor's top at 0: the two do not overlap, and a ray from
    // above meets the trigger first.
    box("Area", {0, 1, 0}, {1, 1, 1}, true);
    engine::Console console;
    engine::registerPhysicsCommands(console);
    step();

    EXPECT_TRUE(Physics::debugLines().empty());
    EXPECT_EQ(console.run("physics draw on")->line(), "ok true");
    const auto lines = Physics::debugLines();
    ASSERT_FALSE(lines.empty());
    bool green = false, grey = false;
    for (const auto& l : lines) {
        ASSERT_TRUE(std::isfinite(l.from.x) && std::isfinite(l.to.y));
        // A line counts as green with g above 0.8 and r below 0.3, as grey with equal channels;
        // one of each is enough.
        green = green || (l.color.g > 0.8f && l.color.r < 0.3f);
        grey = grey || (l.color.r == l.color.g && l.color.g == l.color.b);
    }
    EXPECT_TRUE(green); // the trigger
    EXPECT_TRUE(grey);  // the floor
    EXPECT_EQ(console.run("physics draw off")->line(), "ok false");
    EXPECT_TRUE(Physics::debugLines().empty());

    const auto stats = console.run("physics stats");
    ASSERT_TRUE(stats->ok);
    EXPECT_EQ(stats->value["colliders"], 2);
    EXPECT_EQ(stats->value["triggers"], 1);
    EXPECT_EQ(stats->value["triggerPairs"], 0);

    auto hit = console.run("raycast 0 5 0 0 -1 0");
    ASSERT_TRUE(hit->ok) << hit->error;
    EXPECT_EQ(hit->value["object"], "Floor"); // through the trigger
    // From y = 5 to the floor's top is 5 m; a hit on the trigger would give 5 - 1.5 = 3.5.
    EXPECT_NEAR(hit->value["distance"].get<float>(), 5.0f, 1e-3f);
    EXPECT_NEAR(hit->value["point"][1].get<float>(), 0.0f, 1e-3f);
    EXPECT_EQ(console.run("raycast 0 5 0 0 1 0")->line(), "ok null");
    // The optional last number limits the distance: 4.5 ends half a metre above the floor, and a
    // miss is `ok null`, not an error.
    EXPECT_EQ(console.run("raycast 0 5 0 0 -1 0 4.5")->line(), "ok null");
    // Refused are a missing coordinate, a word, a direction of zero length, a negative distance,
    // 1e999, which overflows a double, and a wrong or absent physics subcommand.
    for (const char* bad :
         {"raycast 0 5 0 0 -1", "raycast 0 5 zero 0 -1 0", "raycast 0 5 0 0 0 0", "raycast 0 5 0 0 -1 0 -2",
          "raycast 0 5 0 0 -1 0 1e999", "physics draw maybe", "physics"})
        EXPECT_FALSE(console.run(bad)->ok) << bad;
}

TEST_F(PhysicsWorldTest, GravityIsClassLevelAndAppliesToBodiesAlreadyFalling) {
    emptyScene();
    GameObject* ball = sphere("Ball", {0, 10, 0}, 0.5f);
    Rigidbody* rb = body(ball);
    rb->setAngularDrag(0);
    step(10);
    Physics::setGravity({0, 0, 5});
    // The ten steps that follow are 0.2 s, so z gains 5 × 0.2 = 1 m/s, while y keeps the speed it
    // has here because gravity no longer acts along it. The scene holds nothing for the ball to
    // land on.
    const Vec3 v = rb->velocity();
    step(10);
    EXPECT_NEAR(rb->velocity().y, v.y, 1e-4f);
    EXPECT_NEAR(rb->velocity().z, v.z + 5.0f * 0.2f, 1e-3f);
    // Kept across scene loads.
    emptyScene();
    EXPECT_EQ(Physics::gravity(), Vec3(0, 0, 5));
}

} // namespace
