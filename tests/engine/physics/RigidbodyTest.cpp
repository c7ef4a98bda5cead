/*
 * Checks how bodies move under gravity, forces, drag and constraints, how they fall asleep and
 * wake, and how changes to transforms, shapes and the time scale reach the simulation. Each test
 * empties the scene, gives objects a body through the fixture, steps, and compares transforms,
 * velocities and probe events with values worked out by hand. Those values rest on a step of 0.02
 * s and gravity of 9.81, with the velocity updated before the position, so changing the step
 * length or the integration order means working them out again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vec3;

namespace {

class RigidbodyTest : public PhysicsFixture {};

TEST_F(RigidbodyTest, FallingBoxRestsOnTheFloorWithOneContactAndFallsAsleep) {
    emptyScene();
    GameObject* ground = floor();
    GameObject* crate = box("Crate", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    probe(crate);
    probe(ground);

    step(20); // 0.4 s: still in the air, falling as gravity says (y = 3 - g t^2 / 2)
    // The tolerance covers the difference between stepping and the exact formula: 20 steps fall
    // 9.81 × 0.0004 × 210 = 0.824 m, while the formula gives 0.785 m.
    EXPECT_NEAR(crate->transform().position().y, 3.0f - 0.5f * 9.81f * 0.4f * 0.4f, 0.06f);
    EXPECT_LT(rb->velocity().y, -3.5f);
    EXPECT_TRUE(PhysicsProbe::Events.empty());

    step(180); // 4 s in all: landed, settled, asleep
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(crate->transform().position().x, 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(rb->velocity()), 0.0f, 0.01f);
    EXPECT_TRUE(rb->isSleeping());

    ASSERT_EQ(PhysicsProbe::count("collision", "Crate", "Floor"), 1);
    EXPECT_EQ(PhysicsProbe::count("collision", "Floor", "Crate"), 1);
    // One event for each side and no more: settling must not end the contact and begin it again.
    EXPECT_EQ(PhysicsProbe::Events.size(), 2u);
    // Either side may be told first, so the crate's event is looked up by name.
    const engine::Collision& c = PhysicsProbe::Events.front().self == "Crate"
                                     ? PhysicsProbe::Events[0].collision
                                     : PhysicsProbe::Events[1].collision;
    // The crate's event describes the other side: the floor, which is static and therefore has no
    // rigidbody to report.
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_FALSE(c.contacts.empty());
    EXPECT_NEAR(c.normal.y, 1.0f, 1e-3f); // from the floor towards the crate
    // Dropped 2.5 m: about 7 m/s on impact, the floor "coming up" relative to the crate.
    EXPECT_NEAR(c.relativeVelocity.y, std::sqrt(2.0f * 9.81f * 2.5f), 0.4f);
    // At the floor's top, give or take the step's penetration (about 0.14 m per step at that speed).
    for (const auto& p : c.contacts)
        EXPECT_NEAR(p.point.y, 0.0f, 0.1f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
    emptyScene();
    floor();
    GameObject* crate = box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    step(10);
    const float vy = rb->velocity().y;
    // Makes sure there is a clear velocity to keep; a teleport that reset it would otherwise be
    // hard to tell from one that did not.
    ASSERT_LT(vy, -1.0f);

    crate->transform().setPosition({30, 40, 0}); // beyond the floor's edge
    step(1);
    const Vec3 p = crate->transform().position();
    EXPECT_NEAR(p.x, 30.0f, 1e-4f);
    // The step adds gravity to the velocity first and then moves by the new velocity. With vy near
    // -1.96 that becomes about -2.16, so the crate ends close to y = 39.957.
    EXPECT_NEAR(p.y, 40.0f + (vy - 9.81f * 0.02f) * 0.02f, 1e-3f);
    EXPECT_NEAR(rb->velocity().y, vy - 9.81f * 0.02f, 1e-3f);
    EXPECT_NEAR(rb->position().x, 30.0f, 1e-4f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByTransformOrMovePositionPushesADynamicOne) {
    // Both ways of moving a kinematic body must give the same result, each in a fresh scene.
    for (const bool useMovePosition : {false, true}) {
        SCOPED_TRACE(useMovePosition ? "movePosition" : "transform");
        emptyScene();
        floor();
        GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        body(crate);
        GameObject* pusher = box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
        Rigidbody* k = body(pusher);
        k->setKinematic(true);
        step(5);
        EXPECT_NEAR(crate->transform().position().x, 0.0f, 1e-3f);

        for (int i = 0; i < 50; ++i) { // 2.5 m/s for 1 s: the pusher ends at x = 0.5
            // The next target is read back from the transform, so the movePosition run also
            // depends on every step writing the body's new position there.
            const Vec3 next = pusher->transform().position() + Vec3(0.05f, 0, 0);
            if (useMovePosition)
                k->movePosition(next);
            else
                pusher->transform().setPosition(next);
            step();
        }
        EXPECT_NEAR(pusher->transform().position().x, 0.5f, 1e-3f);
        EXPECT_NEAR(pusher->transform().position().y, 0.5f, 1e-4f); // kinematic: nothing pushes back
        // The two half widths add up to 1, so with the pusher at 0.5 the crate should be near 1.5
        // or beyond; 1.4 leaves room for some overlap between them.
        EXPECT_GT(crate->transform().position().x, 1.4f);           // shoved ahead of it
    }
}

TEST_F(RigidbodyTest, ForceModesConstraintsAndSleep) {
    emptyScene();
    struct Case {
        ForceMode mode;
        Vec3 push;
        Vec3 velocityAfterOneStep;
    };
    // Mass 2, no gravity, no drag.
    const Case cases[] = {
        {ForceMode::Force, {0, 0, 100}, {0, 0, 1}},        // a = F/m = 50 for 0.02 s
        {ForceMode::Acceleration, {0, 0, 50}, {0, 0, 1}},  // mass ignored
        {ForceMode::Impulse, {0, 0, 2}, {0, 0, 1}},        // dv = J/m
        {ForceMode::VelocityChange, {0, 0, 1}, {0, 0, 1}}, // dv as given
        {ForceMode::Impulse, {4, 0, 2}, {0, 0, 1}},        // x frozen
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        // Balls from earlier cases stay in the scene, so each new one is placed 3 m further along
        // x, where it cannot touch them.
        GameObject* o = sphere("Ball", {static_cast<float>(i++) * 3.0f, 10, 0}, 0.5f);
        Rigidbody* rb = body(o, false);
        rb->setMass(2);
        rb->setAngularDrag(0);
        // The counter was already raised when the ball was placed, so 5 means the fifth and last
        // case. Unfrozen, its push of 4 on a mass of 2 would give 2 m/s along x.
        if (i == 5) rb->setConstraints(Rigidbody::FreezePositionX);
        rb->addForce(c.push, c.mode);
        step();
        EXPECT_NEAR(rb->velocity().x, c.velocityAfterOneStep.x, 1e-4f);
        EXPECT_NEAR(rb->velocity().z, c.velocityAfterOneStep.z, 1e-4f);
        // A force lasts one step only.
        step();
        // The velocity has to be unchanged after a second step: a force of 100 that stayed on
        // would have brought it to 2.
        EXPECT_NEAR(rb->velocity().z, c.velocityAfterOneStep.z, 1e-4f);

        // Asleep it stays put, velocity cleared; a velocity wakes it.
        rb->sleep();
        EXPECT_TRUE(rb->isSleeping());
        const Vec3 at = o->transform().position();
        step(3);
        // Compared exactly, since a sleeping body is not moved at all.
        EXPECT_EQ(o->transform().position(), at);
        EXPECT_EQ(rb->velocity(), Vec3(0.0f));
        rb->setVelocity({0, 1, 0});
        EXPECT_FALSE(rb->isSleeping());
        step();
        // With no gravity on this body, 1 m/s for one step is exactly the 0.02 m expected.
        EXPECT_NEAR(o->transform().position().y, at.y + 0.02f, 1e-4f);
    }
}

TEST_F(RigidbodyTest, DragSlowsTheBodyAndFreezeRotationKeepsItUpright) {
    emptyScene();
    GameObject* o = box("Block", {0, 10, 0}, {1, 2, 1});
    Rigidbody* rb = body(o, false);
    rb->setDrag(5);
    rb->setFreezeRotation(true);
    rb->setVelocity({10, 0, 0});
    rb->setAngularVelocity({0, 0, 3});
    step();
    // Divided by 1 + 5 × 0.02 per step.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 1.1f, 1e-3f);
    // The spin set above is gone after one step, because frozen rotation discards angular
    // velocity.
    EXPECT_EQ(rb->angularVelocity(), Vec3(0.0f));
    step(10);
    // One step before and ten here make eleven divisions by 1.1, which leaves about 3.5 of the 10
    // m/s.
    EXPECT_NEAR(rb->velocity().x, 10.0f / std::pow(1.1f, 11.0f), 1e-3f);
    // The dot product with the identity rotation is the cosine of half the angle turned, so this
    // limit allows less than 0.2 degrees.
    EXPECT_GT(glm::dot(o->transform().rotation(), engine::Quat(1, 0, 0, 0)), 0.999999f);
}

TEST_F(RigidbodyTest, CapsuleHeightAndCentreChangeAtRunTime) {
    emptyScene();
    floor();
    GameObject* player = object("Player", {0, 1.2f, 0});
    auto* capsule = player->addComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(2.0f);
    Rigidbody* rb = body(player);
    rb->setFreezeRotation(true);
    step(150);
    EXPECT_NEAR(player->transform().position().y, 1.0f, 0.02f);
    EXPECT_NEAR(capsule->bounds().max.y, 2.0f, 0.03f);
    EXPECT_TRUE(rb->isSleeping()); // a new shape must wake it, or it would hang in the air

    // Crouch: half the height, the capsule centred lower on the body; it settles to stand on its new bottom.
    capsule->setHeight(1.0f);
    // The new bottom is 0.25 + 0.5 = 0.75 below the body's origin, so the body must sink from y =
    // 1 to 0.75, and its top ends at 0.75 - 0.25 + 0.5 = 1.
    capsule->setCenter({0, -0.25f, 0});
    step(60);
    EXPECT_NEAR(player->transform().position().y, 0.75f, 0.02f);
    EXPECT_NEAR(capsule->bounds().min.y, 0.0f, 0.03f);
    EXPECT_NEAR(capsule->bounds().max.y, 1.0f, 0.03f);
    // Asks the world itself as well as the collider's bounds: a query that still used the old
    // shape would hit higher up.
    const auto hit = engine::Physics::raycast({0, 5, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, player);
    EXPECT_NEAR(hit->point.y, 1.0f, 0.03f);
    EXPECT_EQ(hit->rigidbody, rb);
}

TEST_F(RigidbodyTest, ObjectScaleAppliesToTheShape) {
    emptyScene();
    GameObject* wall = box("Wall", {0, 0, 5}, {1, 1, 1});
    // Size 1 times this scale gives a box of 4 × 4 × 2. Its near face is at z = 4 and its sides at
    // x = ±2, which the rays at 1.9 and 2.1 bracket. The scale is set after the collider exists
    // and must count without a step in between.
    wall->transform().setLocalScale({4, 4, 2});
    const auto hit = engine::Physics::raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-3f);
    EXPECT_TRUE(engine::Physics::raycast({1.9f, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(engine::Physics::raycast({2.1f, 0, 0}, {0, 0, 1}));
}

TEST_F(RigidbodyTest, NothingMovesWhileTheTimeScaleIsZero) {
    emptyScene();
    GameObject* crate = box("Crate", {0, 5, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    step(5);
    const Vec3 at = crate->transform().position();
    const Vec3 v = rb->velocity();
    const uint64_t steps = engine::Physics::stats().steps;

    engine::Time::setTimeScale(0);
    step(30);
    EXPECT_EQ(crate->transform().position(), at);
    EXPECT_EQ(rb->velocity(), v);
    // The step counter shows that no physics step ran at all, rather than steps of zero length.
    EXPECT_EQ(engine::Physics::stats().steps, steps);

    // The time scale is global, so it has to be put back before the step below can move anything.
    engine::Time::setTimeScale(1);
    step();
    EXPECT_LT(crate->transform().position().y, at.y);
}

TEST_F(RigidbodyTest, ContactsReachTheBodysObjectWhenTheColliderIsOnAChild) {
    emptyScene();
    floor();
    GameObject* cart = object("Cart", {0, 2, 0});
    // The cart has a body but no collider of its own; the wheel's sphere, a child at the same
    // place, is what holds it up at its radius of 0.5.
    body(cart);
    probe(cart);
    GameObject* wheel = object("Wheel", {0, 2, 0}, &cart->transform());
    wheel->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    probe(wheel);
    step(60);
    EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.02f);
    // The one contact is told to both the body's object and the collider's object, once each.
    EXPECT_EQ(PhysicsProbe::count("collision", "Cart", "Floor"), 1);
    EXPECT_EQ(PhysicsProbe::count("collision", "Wheel", "Floor"), 1);
    EXPECT_EQ(PhysicsProbe::count("collision", "Floor"), 0); // the floor has no probe
    // A collider on a child belongs to the body found on its parent.
    EXPECT_EQ(wheel->getComponent<engine::SphereCollider>()->attachedRigidbody(),
              cart->getComponent<Rigidbody>());

    // Without its body the wheel is static geometry and stays where it is.
    cart->getComponent<Rigidbody>()->setEnabled(false);
    EXPECT_EQ(wheel->getComponent<engine::SphereCollider>()->attachedRigidbody(), nullptr);
    const Vec3 at = wheel->transform().position();
    step(10);
    EXPECT_EQ(wheel->transform().position(), at);
    EXPECT_TRUE(engine::Physics::raycast({0, 5, 0}, {0, -1, 0}));
}

} // namespace
