/*
 * Checks how an agent is sent to a point, stopped, and given random points to roam to. The first
 * tests use a prepared room; IslandsTest replaces it with platforms built in code that no path
 * connects, and two of its tests swap in a smaller scene again. Tests that draw points from a mesh
 * seed the generator first, so a failing seed can be run again. The agent() helper looks for an
 * object named Walker, so a scene must have one before it is called.
 */
#include "enemies/EnemiesFixture.h"

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyNavigation.h"

using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vec3;
using game::EnemyNavigation;

namespace {

const char* variantName(EnemyNavigation::Variant v) {
    return v == EnemyNavigation::Variant::HandPath ? "maid (hands a path)" : "girl ghost / Queen (sets the destination)";
}

// tests/fixtures/scenes/NavRoom.json (see tests/engine/navigation/NavigationFixture.h): the
// walker starts at (-8, 0, 3) in the west room; the landing is up the stairs in the east room.
class EnemyNavigationTest : public EnemiesFixture {
protected:
    NavMeshAgent& agent() { return component<NavMeshAgent>("Walker"); }
    Vec3 position() { return find("Walker")->transform().position(); }
    // A path can be found and yet end short of the point, so the status is checked as well as the
    // return value.
    bool reachable(const Vec3& p) {
        NavMeshPath path;
        return agent().calculatePath(p, path) && path.status() == NavMeshPathStatus::PathComplete;
    }
};

TEST_F(EnemyNavigationTest, SetAgentDestinationStopsTheAgentOnArrivalForBothVariants) {
    for (auto variant : {EnemyNavigation::Variant::HandPath, EnemyNavigation::Variant::SetDestination}) {
        SCOPED_TRACE(variantName(variant));
        // Loading again for the second variant puts the walker back at its start; otherwise it
        // would begin near the target and the frame count below would fail.
        loadFixture("NavRoom");
        EnemyNavigation nav(variant);
        float near = 0.0f;
        const Vec3 target(7, 1.5f, 3);
        int frames = 0;
        for (; frames < 1500; ++frames) {
            // Repeated before each step, because this call is what raises the stop flag once the
            // remaining distance is 3 or less. It also writes the 3.0 it was given into near,
            // which began at 0.
            nav.SetAgentDestination(&agent(), target, 3.0f, near);
            if (agent().isStopped()) break;
            ASSERT_GT(agent().remainingDistance(), 3.0f) << "the flag is cleared while far";
            step();
        }
        EXPECT_EQ(near, 3.0f);
        ASSERT_TRUE(agent().isStopped()) << "arrived within 1500 frames";
        EXPECT_TRUE(agent().hasPath());
        EXPECT_LE(agent().remainingDistance(), 3.0f);
        EXPECT_GT(frames, 100) << "it walked there (over 17 m at 2 m/s)";
        EXPECT_TRUE(onMesh(position()));
        // Called again at the destination: stays stopped; sent far away: goes again at once.
        nav.SetAgentDestination(&agent(), target, 3.0f, near);
        EXPECT_TRUE(agent().isStopped());
        nav.SetAgentDestination(&agent(), {-8, 0, -1}, 3.0f, near);
        EXPECT_FALSE(agent().isStopped());
    }
}

TEST_F(EnemyNavigationTest, ATargetFarFromTheMeshChangesNothing) {
    loadFixture("NavRoom");
    EnemyNavigation nav(EnemyNavigation::Variant::HandPath);
    float near = 0.0f;
    // Raised by hand beforehand, so that a call which wrongly cleared the flag would show.
    agent().setStopped(true);
    nav.SetAgentDestination(&agent(), {40, 0, 40}, 3.0f, near);
    EXPECT_EQ(near, 3.0f);
    EXPECT_FALSE(agent().hasPath());
    EXPECT_TRUE(agent().isStopped()) << "no path, nothing remaining: the flag is left as it was";
    // The distance is written out even without an agent: near goes from 3 to 5.
    nav.SetAgentDestination(nullptr, {0, 0, 0}, 5.0f, near);
    EXPECT_EQ(near, 5.0f) << "a missing agent is skipped";
}

TEST_F(EnemyNavigationTest, StopSetsTheFlagAndClearsThePath) {
    loadFixture("NavRoom");
    ASSERT_TRUE(agent().setDestination({8, 0, -3}));
    EnemyNavigation::Stop(&agent());
    EXPECT_TRUE(agent().isStopped());
    EXPECT_FALSE(agent().hasPath());
    EnemyNavigation::Stop(nullptr);
}

TEST_F(EnemyNavigationTest, RandomLocationsAreWholeTrianglePointsTheAgentCanReach) {
    loadFixture("NavRoom");
    EnemyNavigation nav(EnemyNavigation::Variant::SetDestination);
    for (uint32_t seed : {3u, 11u, 2024u, 77777u}) {
        engine::Random::seed(seed);
        for (int i = 0; i < 10; ++i) {
            const Vec3 p = nav.GetRandomLocation(&agent());
            SCOPED_TRACE(std::to_string(seed) + ": " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                         std::to_string(p.z));
            EXPECT_TRUE(onMesh(p));
            EXPECT_TRUE(reachable(p)) << "the pillar's island is drawn again";
        }
    }
}

// Forty small platforms in the air, the agent on one of them: nearly every draw lands on a
// platform it cannot reach.
class IslandsTest : public EnemyNavigationTest {
protected:
    void SetUp() override {
        EnemyNavigationTest::SetUp();
        engine::Scene& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Islands"));
        auto* surface = s.createObject("Navigation")->addComponent<engine::NavMeshSurface>();
        surface->AgentRadius = 0.3f;
        // Eight columns by five rows, 4 apart, which leaves 2.4 of air between neighbours.
        // Platform 13 has column 13 % 8 = 5 and row 13 / 8 = 1, so it stands at (20, -0.5, 4); the
        // row needs the whole-number division before the cast. A box 1 high centred at -0.5 has
        // its top at 0.
        for (int i = 0; i < 40; ++i) {
            engine::GameObject* o = s.createObject("Platform " + std::to_string(i));
            o->transform().setPosition({static_cast<float>(i % 8) * 4.0f, -0.5f, static_cast<float>(i / 8) * 4.0f});
            o->addComponent<engine::BoxCollider>()->setSize({1.6f, 1, 1.6f});
        }
        engine::GameObject* walker = s.createObject("Walker");
        walker->addComponent<NavMeshAgent>();
        step();
        ASSERT_TRUE(agent().isOnNavMesh());
    }
};

TEST_F(IslandsTest, RedrawsAreCappedAndFallBackToADrawnPoint) {
    EnemyNavigation nav(EnemyNavigation::Variant::HandPath);
    // Three indices make a triangle. The replay below must draw from the same range as
    // GetRandomLocation, so it uses this count as its upper bound.
    const int triangles = static_cast<int>(engine::NavMesh::triangulation().indices.size() / 3);
    int fellBack = 0, found = 0;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        engine::Random::seed(seed);
        const Vec3 p = nav.GetRandomLocation(&agent());
        EXPECT_TRUE(onMesh(p)) << seed;
        // Taken before the reachability check, so that the state reflects just what
        // GetRandomLocation used.
        const auto after = engine::Random::state();
        if (reachable(p)) {
            ++found;
            continue;
        }
        // Every one of the draws was partial: exactly the cap's worth of numbers was used.
        ++fellBack;
        // Replays the seed from the start: one whole number for the triangle and two fractions for
        // the point in it, as many times as the cap allows. A change to the number or kind of
        // draws in GetRandomLocation must be made here too.
        engine::Random::seed(seed);
        for (int i = 0; i < EnemyNavigation::kMaxRandomDraws; ++i) {
            engine::Random::rangeInt(0, triangles);
            engine::Random::value();
            engine::Random::value();
        }
        EXPECT_EQ(engine::Random::state(), after) << seed;
    }
    EXPECT_GT(fellBack, 0) << "some seeds never draw the agent's own platform";
    EXPECT_GT(found, 0) << "and some do";
}

