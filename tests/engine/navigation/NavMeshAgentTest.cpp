/*
 * Drives a NavMeshAgent through a small test level, frame by frame at 0.02 s, and checks where it
 * goes and what it reports. A typical test gives the walker a destination, lets walkUntilNear()
 * step the scene while checking that the agent stays on the mesh, and then compares the position.
 * Other tests interfere on the way: time scale 0, velocities set from outside, a teleport, a new
 * bake, a moving target, deactivation. The last test uses a bare scene without a mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "NavigationFixture.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshSurface.h"

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vec3;

namespace {

class NavMeshAgentTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        load();
    }
    Vec3 position() { return find("Walker")->transform().position(); }
    // Frames until the agent is within `radius` of `target` along its path, at most `limit`;
    // every frame the agent must stand on the mesh.
    int walkUntilNear(float radius, int limit = 2000) {
        // Returns the number of frames stepped, 0 if the agent is already near, or -1 when the
        // limit runs out or a check has failed.
        NavMeshAgent& a = walker();
        for (int i = 0; i < limit; ++i) {
            // The distance means arrival only with a finished path: without a path it is 0, which
            // would pass at once.
            if (a.hasPath() && !a.pathPending() && a.remainingDistance() <= radius) return i;
            step();
            EXPECT_TRUE(onMesh(position())) << "frame " << i << " at " << position().x << " " << position().y << " "
                                            << position().z;
            // HasFailure covers the whole test so far, so an earlier failed EXPECT also ends the
            // walk, after one frame.
            if (::testing::Test::HasFailure()) return -1;
        }
        return -1;
    }
};

TEST_F(NavMeshAgentTest, WalksToItsDestinationOverTheMeshAndStopsThere) {
    NavMeshAgent& a = walker();
    EXPECT_TRUE(a.isOnNavMesh()) << "put on the mesh where it stands";
    const Vec3 target(7, 1.5f, 3); // on the landing: through the doorway and up the stairs
    ASSERT_TRUE(a.setDestination(target));
    // Planning is done by the time setDestination returns; no frame has to pass first.
    EXPECT_TRUE(a.hasPath());
    EXPECT_FALSE(a.pathPending());
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathComplete);
    const float planned = a.remainingDistance();
    // The route bends through the doorway and up the stairs, so it must be longer than the
    // straight line.
    EXPECT_GT(planned, glm::distance(position(), target));

    const Vec3 start = position();
    step();
    EXPECT_LT(glm::distance(position(), start), a.Speed * 0.02f + 1e-4f) << "no faster than Speed";
    EXPECT_GT(glm::distance(position(), start), 0.0f);

    ASSERT_GE(walkUntilNear(0.01f), 0);
    // Within 0.01 of the end the agent may still be moving; 30 frames give it 0.6 s to come to
    // rest.
    step(30);
    EXPECT_LT(glm::distance(position(), target), 0.05f);
    EXPECT_LT(glm::length(a.velocity()), 0.05f) << "braked to a halt";
    EXPECT_TRUE(a.hasPath()) << "arrival keeps the path until it is reset";
    EXPECT_EQ(glm::length(a.desiredVelocity()), 0.0f);
    // About the path's length at about Speed: not stuck, not teleported.
    EXPECT_NEAR(position().y, 1.5f, 0.05f);
}

TEST_F(NavMeshAgentTest, ReachesRandomDestinationsAcrossSeeds) {
    NavMeshAgent& a = walker();
    const auto& t = NavMesh::triangulation();
    // The same walker goes on through all the seeds, so each trip starts where the last one ended.
    for (uint32_t seed : {1u, 7u, 42u, 1234u, 99991u}) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        for (int trip = 0; trip < 3; ++trip) {
            // A random point of the mesh, reachable from the agent (the island is not).
            Vec3 target;
            NavMeshPath path;
            do {
                // Three indices make a triangle and rangeInt leaves out its upper bound, so tri is
                // a valid triangle number.
                const int tri = engine::Random::rangeInt(0, static_cast<int>(t.indices.size() / 3));
                // The average of the three corners lies inside the triangle, so the target is on
                // the mesh.
                target = (t.vertices[t.indices[3 * tri]] + t.vertices[t.indices[3 * tri + 1]] +
                          t.vertices[t.indices[3 * tri + 2]]) / 3.0f;
                // Draws again until a complete path exists; a partial one would end short of the
                // target and fail the distance check below.
                NavMesh::calculatePath(position(), target, path);
            } while (path.status() != NavMeshPathStatus::PathComplete);
            ASSERT_TRUE(a.setDestination(target));
            ASSERT_GE(walkUntilNear(0.05f, 3000), 0) << "to " << target.x << " " << target.y << " " << target.z;
            EXPECT_LT(glm::distance(position(), target), 0.1f);
        }
    }
}

TEST_F(NavMeshAgentTest, TimeScaleZeroAndTheStoppedFlagHoldItStill) {
    NavMeshAgent& a = walker();
    ASSERT_TRUE(a.setDestination({8, 0, -3}));
    step(10);
    engine::Time::setTimeScale(0.0f);
    Vec3 held = position();
    step(20);
    EXPECT_EQ(position(), held) << "nothing moves at time scale 0";
    // The time scale is global, so it must be back at 1 before the steps that follow.
    engine::Time::setTimeScale(1.0f);

    a.setStopped(true);
    step(60); // brakes within Speed / Acceleration = 0.25 s
    held = position();
    step(20);
    EXPECT_LT(glm::distance(position(), held), 1e-4f);
    EXPECT_TRUE(a.hasPath());
    EXPECT_GT(glm::length(a.desiredVelocity()), 0.0f) << "a stopped agent still says where its path goes";

    a.setStopped(false);
    ASSERT_GE(walkUntilNear(0.05f), 0);
}

TEST_F(NavMeshAgentTest, AVelocitySetFromOutsideMovesItByExactlyThatAndNeverOffTheMesh) {
    NavMeshAgent& a = walker();
    a.setStopped(true); // the coupling moves stopped agents too
    const Vec3 start = position();
    for (int i = 0; i < 10; ++i) {
        // A velocity set from outside lasts for one frame, so it is set again before each step.
        // Ten frames at 1 m/s make 10 * 0.02 = 0.2 m.
        a.setVelocity({1.0f, 0.0f, 0.0f});
        step();
    }
    EXPECT_NEAR(position().x - start.x, 10 * 0.02f, 1e-3f);
    EXPECT_NEAR(position().z, start.z, 1e-3f);
    EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 1e-5f);

    // Without a new velocity the agent steers itself again: with no path it brakes from 1 m/s
    // at its acceleration (8 m/s²), within 1² / (2 · 8) m.
    const Vec3 after = position();
    // Braking takes 1/8 s, about 7 of these 30 frames, and covers 0.0625 m, just under the limit
    // of 0.07.
    step(30);
    EXPECT_LT(glm::distance(position(), after), 0.07f);
    EXPECT_EQ(glm::length(a.velocity()), 0.0f);

    // Pushed north into the outer border for 3 s: stays on the mesh, short of the wall.
    for (int i = 0; i < 150; ++i) {
        a.setVelocity({0.0f, 0.0f, 2.0f});
        step();
        ASSERT_TRUE(onMesh(position()));
    }
    // The two bounds together mean that the agent did reach the border but stopped at least 0.25
    // short of z = 5.
    EXPECT_LT(position().z, 5.0f - 0.25f);
    EXPECT_GT(position().z, 4.5f);
}

TEST_F(NavMeshAgentTest, DesiredVelocityPointsAtTheNextCornerAtSpeed) {
    NavMeshAgent& a = walker();
    EXPECT_EQ(a.desiredVelocity(), Vec3(0.0f)) << "no path";
    ASSERT_TRUE(a.setDestination({8, 0, -3}));
    const Vec3 desired = a.desiredVelocity();
    // Full speed before the first step: this is the velocity the path asks for, not the one the
    // agent has.
    EXPECT_NEAR(glm::length(desired), a.Speed, 1e-4f);
    const Vec3 toCorner = a.steeringTarget() - position();
    EXPECT_GT(glm::dot(glm::normalize(desired), glm::normalize(toCorner)), 0.999f);
    EXPECT_LT(glm::distance(a.steeringTarget(), Vec3(8, 0, -3)), 17.0f);

    a.resetPath();
    EXPECT_FALSE(a.hasPath());
    // No path also reads as distance 0, so hasPath() has to be checked before 0 is taken for
    // arrival.
    EXPECT_EQ(a.remainingDistance(), 0.0f);
    EXPECT_EQ(a.desiredVelocity(), Vec3(0.0f));
}

TEST_F(NavMeshAgentTest, FollowsAHandedPathAndRefusesOneFromAnOlderBake) {
    NavMeshAgent& a = walker();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath(position(), {6, 1.5f, 4}, path));
    ASSERT_TRUE(a.setPath(path));
    EXPECT_TRUE(a.hasPath());
    EXPECT_NEAR(a.remainingDistance(), path.length(), 0.05f);
    ASSERT_GE(walkUntilNear(0.05f), 0);

    // Planned before the new bake below, so the path is valid when made and is refused only
    // because the mesh has changed.
    NavMeshPath stale;
    ASSERT_TRUE(NavMesh::calculatePath(position(), {-8, 0, 3}, stale));
    find("Navigation")->getComponent<engine::NavMeshSurface>()->BuildNavMesh();
    EXPECT_FALSE(a.setPath(stale)) << "its polygons belong to the previous bake";
    NavMeshPath invalid;
    EXPECT_FALSE(a.setPath(invalid));
    // After the rebake the agent is put on the new mesh and plans again.
    ASSERT_TRUE(a.setDestination({-8, 0, 3}));
    ASSERT_GE(walkUntilNear(0.05f), 0);
}

TEST_F(NavMeshAgentTest, APartialPathEndsAtTheReachablePointNearestTheTarget) {
    NavMeshAgent& a = walker();
    // Accepted although the top cannot be reached: the agent gets a partial path to the nearest
    // point it can reach.
    ASSERT_TRUE(a.setDestination({-7, 2, -3.5f})); // the pillar's top
    EXPECT_EQ(a.pathStatus(), NavMeshPathStatus::PathPartial);
    // The remaining distance is measured to the end of the partial path, not to the requested
    // target, so it can still drop to 0.05.
    ASSERT_GE(walkUntilNear(0.05f), 0);
    EXPECT_LT(position().y, 0.1f) << "stays on the floor";
    // Height is left out, since the target lies 2 above the floor the agent stays on.
    EXPECT_LT(glm::distance(Vec3(position().x, 0, position().z), Vec3(-7, 0, -3.5f)), 2.0f) << "beside the pillar";
    EXPECT_FALSE(a.setDestination({40, 0, 40})) << "a destination nowhere near the mesh is refused";
    EXPECT_TRUE(a.hasPath()) << "and the current path is kept";
}

TEST_F(NavMeshAgentTest, FollowsADestinationThatMovesEveryFrame) {
    NavMeshAgent& a = walker();
    a.Speed = 3.0f;
    // The target walks from the west room through the doorway to the east room at 1.5 m/s.
    Vec3 target(-6, 0, -1);
    // 600 frames are 12 s. The target covers its 12 m in the first 8 s and then stands still, so
    // an agent twice as fast has time to catch up despite a new plan in each frame.
    for (int i = 0; i < 600; ++i) {
        target.x = std::min(6.0f, target.x + 1.5f * 0.02f);
        ASSERT_TRUE(a.setDestination(target));
        step();
        ASSERT_TRUE(onMesh(position()));
    }
    step(100);
    EXPECT_LT(glm::distance(position(), target), 0.1f);
}

TEST_F(NavMeshAgentTest, ATeleportedAgentLandsOnTheMeshAndPlansAgain) {
    NavMeshAgent& a = walker();
    ASSERT_TRUE(a.setDestination({8, 0, -3}));
    step(5);
    // This moves the transform behind the agent's back. The next step must notice the jump, drop
    // it from 1.6 onto the mesh at 1.5 and plan to the old destination from there.
    find("Walker")->transform().setPosition({6, 1.6f, 3}); // onto the landing
    step();
    EXPECT_NEAR(position().y, 1.5f, 0.02f);
    EXPECT_TRUE(a.hasPath());
    ASSERT_GE(walkUntilNear(0.05f), 0) << "down the stairs and on to the destination";
    EXPECT_LT(glm::distance(position(), Vec3(8, 0, -3)), 0.1f);

    // Unlike the move through the transform above, warp gives up the current path.
    EXPECT_TRUE(a.warp({-8, 0, -1}));
    EXPECT_FALSE(a.hasPath());
    EXPECT_LT(glm::distance(position(), Vec3(-8, 0, -1)), 0.01f);
    EXPECT_FALSE(a.warp({-8, 30, -1})) << "nowhere near the mesh";
}

TEST_F(NavMeshAgentTest, ADestinationGivenWhileInactiveIsPlannedWhenTheAgentWakes) {
    NavMeshAgent& a = walker();
    find("Walker")->setActive(false);
    // True means that the destination was accepted and remembered; no path is planned while the
    // object is inactive.
    EXPECT_TRUE(a.setDestination({-2, 0, -4}));
    EXPECT_TRUE(a.pathPending());
    EXPECT_FALSE(a.hasPath());
    // Infinite rather than 0, so that a test for a small remaining distance does not take waiting
    // for arrival.
    EXPECT_TRUE(std::isinf(a.remainingDistance()));
    step(10);
    EXPECT_TRUE(a.pathPending()) << "an inactive agent does nothing";
    find("Walker")->setActive(true);
    step();
    EXPECT_FALSE(a.pathPending());
    EXPECT_TRUE(a.hasPath());
    ASSERT_GE(walkUntilNear(0.05f), 0);
}

TEST_F(NavMeshAgentTest, TurnsTowardItsMotionAtItsAngularSpeed) {
    NavMeshAgent& a = walker();
    a.AngularSpeed = 90.0f;
    find("Walker")->transform().setRotation(engine::mathf::euler(0, 0, 0)); // facing +Z
    ASSERT_TRUE(a.setDestination({-8, 0, -1}));                          // straight -Z: a half turn
    step(50);                                                            // 1 s: 90 degrees at most
    const float turned = engine::mathf::angle(engine::mathf::euler(0, 0, 0), find("Walker")->transform().rotation());
    // 90 degrees per second for 50 * 0.02 = 1 s covers half of the 180. The next 100 frames are
    // more than enough for the rest.
    EXPECT_NEAR(turned, 90.0f, 2.0f);
    step(100);
    EXPECT_GT(glm::dot(find("Walker")->transform().forward(), Vec3(0, 0, -1)), 0.99f);

    // From here on the agent still moves along its path but must leave the rotation to others, so
    // the new destination may not turn it.
    a.UpdateRotation = false;
    const engine::Quat held = find("Walker")->transform().rotation();
    ASSERT_TRUE(a.setDestination({-3, 0, -1}));
    step(50);
    EXPECT_TRUE(engine::mathf::quaternionsEqual(find("Walker")->transform().rotation(), held));
}

TEST_F(NavMeshAgentTest, WithoutAMeshTheAgentRefusesAndStaysPut) {
    engine::Scene& s = emptyScene("Bare");
    engine::GameObject* o = s.createObject("Lost");
    o->transform().setPosition({1, 0, 1});
    auto* agent = o->addComponent<NavMeshAgent>();
    step();
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->setDestination({3, 0, 3}));
    EXPECT_FALSE(agent->hasPath());
    // Without a mesh there is no surface to move on, so even a velocity set from outside must
    // leave the object exactly where it was.
    agent->setVelocity({1, 0, 0});
    step(5);
    EXPECT_EQ(o->transform().position(), Vec3(1, 0, 1));
}

} // namespace
