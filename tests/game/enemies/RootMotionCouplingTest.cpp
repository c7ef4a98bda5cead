/*
 * Checks that a navigating enemy moves at the pace of its walk clip and that the agent and the
 * body stay together while it does. The setup puts an animator and the coupling on the scene's
 * walker beside its agent, and each test then steps frames and compares body positions. Motion
 * comes from the clip, while the path steers the heading, so the tests cover a route with a turn,
 * a stopped agent and frozen time.
 */
#include "enemies/EnemiesFixture.h"

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/ArtificialIntelligenceSystem.h"
#include "game/enemies/EnemyNavigation.h"

using engine::NavMeshAgent;
using engine::Vec3;

namespace {

// The walker of NavRoom given the fixture "Walker" controller, whose Walk clip moves the root
// 1 m/s forward, and the coupling.
class RootMotionCouplingTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR); // the fixture controllers
        loadFixture("NavRoom");
        engine::GameObject* walker = find("Walker");
        animator_ = walker->addComponent<engine::Animator>();
        animator_->Controller = "Walker";
        coupling_ = walker->addComponent<game::ArtificialIntelligenceSystem>();
        // The agent is part of the loaded scene while the coupling is added here, so the link is
        // set by hand before the first step runs it.
        coupling_->MyNavMeshAgent = walker->getComponent<NavMeshAgent>();
        step();
    }
    NavMeshAgent& agent() { return component<NavMeshAgent>("Walker"); }
    engine::Transform& body() { return find("Walker")->transform(); }

    engine::Animator* animator_ = nullptr;
    game::ArtificialIntelligenceSystem* coupling_ = nullptr;
};

TEST_F(RootMotionCouplingTest, TheAgentAdvancesByTheAnimationAndTheBodyTurnsAlongThePath) {
    game::EnemyNavigation nav(game::EnemyNavigation::Variant::HandPath);
    float near = 0.0f;
    const Vec3 target(8, 0, -3); // through the doorway: the path turns
    nav.SetAgentDestination(&agent(), target, 1.0f, near);
    // Read before any step, so this is the length of the whole path and not of what is left of it.
    const float planned = agent().remainingDistance();
    float walked = 0.0f;
    int frames = 0;
    // The cap of 2000 frames is 40 s at 0.02 s a frame, enough for 40 m; a walker that never
    // arrives leaves the loop and fails the assertion after it.
    for (; frames < 2000 && !agent().isStopped(); ++frames) {
        const Vec3 before = body().position();
        step();
        const float moved = glm::distance(before, body().position());
        // The clip's 1 m/s, once: the animator does not also move the body.
        ASSERT_NEAR(moved, 0.02f, 2e-3f) << "frame " << frames;
        ASSERT_TRUE(onMesh(body().position())) << "frame " << frames;
        walked += moved;
        // Facing where the agent wants to go (as of this frame's animation step).
        const Vec3 desired = agent().desiredVelocity();
        // A nearly zero velocity has no direction to normalize, and the first frame is left out of
        // the facing check. A dot product of 0.9 lets the body lag by about 26 degrees in a turn.
        if (glm::length(Vec3(desired.x, 0, desired.z)) > 0.1f && frames > 0) {
            EXPECT_GT(glm::dot(body().forward(), glm::normalize(Vec3(desired.x, 0, desired.z))), 0.9f) << frames;
        }
        nav.SetAgentDestination(&agent(), target, 1.0f, near);
    }
    ASSERT_TRUE(agent().isStopped()) << "arrived";
    EXPECT_LT(glm::distance(body().position(), target), 1.1f);
    // The walk ends about 1 m short of the target, so a planned path of 12 m should give about 11
    // m walked, give or take 1 m for corners.
    EXPECT_NEAR(walked, planned - 1.0f, 1.0f) << "along the path, at the clip's pace";
}

TEST_F(RootMotionCouplingTest, AStoppedAgentStillMovesByItsAnimation) {
    agent().setStopped(true);
    const Vec3 start = body().position();
    step(50);
    // 50 steps of 0.02 s are 1 s, which at 1 m/s is 1 m.
    EXPECT_NEAR(glm::distance(start, body().position()), 1.0f, 0.03f) << "the coupling sets the velocity every frame";
    EXPECT_NEAR(body().position().z - start.z, 1.0f, 0.03f) << "straight on: no path to turn toward";
}

TEST_F(RootMotionCouplingTest, NothingMovesAtTimeScaleZero) {
    agent().setDestination({8, 0, -3});
    // Gets the walker going first, so that standing still afterwards is due to the time scale.
    step(10);
    engine::Time::setTimeScale(0.0f);
    const Vec3 held = body().position();
    step(20);
    EXPECT_EQ(body().position(), held);
    // The time scale is static and outlives the walker, so it is put back.
    engine::Time::setTimeScale(1.0f);
}

} // namespace