TEST_F(IslandsTest, AMeshWithoutTrianglesGivesTheAgentsOwnPosition) {
    // Platforms too small for the agent once eroded: nothing walkable.
    engine::Scene& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Crumbs"));
    s.createObject("Navigation")->addComponent<engine::NavMeshSurface>()->AgentRadius = 0.3f;
    // Erosion takes 0.3 from each side, and 0.5 - 0.6 leaves no width.
    s.createObject("Crumb")->addComponent<engine::BoxCollider>()->setSize({0.5f, 1, 0.5f});
    engine::GameObject* walker = s.createObject("Walker");
    walker->transform().setPosition({3, 0, 3});
    auto* lost = walker->addComponent<NavMeshAgent>();
    step();
    EnemyNavigation nav(EnemyNavigation::Variant::SetDestination);
    // With no triangle to draw from, the answer is where the agent stands; with no agent it is the
    // origin.
    EXPECT_EQ(nav.GetRandomLocation(lost), Vec3(3, 0, 3));
    EXPECT_EQ(nav.GetRandomLocation(nullptr), Vec3(0.0f));
    float near = 0.0f;
    nav.SetAgentDestination(lost, {3, 0, 3}, 3.0f, near);
    EXPECT_FALSE(lost->hasPath());
}

TEST_F(IslandsTest, ASinglePlatformIsEnough) {
    engine::Scene& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Raft"));
    s.createObject("Navigation")->addComponent<engine::NavMeshSurface>()->AgentRadius = 0.3f;
    engine::GameObject* raft = s.createObject("Raft");
    raft->transform().setPosition({0, -0.5f, 0});
    raft->addComponent<engine::BoxCollider>()->setSize({1.6f, 1, 1.6f});
    s.createObject("Walker")->addComponent<NavMeshAgent>();
    step();
    EnemyNavigation nav(EnemyNavigation::Variant::HandPath);
    engine::Random::seed(5);
    for (int i = 0; i < 10; ++i) {
        const Vec3 p = nav.GetRandomLocation(&agent());
        EXPECT_TRUE(onMesh(p));
        // Half of 1.6 less the 0.3 radius is 0.5, so points keep within 0.5 of the centre.
        EXPECT_LT(std::abs(p.x), 0.5f);
        EXPECT_LT(std::abs(p.z), 0.5f);
    }
}

} // namespace
