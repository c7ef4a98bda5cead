/*
 * Checks bone clips at three levels: sampled straight onto a small hierarchy, parsed from
 * malformed JSON that has to be refused, and blended by an Animator that finds its controller by
 * name. The fixture rebuilds the hierarchy for each test; the tests then advance it in 0.02 s
 * frames or sample at a given time, and compare local rotations with expected Euler angles. Root
 * motion comes last: the same turn either rotates the object or is left to a component that reads
 * the animator's deltas in onAnimatorMove.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "support/EngineFixture.h"

// Reads the turn itself, as a navigation coupling that steers the body would.
class TurnTaker : public engine::Behaviour {
    MM_COMPONENT(TurnTaker, engine::Behaviour)
public:
    // Running sum of the size of each frame's turn. glm::angle carries no axis or direction, so
    // this is how far the body would have turned, not a heading.
    float taken = 0.0f; // degrees
    void onAnimatorMove() override {
        auto* a = gameObject().getComponent<engine::Animator>();
        a->deltaPosition();
        taken += glm::degrees(glm::angle(a->deltaRotation()));
    }
};
MM_REGISTER_TYPE(TurnTaker)
void TurnTaker::reflect(engine::TypeBuilder<TurnTaker>&) {}

namespace {

using engine::Quat;
using engine::Vec3;

// A shoulder with an arm below it, posed by the bone clips of tests/fixtures/animations (Arm*).
class BoneClipTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The caches are reached through static calls and outlive a test, so they are emptied to
        // make each test load its files again.
        engine::AnimationClip::clearCache();
        engine::AnimatorController::clearCache();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine::Scene& s = emptyScene();
        root = s.createObject("Root");
        shoulder = s.createObject("Shoulder", &root->transform());
        arm = s.createObject("Arm", &shoulder->transform());
    }
    // Angle in degrees of the rotation that leads from one quaternion to the other. The absolute
    // value is needed because q and -q are the same rotation, and the cap at 1 because rounding
    // can push the dot product above it, where acos gives NaN. A dot of 0.7071 gives acos 45
    // degrees, doubled to 90.
    static float angleBetween(const Quat& a, const Quat& b) {
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
    }

    engine::GameObject *root = nullptr, *shoulder = nullptr, *arm = nullptr;
};

TEST_F(BoneClipTest, SampledTracksPoseBonesBetweenAndBeyondTheirSamples) {
    std::string error;
    auto clip = engine::AnimationClip::load("ArmRaise", &error);
    ASSERT_TRUE(clip) << error;
    // Three samples enclose two intervals, so the length is (3 - 1) / 2 = 1 s, not 1.5 s.
    EXPECT_FLOAT_EQ(clip->length, 1.0f) << "three samples at 2 per second";
    // Samples lie at 0, 0.5 and 1 s, so 0.25 and 0.75 fall midway between two of them: half way
    // from 0 to 45 degrees is 22.5. Times 3 and -1 lie outside the clip and must give the last and
    // first pose, without wrapping or extrapolating.
    struct Case {
        float time;
        float armZ;       // Euler track, degrees about Z
        float shoulderY;  // quaternion track, degrees about Y
        float height;     // position track
    } cases[] = {{0.0f, 0, 0, 1},      {0.25f, 22.5f, 22.5f, 1.25f}, {0.5f, 45, 45, 1.5f},
                 {0.75f, 67.5f, 67.5f, 1.75f}, {1.0f, 90, 90, 2},   {3.0f, 90, 90, 2}, {-1.0f, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("t = " + std::to_string(c.time));
        clip->sample(*root, c.time);
        // The tolerance cannot be much tighter: the float just below 1 already comes out of acos
        // as about 0.04 degrees.
        EXPECT_LT(angleBetween(arm->transform().localRotation(), engine::mathf::euler(0, 0, c.armZ)), 0.05f);
        EXPECT_LT(angleBetween(shoulder->transform().localRotation(), engine::mathf::euler(0, c.shoulderY, 0)), 0.05f);
        EXPECT_NEAR(shoulder->transform().localPosition().y, c.height, 1e-5f);
    }
}

TEST_F(BoneClipTest, BrokenBoneTracksAreRejectedWithTheirPlace) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"bones": [{"rotation": [0, 0, 0, 1]}]})", "bones[0]: needs a \"path\""},
        {R"({"bones": [{"path": "A", "rotation": [0, 0, 1]}]})", "bones[0].rotation: expected a non-empty flat list"},
        {R"({"bones": [{"path": "A", "rotation": [0, 0, 0, 0]}]})", "sample 0 is not a rotation"},
        {R"({"bones": [{"path": "A", "euler": [0, "x", 0]}]})", "is not a finite number"},
        {R"({"bones": [{"path": "A", "position": [0, 1]}]})", "bones[0].position"},
        {R"({"bones": [{"path": "A", "euler": [0, 0, 0], "rotation": [0, 0, 0, 1]}]})", "not both"},
        {R"({"bones": [{"path": "A", "scale": [1, 1, 1]}]})", "unknown key 'scale'"},
        {R"({"sampleRate": 0, "bones": []})", "sampleRate: must be a positive number"},
    };
    // Each refusal has to return null and name both the file label passed to parse and the place
    // or reason in the text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(engine::AnimationClip::parse(c.text, "clip.json", &error));
        EXPECT_NE(error.find("clip.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(BoneClipTest, AnimatorCrossFadesBoneRotations) {
    auto* a = root->addComponent<engine::Animator>();
    a->Controller = "Arm";
    step(2);
    EXPECT_LT(angleBetween(arm->transform().localRotation(), engine::mathf::euler(0, 0, 0)), 0.05f);
    a->setBool("Out", true);
    step(1); // the fade starts with weight 0
    ASSERT_TRUE(a->isInTransition());
    // Ten frames of 0.02 s bring the weight to 0.5, so the arm stands midway between 0 and 90
    // degrees.
    step(10); // 0.2 s of 0.4: half way
    EXPECT_LT(angleBetween(arm->transform().localRotation(), engine::mathf::euler(0, 0, 45)), 0.1f);
    step(15);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_LT(angleBetween(arm->transform().localRotation(), engine::mathf::euler(0, 0, 90)), 0.05f);
    // And back, through the same blend.
    a->setBool("Out", false);
    // The first of these frames only starts the fade, at weight 0; the other five add 0.1 s, a
    // quarter of 0.4 s. The arm has gone back from 90 by 22.5 degrees, to 67.5.
    step(6); // 0.1 s of fade
    EXPECT_LT(angleBetween(arm->transform().localRotation(), engine::mathf::euler(0, 0, 67.5f)), 0.1f);
}

TEST_F(BoneClipTest, CrossFadeRequestedEveryFrameBlendsOnceAndHolds) {
    auto* a = root->addComponent<engine::Animator>();
    a->Controller = "Raises"; // no transitions of its own
    step(1);
    a->crossFade("Out", 0.4f);
    // A repeated request for the state already being faded to must leave the running fade alone.
    // If each one restarted it, the weight would never grow and the arm could not reach 45 degrees
    // after 0.2 s.
    for (int i = 0; i < 10; ++i) {
        step();
        a->crossFade("Out", 0.4f); // asked again each frame, as a behaviour does
    }
    EXPECT_TRUE(a->isInTransition());
    EXPECT_LT(angleBetween(arm->transform().localRotation(), engine::mathf::euler(0, 0, 45)), 0.1f);
    // Now 30 frames, 0.6 s, have passed, so the 0.4 s fade is over. Requests for the state that is
    // already current must not start another fade.
    for (int i = 0; i < 20; ++i) {
        step();
        a->crossFade("Out", 0.4f);
    }
    EXPECT_TRUE(a->currentStateInfo().isName("Out"));
    EXPECT_FALSE(a->isInTransition());
    // Reaches the cross-fade by operation name with string arguments; the target shows up as the
    // next state at once, before another frame is stepped.
    EXPECT_TRUE(a->callOperation("CrossFade", {"Down"}));
    EXPECT_EQ(a->nextStateInfo().name, "Down");
}

TEST_F(BoneClipTest, RootTurnTurnsTheBodyUnlessAComponentTakesIt) {
    auto* a = root->addComponent<engine::Animator>();
    a->Controller = "Arm";
    a->ApplyRootMotion = true;
    a->setBool("Turn", true);
    a->play("Turn");
    step(60);
    EXPECT_NEAR(root->transform().eulerAngles().y, 90.0f, 0.5f) << "a quarter turn to the right, then held";

    // A second body with the same child names, so that the same clips find their bones. What
    // differs is the TurnTaker on it: the turn must arrive there in full while the object's own
    // yaw stays at 0.
    engine::GameObject* other = scene().createObject("Other");
    engine::GameObject* otherShoulder = scene().createObject("Shoulder", &other->transform());
    scene().createObject("Arm", &otherShoulder->transform());
    auto* taker = other->addComponent<TurnTaker>();
    auto* b = other->addComponent<engine::Animator>();
    b->Controller = "Arm";
    b->setBool("Turn", true);
    b->play("Turn");
    step(60);
    EXPECT_NEAR(taker->taken, 90.0f, 0.5f);
    EXPECT_NEAR(other->transform().eulerAngles().y, 0.0f, 0.01f) << "the component turns the body itself";
}

} // namespace
