/*
 * Checks what rays, swept spheres and overlap tests report, and how triggers, layers and ignored
 * pairs change those answers and the simulation itself. A test empties the scene, builds objects
 * with the fixture's helpers, steps the world where bodies have to move or settle, and then asks
 * the static Physics functions. Expected distances follow from box sizes given as full extents
 * and, for a swept sphere, from how far its centre travels before it touches. Where callbacks
 * matter, a probe is attached before the steps that should fire them, and its recorded events are
 * counted.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"

using engine::GameObject;
using engine::Physics;
using engine::QueryTriggers;
using engine::Rigidbody;
using engine::Vec3;

namespace {

// Both pointers stay null until roomWithWall() has run, so a test that compares hits with them
// must call it first.
class QueryTest : public PhysicsFixture {
protected:
    // A room-sized trigger around the origin and a wall 5 m ahead (+Z).
    void roomWithWall() {
        emptyScene();
        room = box("Room", {0, 0, 0}, {6, 4, 6}, true);
        // Half the depth of 0.5 lies in front of the centre, so the near face is at z = 4.75. The
        // room ends at z = 3, which leaves a gap between the two.
        wall = box("Wall", {0, 0, 5}, {4, 4, 0.5f});
    }
    GameObject* room = nullptr;
    GameObject* wall = nullptr;
};

TEST_F(QueryTest, CastsAndOverlapsIgnoreTriggersUnlessAsked) {
    roomWithWall();
    const Vec3 origin(0, 0, -6); // outside the room, looking through it at the wall
    const Vec3 ahead(0, 0, 1);

    auto ray = Physics::raycast(origin, ahead);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->gameObject, wall);
    EXPECT_NEAR(ray->distance, 10.75f, 1e-3f);
    EXPECT_NEAR(ray->normal.z, -1.0f, 1e-4f);
    EXPECT_NEAR(ray->point.z, 4.75f, 1e-3f);

    ray = Physics::raycast(origin, ahead, 100, Physics::kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->gameObject, room);
    EXPECT_NEAR(ray->distance, 3.0f, 1e-3f);

    // The distance is the travel of the sphere's centre, not of its surface: the wall face is
    // 10.75 away, less the radius of 0.5, gives 10.25.
    auto swept = Physics::sphereCast(origin, 0.5f, ahead);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->gameObject, wall);
    EXPECT_NEAR(swept->distance, 10.25f, 1e-2f);
    swept = Physics::sphereCast(origin, 0.5f, ahead, 100, Physics::kAllLayers, QueryTriggers::Collide);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->gameObject, room);

    // The hits are expected nearest first: the room at 3, then the wall at 10.75. With the default
    // trigger setting the wall alone is left.
    auto all = Physics::raycastAll(origin, ahead, 100, Physics::kAllLayers, QueryTriggers::Collide);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject, room);
    EXPECT_EQ(all[1].gameObject, wall);
    EXPECT_EQ(Physics::raycastAll(origin, ahead).size(), 1u);

    EXPECT_THAT(Physics::overlapSphere({0, 0, 0}, 1), ::testing::IsEmpty());
    EXPECT_FALSE(Physics::checkSphere({0, 0, 0}, 1));
    EXPECT_THAT(Physics::overlapSphere({0, 0, 0}, 1, Physics::kAllLayers, QueryTriggers::Collide),
                ::testing::ElementsAre(room->getComponent<engine::Collider>()));
    // This sphere reaches z = 5, past the wall's face at 4.75, so a solid collider is found
    // without asking for triggers.
    EXPECT_TRUE(Physics::checkSphere({0, 0, 4.5f}, 0.5f));

    // Out of reach, and degenerate input.
    EXPECT_FALSE(Physics::raycast(origin, ahead, 10.0f));
    // A direction without length, a negative reach and a NaN origin must each come back as no hit.
    EXPECT_FALSE(Physics::raycast(origin, Vec3(0)));
    EXPECT_FALSE(Physics::raycast(origin, ahead, -1.0f));
    EXPECT_FALSE(Physics::raycast(Vec3(NAN, 0, 0), ahead));
}

TEST_F(QueryTest, CastsDoNotReportTheColliderTheyStartInside) {
    emptyScene();
    floor();
    GameObject* player = object("Player", {0, 1, 0});
    auto* capsule = player->addComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(2.0f);
    body(player)->setFreezeRotation(true);
    step(5);

    // The ground check: a sphere a little thinner than the capsule, from its centre down.
    const float reach = (2.0f / 2 - 0.4f) + 0.1f;
    // The sweep starts inside the player's own capsule, which must not hide the floor. The centre
    // is 1 m up and the radius is 0.36, so it touches after 0.64, within the reach of 0.7.
    const auto ground = Physics::sphereCast(player->transform().position(), 0.4f * 0.9f, {0, -1, 0}, reach);
    ASSERT_TRUE(ground);
    EXPECT_EQ(ground->gameObject->name(), "Floor");
    EXPECT_NEAR(ground->normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(ground->distance, 1.0f - 0.36f, 0.02f);

    // The eye ray from inside the head goes out through the capsule to what is ahead.
    GameObject* door = box("Door", {0, 1.6f, 2}, {1, 2, 0.1f});
    // The door's near face is at z = 1.95: inside the reach of 2.4, but beyond the 1.5 tried next,
    // where the capsule around the start must not turn up as a hit either.
    const auto aim = Physics::raycast({0, 1.6f, 0}, {0, 0, 1}, 2.4f);
    ASSERT_TRUE(aim);
    EXPECT_EQ(aim->gameObject, door);
    EXPECT_FALSE(Physics::raycast({0, 1.6f, 0}, {0, 0, 1}, 1.5f));

    // Starting inside or against something: neither a ray nor a sphere reports it.
    EXPECT_FALSE(Physics::raycast({0, 1.6f, 2}, {0, 0, 1}, 1.0f));
    // The door ends at z = 2.05 and this sphere reaches back to 1.8, so they overlap at the start.
    // Neither moving further in nor sliding upwards along the door may report it.
    EXPECT_FALSE(Physics::sphereCast({0, 1.6f, 2.3f}, 0.5f, {0, 0, -1}, 1.0f));
    EXPECT_FALSE(Physics::sphereCast({0, 1.6f, 2.3f}, 0.5f, {0, 1, 0}, 0.5f));
    // From z = 3.5 the sphere starts clear of the door and touches it after 3.5 - 2.05 - 0.5 =
    // 0.95.
    EXPECT_EQ(Physics::sphereCast({0, 1.6f, 3.5f}, 0.5f, {0, 0, -1}, 2.0f)->gameObject, door);
}

TEST_F(QueryTest, ASphereCastMeetsABodyOnlyFromOutsideItHoweverDeepItStarts) {
    emptyScene();
    GameObject* pillar = object("Pillar", {0, 1, 0});
    auto* capsule = pillar->addComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(2.0f);
    // Kinematic, so that gravity does not move the bodies away from the positions the distances
    // are worked out from.
    body(pillar)->setKinematic(true);
    GameObject* ball = sphere("Ball", {0, 1, 5}, 0.5f);
    body(ball)->setKinematic(true);
    step();
    // A sphere of 0.3 swept towards each body's axis from `d` away: overlapping at its start
    // while d < 0.7 (the pillar) or d < 0.8 (the ball).
    for (const float d : {0.0f, 0.2f, 0.5f, 0.68f, 0.695f, 0.705f, 0.72f, 1.2f}) {
        // At y = 1.3 the sweep meets the straight part of the capsule, which runs from 0.4 to 1.6,
        // so contact is at 0.4 + 0.3 = 0.7 from the axis. From d = 1.2 the travel is 0.5; 0.695
        // and 0.705 test just either side of the limit.
        const auto hit = Physics::sphereCast({d, 1.3f, 0}, 0.3f, {-1, 0, 0}, 3.0f);
        if (d < 0.7f) {
            EXPECT_FALSE(hit) << d;
        } else {
            ASSERT_TRUE(hit) << d;
            EXPECT_EQ(hit->gameObject, pillar);
            EXPECT_NEAR(hit->distance, d - 0.7f, 2e-3f) << d;
        }
        // The extra 0.1 shifts the same values of d around the ball's limit of 0.5 + 0.3 = 0.8:
        // 0.705 starts at 0.805 and travels only 0.005.
        const auto ballHit = Physics::sphereCast({0, 1 + d + 0.1f, 5}, 0.3f, {0, -1, 0}, 3.0f);
        if (d + 0.1f < 0.8f) {
            EXPECT_FALSE(ballHit) << d;
        } else {
            ASSERT_TRUE(ballHit) << d;
            EXPECT_NEAR(ballHit->distance, d + 0.1f - 0.8f, 2e-3f) << d;
        }
    }
    // A body of two parts: starting deep inside one still meets the other.
    GameObject* twin = object("Twin", {0, 1, -5});
    body(twin)->setKinematic(true);
    // Positions are given in world space even when a parent is passed: the sweep below starts at
    // this very point, the centre of the left sphere.
    GameObject* left = object("Left", {-1, 1, -5}, &twin->transform());
    left->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    GameObject* right = object("Right", {1, 1, -5}, &twin->transform());
    right->addComponent<engine::SphereCollider>()->setRadius(0.5f);
    step();
    // The start overlap rules out the left collider only, not the whole body. The right one is 2 m
    // away, less the radii 0.5 + 0.2, which leaves 1.3.
    const auto across = Physics::sphereCast({-1, 1, -5}, 0.2f, {1, 0, 0}, 3.0f);
    ASSERT_TRUE(across);
    EXPECT_EQ(across->gameObject, right);
    EXPECT_NEAR(across->distance, 2.0f - 0.7f, 2e-3f);
}

TEST_F(QueryTest, LayerMasksFilterCasts) {
    emptyScene();
    GameObject* near = box("Near", {0, 0, 2}, {2, 2, 0.2f});
    GameObject* far = box("Far", {0, 0, 4}, {2, 2, 0.2f});
    near->setLayer(8);
    far->setLayer(9);
    struct Case {
        uint32_t mask;
        GameObject* expected;
    };
    // Covers every layer, one layer, all but one, and a layer that neither box is on, for which no
    // hit is expected.
    for (const Case& c : {Case{Physics::kAllLayers, near}, Case{1u << 9, far}, Case{~(1u << 8), far},
                          Case{1u << 8, near}, Case{1u << 0, nullptr}}) {
        SCOPED_TRACE(c.mask);
        const auto hit = Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, c.mask);
        EXPECT_EQ(hit ? hit->gameObject : nullptr, c.expected);
        const auto swept = Physics::sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 100, c.mask);
        EXPECT_EQ(swept ? swept->gameObject : nullptr, c.expected);
        // The sphere spans z from 3.5 to 4.5, out of reach of the near box, so the answer depends
        // only on whether the mask contains layer 9.
        EXPECT_EQ(Physics::checkSphere(far->transform().position(), 0.5f, c.mask),
                  c.expected == far || c.mask == Physics::kAllLayers);
    }
    // A layer change is seen by the next cast.
    near->setLayer(9);
    EXPECT_EQ(Physics::raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 9)->gameObject, near);
}

TEST_F(QueryTest, MeshCollidersAreSolidAndCastable) {
    emptyScene();
    // A 10 × 10 ground of two triangles at y = 0.
    GameObject* ground = object("Ground", {0, 0, 0});
    auto* mesh = ground->addComponent<engine::MeshCollider>();
    // Both triangles are wound so that their normals point up, towards the crate that lands on
    // them.
    ASSERT_TRUE(mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2}));
    GameObject* crate = box("Crate", {1, 2, 1}, {1, 1, 1});
    body(crate);
    step(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    // Aimed at x = z = -2, well clear of the crate, which covers 0.5 to 1.5 on both axes.
    const auto hit = Physics::raycast({-2, 3, -2}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject, ground);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-3f);

    engine::LogCapture log;
    // Two indices do not make a triangle, and in the next call indices 1 and 2 point past the
    // single vertex. Both must be refused with a log message that names the object.
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}}, {0, 0}));
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}}, {0, 1, 2}));
    EXPECT_TRUE(log.contains("MeshCollider of Ground"));
    EXPECT_EQ(mesh->triangleCount(), 2u); // the old mesh stays
}

TEST_F(QueryTest, IgnoreCollisionLetsARestingBodyFallThroughAndCanBeUndone) {
    emptyScene();
    GameObject* ground = floor();
    GameObject* crate = box("Crate", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = body(crate);
    probe(crate);
    step(150); // resting and asleep
    ASSERT_TRUE(rb->isSleeping());
    EXPECT_EQ(PhysicsProbe::count("collision", "Crate", "Floor"), 1);

    auto* a = crate->getComponent<engine::Collider>();
    auto* b = ground->getComponent<engine::Collider>();
    Physics::ignoreCollision(*a, *b);
    // Asked with the arguments swapped, because the ignored pair has no order.
    EXPECT_TRUE(Physics::isCollisionIgnored(*b, *a));
    // The crate was asleep, so it falls only if ignoring the pair also wakes it. Half a second of
    // free fall is over 1.2 m, enough to go from 0.5 to below -0.5.
    step(25);
    EXPECT_LT(crate->transform().position().y, -0.5f);

    // Undone while it is deep inside the floor: contact resumes (Bullet pushes it out one way or the other).
    Physics::ignoreCollision(*a, *b, false);
    EXPECT_FALSE(Physics::isCollisionIgnored(*a, *b));
    step();
    // The contact counts as a new one, so the total goes from 1 to 2 after a single step.
    EXPECT_EQ(PhysicsProbe::count("collision", "Crate", "Floor"), 2);
}

TEST_F(QueryTest, LayerCollisionMatrixKeepsLayersApart) {
    emptyScene();
    GameObject* ground = floor();
    ground->setLayer(10);
    GameObject* ghost = box("Ghost", {0, 1, 0}, {1, 1, 1});
    ghost->setLayer(11);
    body(ghost);
    GameObject* crate = box("Crate", {3, 1, 0}, {1, 1, 1});
    body(crate);
    GameObject* area = box("Area", {3, -1, 3}, {2, 2, 2}, true);
    area->setLayer(11);
    probe(area);
    GameObject* visitor = sphere("Visitor", {3, -1, 3}, 0.3f);
    visitor->setLayer(10);

    // Layers 10 and 11 are kept apart for two pairs at once: ghost and floor, which are solid, and
    // visitor and area, where one is a trigger. The crate stays on the default layer as the
    // control.
    Physics::ignoreLayerCollision(10, 11);
    EXPECT_TRUE(Physics::isLayerCollisionIgnored(11, 10));
    step(40);
    EXPECT_LT(ghost->transform().position().y, -0.5f);             // through the floor
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.02f);     // layer 0 still lands
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Visitor"), 0); // triggers obey it too

    Physics::ignoreLayerCollision(10, 11, false);
    // The visitor has been inside the area all along, so lifting the rule is enough to start the
    // overlap on the next step.
    step();
    EXPECT_EQ(PhysicsProbe::count("enter", "Area", "Visitor"), 1);
}

} // namespace
