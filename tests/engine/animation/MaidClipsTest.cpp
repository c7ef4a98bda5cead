/*
 * Holds the maid's real controller and clips, read from the game's content and not from the
 * fixtures, to what the code driving her expects. One table of state names feeds the checks on
 * structure and on switching by bools; smaller tables give the expected speeds and turn angles.
 * The motion tests put an Animator on an object without bones, let root motion move it, and read
 * the result from its transform after a counted number of 0.02 s frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "support/EngineFixture.h"

// The maid's generated state machine (content/controllers/Maid.json, tools/characters): what her
// brain relies on. Her animation categories name bool parameters that are also states.
namespace {

// States that share one looping rule. Each string in names has to exist twice in the controller,
// as a bool parameter and as a state.
struct Category {
    const char* name;
    std::vector<const char*> names;
    bool loops;
};

// Must stay complete: the 13 names here are compared with the controller's parameter count, so a
// parameter added there needs an entry here too.
const std::vector<Category> kCategories = {
    {"Idle", {"Idle", "Look About"}, true},   {"Walk", {"Walk"}, true},
    {"Chase", {"Chase"}, true},               {"Run", {"Run"}, true},
    {"Attack", {"Attack", "Attack Claw"}, true}, {"HyperAttack", {"Hyper Attack"}, true},
    {"HitBack", {"Hit Back"}, false},         {"TurnRight", {"Turn Right"}, false},
    {"TurnBehind", {"Turn Behind"}, false},   {"TurnLeft", {"Turn Left"}, false},
    {"Death", {"Death"}, false},
};

class MaidClipsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Has to precede the load below, which looks the controller up under the content path.
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::AnimationClip::clearCache();
        engine::AnimatorController::clearCache();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        emptyScene();
        std::string error;
        controller = engine::AnimatorController::load("Maid", &error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // controller without checking it.
        ASSERT_TRUE(controller) << error;
    }
    // A body with the maid's animator and nothing else (bones missing are skipped).
    engine::Animator* body(float yaw = 0.0f) {
        engine::GameObject* o = scene().createObject("Maid");
        o->transform().setEulerAngles({0, yaw, 0});
        auto* a = o->addComponent<engine::Animator>();
        a->Controller = "Maid";
        // Lets the clips move the object itself, which is what the gait and turn tests measure.
        a->ApplyRootMotion = true;
        return a;
    }

    std::shared_ptr<const engine::AnimatorController> controller;
};

TEST_F(MaidClipsTest, EveryCategoryNameIsABoolAndAStateWithABoneClip) {
    ASSERT_GE(controller->findState("Animator"), 0);
    EXPECT_EQ(controller->defaultState, controller->findState("Animator")) << "her neutral state, requested at start";
    std::size_t names = 0;
    for (const Category& c : kCategories)
        for (const char* name : c.names) {
            SCOPED_TRACE(name);
            ++names;
            EXPECT_GE(controller->findParameter(name), 0);
            const int s = controller->findState(name);
            // Fatal, because a negative index cast to size_t below would reach far outside the
            // states.
            ASSERT_GE(s, 0);
            const auto& state = controller->states[std::size_t(s)];
            ASSERT_TRUE(state.clip);
            EXPECT_GE(state.clip->bones.size(), 15u) << "a whole body in motion";
            EXPECT_EQ(state.loop, c.loops) << "one-shots end (normalised time past 1); the rest loop";
        }
    EXPECT_EQ(controller->parameters.size(), names) << "no parameter outside the categories";
}

TEST_F(MaidClipsTest, EachBoolAloneLeadsIntoItsStateAndBackToTheNeutralOne) {
    for (const Category& c : kCategories)
        for (const char* name : c.names) {
            SCOPED_TRACE(name);
            engine::Animator* a = body();
            step(2);
            a->setBool(name, true);
            // 0.4 s; a state that is still fading in is not yet the current one.
            step(20); // past any cross-fade
            EXPECT_TRUE(a->currentStateInfo().isName(name)) << a->currentStateInfo().name;
            a->setBool(name, false);
            step(20);
            EXPECT_TRUE(a->currentStateInfo().isName("Animator")) << a->currentStateInfo().name;
            // Stops this body before the next round adds another one to the same scene.
            a->gameObject().setActive(false);
        }
}

TEST_F(MaidClipsTest, LeftoverBoolsDoNotMakeTheMachineFlicker) {
    engine::Animator* a = body();
    a->setBool("Walk", true);
    a->setBool("Run", true);
    a->setBool("Idle", true);
    step(15);
    EXPECT_TRUE(a->currentStateInfo().isName("Run"));
    for (int i = 0; i < 50; ++i) {
        // Walk and Idle stay true all the while. If their transitions could also leave Run, the
        // machine would keep changing state, so Run must hold, with no fade under way, on each of
        // the 50 frames.
        step();
        ASSERT_TRUE(a->currentStateInfo().isName("Run") && !a->isInTransition()) << "frame " << i;
    }
}

TEST_F(MaidClipsTest, GaitsCarryHerForwardAtTheirPace) {
    // Metres per second along her facing: the player walks 3 upright and 1 crouched.
    struct Gait {
        const char* state;
        float min, max;
    } gaits[] = {{"Walk", 1.1f, 1.3f}, {"Chase", 1.8f, 2.2f}, {"Run", 3.0f, 3.5f}};
    for (const Gait& g : gaits) {
        SCOPED_TRACE(g.state);
        engine::Animator* a = body(90.0f); // facing +X
        // play jumps to the state without a fade, and the bool keeps the machine from leaving it
        // again.
        a->setBool(g.state, true);
        a->play(g.state);
        // One frame passes before the start point is taken, so the first evaluation is not part of
        // the measured distance.
        step(1);
        const engine::Vec3 start = a->transform().position();
        step(100);
        const engine::Vec3 d = a->transform().position() - start;
        // 100 frames are 2 s, hence the division: Walk has to cover between 2.2 and 2.6 m.
        EXPECT_GE(d.x / 2.0f, g.min);
        EXPECT_LE(d.x / 2.0f, g.max);
        EXPECT_NEAR(d.z, 0.0f, 1e-3f) << "straight along her facing";
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
        a->gameObject().setActive(false);
    }
}

TEST_F(MaidClipsTest, TurnsTurnHerThroughTheirAnglesAndStandStillOtherwise) {
    // Angles are read back as yaw from 0 to 360, so a quarter turn to the left, -90, appears as
    // 270.
    struct Turn {
        const char* state;
        float degrees;
    } turns[] = {{"Turn Right", 90}, {"Turn Behind", 180}, {"Turn Left", 270}, {"Idle", 0}, {"Attack", 0}};
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.state);
        engine::Animator* a = body();
        a->setBool(t.state, true);
        a->play(t.state);
        // 2.4 s, long enough to show that a finished turn holds its angle and does not go on
        // adding to it.
        step(120);
        EXPECT_NEAR(a->transform().eulerAngles().y, t.degrees, 0.5f);
        if (t.degrees == 0.0f) {
            EXPECT_LT(glm::length(a->transform().position()), 1e-4f) << "in place";
        }
        a->gameObject().setActive(false);
    }
}

} // namespace
