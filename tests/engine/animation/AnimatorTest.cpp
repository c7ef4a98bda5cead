/*
 * Steps the animator frame by frame on a small object tree and compares state, normalised time and
 * pose with expected values, then checks how controller files are parsed and refused. A step is
 * 0.02 s, so 50 steps play a one-second clip once, and the frame counts below follow from that.
 * The shared animator starts with the Basic controller; a test that needs another one there
 * changes the name before its first step. Clips and controllers are cached beyond a single test,
 * so each set-up clears both caches first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneLoader.h"
#include "support/EngineFixture.h"

// Takes the animator's root motion over, as an enemy following its navigation agent does.
class RootMotionTaker : public engine::Behaviour {
    MM_COMPONENT(RootMotionTaker, engine::Behaviour)
public:
    // The sum of the per-frame deltas, kept apart from the object's position so that a test can
    // compare the two.
    engine::Vec3 taken{0.0f};
    void onAnimatorMove() override {
        if (auto* a = gameObject().getComponent<engine::Animator>()) taken += a->deltaPosition();
    }
};
MM_REGISTER_TYPE(RootMotionTaker)
void RootMotionTaker::reflect(engine::TypeBuilder<RootMotionTaker>&) {}

namespace {

// Basic controller (tests/fixtures/controllers/Basic.json): Idle (looping, Child y = 10, Flag off)
// -Go-> Go (the one-second Rise clip, 0.2 s fade) -Back, exit 0.5-> Back (0.1 s fade); any state -Hit-> Hit.
class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::AnimationClip::clearCache();
        engine::AnimatorController::clearCache();
        engine_->addModule(std::make_unique<engine::AnimationModule>());
        engine::Scene& s = emptyScene();
        root = s.createObject("Root");
        child = s.createObject("Child", &root->transform());
        flag = s.createObject("Flag", &root->transform());
        animator = root->addComponent<engine::Animator>();
        animator->Controller = "Basic";
    }
    void TearDown() override {
        // The time scale is static and would carry over into the next test if one left it at 0.
        engine::Time::setTimeScale(1.0f);
        EngineFixture::TearDown();
    }
    // During a cross-fade both helpers report the state being left; the one fading in is
    // nextStateInfo.
    float nt() const { return animator->currentStateInfo().normalisedTime; }
    std::string current() const { return animator->currentStateInfo().name; }

    engine::GameObject *root = nullptr, *child = nullptr, *flag = nullptr;
    engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, PlayKeepsAPlayingStateWhilePlayFromStartRestarts) {
    EXPECT_EQ(current(), "Idle") << "the default state";
    animator->play("Go");
    step(10);
    EXPECT_NEAR(nt(), 0.2f, 1e-4);
    animator->play("Go");
    EXPECT_NEAR(nt(), 0.2f, 1e-4) << "a request for the playing state is no restart";
    step(5);
    EXPECT_NEAR(nt(), 0.3f, 1e-4);
    animator->playFromStart("Go");
    // The restart takes effect at the call, before any step.
    EXPECT_EQ(nt(), 0.0f);
    step(5);
    EXPECT_NEAR(nt(), 0.1f, 1e-4);
    // Rise lifts the child from 0 to 2, so its height is twice the normalised time: 0.1 gives 0.2.
    EXPECT_NEAR(child->transform().localPosition().y, 0.2f, 1e-3);

    // The same through the registered operations.
    EXPECT_TRUE(animator->callOperation("Play", {"Back"}));
    EXPECT_TRUE(animator->currentStateInfo().isName("Back"));
    EXPECT_TRUE(animator->currentStateInfo().loop);
    EXPECT_TRUE(animator->callOperation("SetBoolTrue", {"Go"}));
    EXPECT_TRUE(animator->getBool("Go"));
    EXPECT_TRUE(animator->callOperation("SetBoolFalse", {"Go"}));
    EXPECT_FALSE(animator->getBool("Go"));
}

TEST_F(AnimatorTest, ParameterStartsACrossFadeThatBlendsAndThenEnds) {
    step(3);
    EXPECT_FLOAT_EQ(child->transform().localPosition().y, 10.0f);
    EXPECT_FALSE(flag->activeSelf());
    animator->setBool("Go", true);
    step(1); // fires with weight 0
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_EQ(current(), "Idle");
    EXPECT_EQ(animator->nextStateInfo().name, "Go");
    // Four frames after the start are 0.08 s of the 0.2 s fade, and Go has itself run to 0.08. The
    // expected height is 10 - 9.84 * 0.4 = 6.064.
    step(4); // weight 0.4: Go's y 0.16 blended with Idle's 10
    EXPECT_NEAR(child->transform().localPosition().y, 10.0f + (0.16f - 10.0f) * 0.4f, 1e-2);
    EXPECT_FALSE(flag->activeSelf()) << "the active flag follows the source below half weight";
    // 0.12 s gives weight 0.6 and a height of 10 - 9.76 * 0.6 = 4.144; past half weight the flag
    // comes from Go.
    step(2); // weight 0.6
    EXPECT_NEAR(child->transform().localPosition().y, 10.0f + (0.24f - 10.0f) * 0.6f, 1e-2);
    EXPECT_TRUE(flag->activeSelf());
    step(3); // 0.18 s of 0.2
    EXPECT_TRUE(animator->isInTransition());
    // 0.22 s in all passes the fade's 0.2 s, so Go becomes the current state and keeps the time it
    // gathered while fading in.
    step(2);
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_EQ(current(), "Go");
    EXPECT_TRUE(animator->nextStateInfo().name.empty());
    EXPECT_NEAR(child->transform().localPosition().y, 2.0f * nt(), 1e-3) << "Go alone drives the child now";
}

TEST_F(AnimatorTest, IndicesResolvedOnceDriveTheSameParametersAndFades) {
    const int go = animator->parameterIndex("Go");
    const int goState = animator->stateIndex("Go");
    ASSERT_GE(go, 0);
    ASSERT_GE(goState, 0);
    EXPECT_EQ(animator->parameterIndex("Nope"), -1);
    EXPECT_EQ(animator->stateIndex("Nope"), -1);
    animator->setBoolAt(go, true);
    EXPECT_TRUE(animator->getBool("Go"));
    animator->setBoolAt(go, false);
    EXPECT_FALSE(animator->getBool("Go"));
    // -1 is what a failed lookup returns, so the index of an unknown name may be passed on
    // unchecked; 999 tests the upper end.
    animator->setBoolAt(-1, true);  // ignored
    animator->setBoolAt(999, true); // ignored
    animator->crossFadeToState(-1, 0.2f);
    animator->crossFadeToState(999, 0.2f);
    EXPECT_FALSE(animator->isInTransition());

    step(3);
    animator->crossFadeToState(goState, 0.2f);
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateInfo().name, "Go");
    animator->crossFadeToState(goState, 0.2f); // asked again every frame: no restart
    // 11 frames are 0.22 s, longer than the fade. Go's time counts from the fade's start, hence
    // 0.22 and not 0.02.
    step(11);
    EXPECT_EQ(current(), "Go");
    EXPECT_FALSE(animator->isInTransition());
    EXPECT_NEAR(animator->currentNormalisedTime(), nt(), 1e-6f);
    EXPECT_NEAR(animator->currentNormalisedTime(), 0.22f, 1e-3f);
}

TEST_F(AnimatorTest, ExitTimeHoldsATransitionBackUntilItsNormalisedTime) {
    animator->playFromStart("Go");
    animator->setBool("Back", true);
    // The condition has held from the start, so only the exit time of 0.5 holds the transition
    // back; 26 frames reach 0.52.
    step(24); // 0.48
    EXPECT_FALSE(animator->isInTransition());
    step(2);
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_EQ(animator->nextStateInfo().name, "Back");

    // A one-shot past its exit time still takes the transition when the condition comes later.
    animator->playFromStart("Go");
    animator->setBool("Back", false);
    step(40);
    EXPECT_FALSE(animator->isInTransition());
    animator->setBool("Back", true);
    step(1);
    EXPECT_TRUE(animator->isInTransition());
}

TEST_F(AnimatorTest, AnyStateTransitionComesFirstAndDoesNotRestartItself) {
    // Starting at 0.6, beyond the exit time of 0.5, makes Go's own transition ready as well.
    animator->playFromStart("Go", 0.6f);
    animator->setBool("Back", true); // Go's own transition could fire too
    animator->setBool("Hit", true);
    step(1);
    EXPECT_EQ(current(), "Hit");
    EXPECT_FALSE(animator->isInTransition()) << "no fade: duration 0";
    step(10);
    EXPECT_EQ(current(), "Hit");
    // The entry frame leaves the time at 0 and ten more add 0.2; a state entered anew each frame
    // would stay at 0.
    EXPECT_NEAR(nt(), 0.2f, 1e-4) << "an empty state lasts one second, and is not re-entered every frame";
}

TEST_F(AnimatorTest, StateEndsOnlyAboveOneAndOutsideATransition) {
    // Exactly 1 does not count as ended; the next float above 1 does.
    animator->playFromStart("Go", 1.0f);
    EXPECT_EQ(nt(), 1.0f);
    EXPECT_FALSE(animator->stateEnded("Go"));
    animator->playFromStart("Go", std::nextafter(1.0f, 2.0f));
    EXPECT_TRUE(animator->stateEnded("Go"));
    EXPECT_FALSE(animator->stateEnded("Idle"));

    animator->setBool("Back", true);
    // The time is already past the exit time of 0.5, so the transition starts on this frame. Go's
    // own time is above 1, yet the fade keeps stateEnded false.
    step(1);
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_GT(nt(), 1.0f);
    EXPECT_FALSE(animator->stateEnded("Go")) << "not while a transition is under way";
    step(6);
    EXPECT_EQ(current(), "Back");
    EXPECT_FALSE(animator->stateEnded("Go"));

    // Stepped through the end frame by frame.
    animator->setBool("Back", false);
    animator->playFromStart("Go");
    bool sawRunning = false, sawEnded = false;
    // 60 frames are 1.2 s, enough to cross the end of the one-second clip. The check compares with
    // the reported time instead of a frame number, so rounding near frame 50 does not matter.
    for (int i = 0; i < 60; ++i) {
        step(1);
        const bool ended = animator->stateEnded("Go");
        EXPECT_EQ(ended, nt() > 1.0f) << "frame " << i << ", normalised time " << nt();
        (ended ? sawEnded : sawRunning) = true;
    }
    EXPECT_TRUE(sawRunning && sawEnded);
    EXPECT_NEAR(child->transform().localPosition().y, 2.0f, 1e-4) << "a one-shot holds its last frame";
}

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndCanAllBeCleared) {
    // Lit is declared true, unlike Go, and so shows that clearing means false and not a return to
    // the defaults.
    EXPECT_TRUE(animator->getBool("Lit"));
    EXPECT_FALSE(animator->getBool("Go"));
    animator->setBool("Go", true);
    animator->setBool("Hit", true);
    animator->setBool("Nope", true); // warned about, nothing else
    EXPECT_FALSE(animator->getBool("Nope"));
    animator->setAllBoolsFalse();
    for (const char* name : {"Go", "Back", "Hit", "Lit"}) EXPECT_FALSE(animator->getBool(name)) << name;
    // Go and Hit were raised and cleared between frames, so no frame saw them set.
    step(5);
    EXPECT_EQ(current(), "Idle");
}

TEST_F(AnimatorTest, TimeScaleZeroAndAnInactiveObjectFreezeItAndKeepTheState) {
    animator->play("Go");
    step(5);
    const float before = nt();
    engine::Time::setTimeScale(0.0f);
    // Hit would switch states without a fade on the next running frame; the current state staying
    // Go shows that transitions are frozen too.
    animator->setBool("Hit", true);
    step(10);
    EXPECT_EQ(nt(), before);
    EXPECT_EQ(current(), "Go");
    engine::Time::setTimeScale(1.0f);
    // Withdrawn before time runs again, or the any-state transition would leave Go.
    animator->setBool("Hit", false);

    step(5);
    const float running = nt();
    root->setActive(false);
    step(10);
    // The ten inactive frames are not made up later: the final check adds only the five frames
    // after re-enabling.
    EXPECT_EQ(nt(), running);
    root->setActive(true);
    step(5);
    EXPECT_EQ(current(), "Go") << "re-enabling keeps the state";
    EXPECT_NEAR(nt(), running + 0.1f, 1e-4);
}

TEST_F(AnimatorTest, RootMotionMovesTheObjectUnlessABehaviourTakesIt) {
    // Walk: a one-second loop of one unit forward on localPosition.z. Glide: two units to the right
    // once, on a declared motion curve that poses nothing.
    struct Case {
        const char* state;
        bool applyRootMotion;
        bool taker;
    };
    for (const Case c : {Case{"Walk", true, false}, Case{"Walk", true, true}, Case{"Walk", false, false},
                         Case{"Glide", true, false}, Case{"Glide", false, false}}) {
        SCOPED_TRACE(std::string(c.state) + ", apply " + (c.applyRootMotion ? "on" : "off") + (c.taker ? ", taken" : ""));
        engine::GameObject* walker = scene().createObject("Walker");
        // Turned by 90 degrees so that the object's forward is no longer the world's z axis;
        // motion added without the rotation would fail the comparison.
        walker->transform().setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        RootMotionTaker* taker = c.taker ? walker->addComponent<RootMotionTaker>() : nullptr;
        auto* a = walker->addComponent<engine::Animator>();
        a->Controller = "Walker";
        a->ApplyRootMotion = c.applyRootMotion;
        a->play(c.state);
        // Walk covers one and a half loops, so 1.5 units: the jump back at the loop's end must not
        // be subtracted. Glide is over by then and has given its full 2 units.
        step(75); // 1.5 s
        const bool walk = std::string(c.state) == "Walk";
        const engine::Vec3 travel = walk ? walker->transform().forward() * 1.5f : walker->transform().right() * 2.0f;
        const engine::Vec3 moved = walker->transform().position();
        if (c.taker) {
            EXPECT_NEAR(glm::length(moved), 0.0f, 1e-4);
            EXPECT_NEAR(glm::length(taker->taken - travel), 0.0f, 1e-3);
        } else if (c.applyRootMotion) {
            EXPECT_NEAR(glm::length(moved - travel), 0.0f, 1e-3);
        } else if (walk) {
            // Without root motion the curve sets the local position itself: 1.5 loops wrap to 0.5.
            EXPECT_NEAR(walker->transform().localPosition().z, 0.5f, 1e-3) << "posed by the curve, wrapped";
            EXPECT_NEAR(walker->transform().localPosition().x, 0.0f, 1e-4);
        } else {
            EXPECT_NEAR(glm::length(moved), 0.0f, 1e-4);
        }
        // Walkers stay in the scene, so each is switched off before the next case steps.
        walker->setActive(false);
    }
}

TEST_F(AnimatorTest, LoopingStateOffersItsExitTimeOncePerLoop) {
    animator->Controller = "Loops"; // Turn: the two-second Spin loop, exit at 0.5 to Stop on Go
    step(70);                       // normalised 0.7: this loop's exit has passed
    EXPECT_TRUE(animator->currentStateInfo().loop);
    animator->setBool("Go", true);
    // 145 frames are 2.9 s of a two-second clip. The exit at 0.5 had gone by when Go was set, so
    // the next chance is 1.5.
    step(75); // 1.45
    EXPECT_EQ(current(), "Turn");
    EXPECT_NEAR(nt(), 1.45f, 1e-3) << "normalised time keeps growing over loops";
    // 155 frames reach 1.55, so the transition has fired at 1.5 and is already complete.
    step(10);
    EXPECT_EQ(current(), "Stop");
}

TEST_F(AnimatorTest, StateLoopOverrideAndSpeedsFromASceneFile) {
    auto result = engine::SceneLoader::loadText(R"({"name": "Anim", "objects": [{"name": "Spinner",
        "components": [{"type": "Animator", "Controller": "Loops", "Speed": 0.5}]}]})", "anim.json");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // The loaded scene becomes the active one, so the fixture's own object pointers are not used
    // from here on.
    engine::SceneManager::setActiveScene(std::move(result.scene));
    engine::GameObject* spinner = scene().findByPath("Spinner");
    ASSERT_NE(spinner, nullptr);
    auto* a = spinner->getComponent<engine::Animator>();
    a->play("Once"); // the looping clip played once, at twice its speed (times the animator's half)
    EXPECT_FALSE(a->currentStateInfo().loop);
    step(150); // 3 s
    // State speed 2 times animator speed 0.5 is 1: 3 s over the two-second clip give 1.5.
    EXPECT_NEAR(a->currentStateInfo().normalisedTime, 1.5f, 1e-3);
    EXPECT_TRUE(a->stateEnded("Once"));
    EXPECT_NEAR(spinner->transform().localEulerAngles().y, 180.0f, 0.01f) << "held at the clip's end, not wrapped";
}

TEST(AnimatorControllerFile, BadFilesAreReportedWithTheFieldNotCrashed) {
    engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    engine::AnimationClip::clearCache();
    engine::AnimatorController::clearCache();
    struct Case {
        const char* text;
        const char* expected;
    };
    // The texts are kept small so that one fault stands out, and each expected string is only a
    // fragment of the message; list entries are numbered from zero.
    const Case cases[] = {
        {"{", "bad JSON"},
        {"[]", "one JSON object"},
        {R"({"parameters": {}})", "states: missing"},
        {R"({"states": [{"name": "A"}], "speeed": 1})", "speeed: unknown key"},
        {R"({"states": [{"name": "A", "clip": "NoSuchClip"}]})", "states[0].clip: "},
        {R"({"states": [{"name": "A", "clip": "../animations/Rise"}]})", "states[0].clip: '../animations/Rise' is not"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "states[1].name: a second state"},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "states[0].speed: expected a number"},
        {R"({"parameters": {"Go": 1}, "states": [{"name": "A"}]})", "parameters.Go: expected true or false"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
         "states[0].transitions[0].to: no state named 'B'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "conditions": {"Go": true}}]}]})",
         "conditions.Go: no bool parameter"},
        {R"({"parameters": {"Go": false}, "states": [{"name": "A", "transitions": [{"to": "A", "conditions": {"Go": true}, "duration": -1}]}]})",
         "transitions[0].duration: must not be negative"},
        {R"({"states": [{"name": "A"}], "anyStateTransitions": [{"to": "A"}]})",
         "anyStateTransitions[0]: needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "defaultState: no state named 'B'"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::AnimatorController::parse(c.text, "x.json", &error), nullptr) << c.text;
        EXPECT_EQ(error.rfind("x.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.text << "\n -> " << error;
    }

    std::string error;
    EXPECT_EQ(engine::AnimatorController::load("Broken", &error), nullptr);
    EXPECT_NE(error.find("Broken.json: states[0].clip"), std::string::npos) << error;
    EXPECT_EQ(engine::AnimatorController::load("Missing", &error), nullptr);
    EXPECT_NE(error.find("Missing.json: cannot read"), std::string::npos) << error;
    // The path would lead back to Basic, which does exist, so it is refused for its form.
    EXPECT_EQ(engine::AnimatorController::load("../controllers/Basic", &error), nullptr);
    EXPECT_NE(error.find("not a plain file name"), std::string::npos) << error;
    auto good = engine::AnimatorController::load("Basic", &error);
    ASSERT_NE(good, nullptr) << error;
    EXPECT_EQ(good->name, "Basic");
    EXPECT_EQ(good->states[static_cast<std::size_t>(good->defaultState)].name, "Idle");
}

TEST_F(AnimatorTest, ABrokenControllerLeavesTheAnimatorInert) {
    animator->Controller = "Broken";
    animator->play("Go");
    step(5);
    EXPECT_FALSE(animator->hasController());
    EXPECT_TRUE(animator->currentStateInfo().name.empty());
    EXPECT_FALSE(animator->stateEnded("Go"));
}

} // namespace

namespace {

// Every shipped controller must load, with its clips, from the game's content folder.
TEST(AnimatorControllerFile, EveryContentControllerLoads) {
    engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
    engine::AnimationClip::clearCache();
    engine::AnimatorController::clearCache();
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(MARROWMERE_CONTENT_DIR) / "controllers")) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        // EXPECT carries on after a failure, so one run names each controller that does not load.
        EXPECT_NE(engine::AnimatorController::load(entry.path().stem().string(), &error), nullptr) << error;
        ++count;
    }
    // A folder without controllers must not pass as a success.
    EXPECT_GT(count, 0);
    // Both caches are emptied so that a later test with the fixture path does not get content
    // files of the same name.
    engine::AnimationClip::clearCache();
    engine::AnimatorController::clearCache();
}

} // namespace
