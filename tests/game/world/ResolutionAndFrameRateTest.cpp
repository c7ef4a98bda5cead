/*
 * Runs the systems that react to frame rate and view against small scenes built from JSON: the
 * screen size that follows the measured FPS, the hold at the start of a scene, and the lights
 * switched by what the camera sees. Frame time is simulated, so durations turn into frame counts.
 * The resolution system keeps its sizes in static members that outlive a scene. Some tests load a
 * second scene to see them carried over, and the table test resets them before each case.
 */
#include "game/support/GameFixture.h"

#include <utility>
#include <vector>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Screen.h"
#include "game/player/PlayerManager.h"
#include "game/world/DynamicResolutionSystem.h"
#include "game/world/LightOptimizer.h"
#include "game/world/OptimizationManager.h"

using game::DynamicResolutionSystem;
using game::OptimizationManager;

namespace {

using Size = std::pair<int, int>;

class ResolutionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::Application::setHeadless(true); // slow frames are simulated, not slept
    }
    // Headless mode is set on the application as a whole, so it is switched back for the tests
    // that follow.
    void TearDown() override {
        engine::Application::setHeadless(false);
        GameFixture::TearDown();
    }
    // A scene with one DynamicResolutionSystem; `fields` are its settings as scene JSON.
    DynamicResolutionSystem* scene(const std::string& fields) {
        // The settings are spliced in right after EnableText, so `fields` must be empty or begin
        // with a comma.
        const std::string text = R"({"name": "Perf", "objects": [{"name": "Resolution", "components": [
            {"type": "DynamicResolutionSystem", "EnableText": false)" + fields + "}]}]}";
        auto result = engine::SceneLoader::loadText(text, "Perf.json");
        EXPECT_TRUE(result.scene) << result.error;
        // A fatal assertion cannot be used in a function that returns a value. Callers get null
        // instead and assert on it.
        if (!result.scene) return nullptr;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        // One frame runs before the component is handed out, so callers can check its starting
        // values at once.
        step();
        return find("Resolution")->getComponent<DynamicResolutionSystem>();
    }
    // Frames of `seconds` simulated time, noting each new screen size.
    void run(double seconds, std::vector<Size>& sizes) {
        // The end is taken from the engine's clock, which the simulated frames move forward, and
        // not from the wall clock.
        const double end = engine::Time::realtimeSinceStartup() + seconds;
        while (engine::Time::realtimeSinceStartup() < end) {
            step();
            const Size now{engine::Screen::width(), engine::Screen::height()};
            // Only changes are noted. A list that already holds the starting size does not get it
            // twice, while a size that comes back later is added again.
            if (sizes.empty() || sizes.back() != now) sizes.push_back(now);
        }
    }
};

TEST_F(ResolutionTest, ShrinksBy18Then8PercentToTheFloorAndGrowsBackBy10Percent) {
    // With -1 the number of changes is not limited, and the current FPS decides instead of the
    // scene average.
    auto* system = scene(R"(, "OnlyOnSceneChange": false, "InvokeRecursively": -1, "BasedOnSceneAvg": false)");
    ASSERT_TRUE(system);
    EXPECT_EQ(DynamicResolutionSystem::originalwidth, 1280);
    EXPECT_EQ(DynamicResolutionSystem::originalheight, 720);
    EXPECT_EQ(system->minimalwidth, 883); // 69 % of the native size, truncated
    EXPECT_EQ(system->minimalheight, 496);

    std::vector<Size> sizes{{1280, 720}};
    engine_->setFrameDelay(0.02); // 0.04 s frames: 25 FPS, under the limit of 29
    run(12.0, sizes);
    EXPECT_GT(system->currentFps, 20);
    EXPECT_LT(system->currentFps, 29);
    // Each size is worked out from the one before and truncated: 1280 * 0.82 = 1049.6 gives 1049,
    // then 1049 * 0.92 = 965.08 gives 965, then 887. The next step would be 816, below the floor,
    // so it stops at 883.
    const std::vector<Size> down{{1280, 720}, {1049, 590}, {965, 542}, {887, 498}, {883, 496}};
    EXPECT_EQ(sizes, down);

    engine_->setFrameDelay(0.0); // 50 FPS, at least 39: back up, never past the native size
    // Keeps just the last size, so the second run records the way up from the floor.
    sizes = {sizes.back()};
    run(12.0, sizes);
    // Growth truncates too: 883 * 1.1 = 971.3 gives 971. The last step, 1174 * 1.1 = 1291, is cut
    // to the native 1280.
    const std::vector<Size> up{{883, 496}, {971, 545}, {1068, 599}, {1174, 658}, {1280, 720}};
    EXPECT_EQ(sizes, up);
    EXPECT_FLOAT_EQ(engine::Screen::resolutionScale(), 1.0f);
}

TEST_F(ResolutionTest, ByDefaultOneChangeIsComputedAndAppliedAtTheNextSceneStart) {
    // Set before the scene loads, so that its frames are slow from the first one.
    engine_->setFrameDelay(0.02);
    auto* system = scene("");
    ASSERT_TRUE(system);
    std::vector<Size> sizes{{1280, 720}};
    run(8.0, sizes);
    EXPECT_EQ(sizes, (std::vector<Size>{{1280, 720}})) << "nothing changes during the scene";
    // The new size waits in the static members while the screen keeps the old one. That is how it
    // reaches the next scene.
    EXPECT_EQ(DynamicResolutionSystem::currentwidth, 1049);
    EXPECT_EQ(DynamicResolutionSystem::currentheight, 590);
    EXPECT_EQ(system->InvokeRecursively, 0) << "one change allowed, then the refreshes stop";
    EXPECT_FALSE(system->isInvoking("refreshResolution"));
    EXPECT_GT(DynamicResolutionSystem::lastSceneAvgFps, 0);

    // Started after the first scene has run, so the message found below can only come from the
    // second.
    engine::LogCapture log;
    auto* next = scene("");
    ASSERT_TRUE(next);
    EXPECT_EQ(engine::Screen::width(), 1049);
    EXPECT_EQ(engine::Screen::height(), 590);
    EXPECT_TRUE(log.contains("resizing to 1049x590"));
    EXPECT_EQ(DynamicResolutionSystem::lastSceneAvgFps, 0) << "the new scene measures afresh";
}

TEST_F(ResolutionTest, FrameRateAtTheLimitsAndZeroChangeNothing) {
    // resizedBefore picks the starting point: false starts at the native size with the larger
    // first step, true at 965x542 with the smaller later one.
    struct Case {
        int fps;
        bool resizedBefore;
        Size expected;
    };
    // Limits 29 (shrink below) and 39 (grow from), starting at a reduced 965x542 when resized.
    const Case cases[] = {
        {0, false, {1280, 720}},  // nothing measured never shrinks
        {28, false, {1049, 590}}, // the first shrink is 18 %
        {29, false, {1280, 720}},
        {28, true, {887, 498}},   // later ones 8 %
        {38, true, {965, 542}},   // between the limits: stays
        {39, true, {1061, 596}},  // grows 10 %
    };
    for (const Case& c : cases) {
        // Without this reset, the resized flag and the size left by one case would decide the
        // next.
        engine::ClassState::resetAll();
        // A static resolution is not refreshed by the timer, so the direct call below is the one
        // refresh that counts.
        auto* system = scene(R"(, "StaticResolution": true, "BasedOnSceneAvg": false, "OnlyOnSceneChange": false)");
        ASSERT_TRUE(system);
        // Written after the scene has started, so that its start cannot overwrite these values.
        if (c.resizedBefore) {
            DynamicResolutionSystem::resized = true;
            DynamicResolutionSystem::currentwidth = 965;
            DynamicResolutionSystem::currentheight = 542;
        }
        system->currentFps = c.fps;
        system->refreshResolution();
        // For the growing case, 965 * 1.1 = 1061.5 and 542 * 1.1 = 596.2 are truncated to
        // 1061x596.
        EXPECT_EQ((Size{DynamicResolutionSystem::currentwidth, DynamicResolutionSystem::currentheight}), c.expected)
            << c.fps << " FPS";
        EXPECT_TRUE(DynamicResolutionSystem::resized) << "a refresh counts as resized, changed or not";
    }
}

TEST_F(ResolutionTest, StartingRatioAppliesOnlyBeforeTheFirstResizeAndLeavesTheNextSizeAlone) {
    auto* system = scene(R"(, "StartingRatioOverride": 0.5, "StaticResolution": true)");
    ASSERT_TRUE(system);
    // 1280 * 0.5 = 640 and 720 * 0.5 = 360. Only the screen gets the ratio; the size kept for the
    // next scene stays 1280.
    EXPECT_EQ(engine::Screen::width(), 640);
    EXPECT_EQ(engine::Screen::height(), 360);
    EXPECT_EQ(DynamicResolutionSystem::currentwidth, 1280);
    EXPECT_FALSE(system->isInvoking("refreshResolution")) << "a static resolution is never refreshed";
    // Puts the screen back first. If the ratio were applied a second time, the height would be 360
    // again.
    engine::Screen::resetResolution();
    ASSERT_TRUE(scene(R"(, "StartingRatioOverride": 0.5, "StaticResolution": true)"));
    EXPECT_EQ(engine::Screen::height(), 720) << "once resized, the ratio is 1 and the run's size is applied";
}

TEST_F(ResolutionTest, OverlayTextNamesTheMeasurementsAndTheMode) {
    auto* system = scene(R"(, "EnableText": true)");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->overlayText(),
              "0 FPS - 0 Avg FPS\nResolution at next refresh: 1280x720\nOriginal resolution: 1280x720\n"
              "Current res and modifier: 1280x720 * 1\nMode: only at scene change 1 times\n      based on scene average");
    // These three settings choose the wording of the mode. The comparison runs to the end of the
    // text, so the line about the scene average must be gone too.
    system->InvokeRecursively = -1;
    system->OnlyOnSceneChange = false;
    system->BasedOnSceneAvg = false;
    EXPECT_EQ(system->overlayText().substr(system->overlayText().find("Mode")), "Mode: can change during scene recursively");
}

TEST_F(ResolutionTest, SwitchedOffItMeasuresNothing) {
    auto* system = scene(R"(, "DisableResolutionChangesAndEvaluation": true)");
    ASSERT_TRUE(system);
    // The component's whole object is switched off, so the hundred frames below must leave its FPS
    // sum at zero.
    EXPECT_FALSE(system->gameObject().activeSelf());
    step(100);
    EXPECT_EQ(system->fpsAccumulator, 0);
}

// Builds a scene with an inactive Loading object and an OptimizationManager. The manager refers to
// that object only when withPanel is set, which decides whether the game is paused and silenced
// during the hold.
class LoadingHoldTest : public GameFixture {
protected:
    OptimizationManager* scene(bool withPanel) {
        const std::string text = std::string(R"({"name": "Hold", "objects": [
            {"name": "Loading", "active": false},
            {"name": "Optimization", "components": [{"type": "OptimizationManager")") +
                                 (withPanel ? R"(, "Loading": "Loading")" : "") + "}]}]}";
        auto result = engine::SceneLoader::loadText(text, "Hold.json");
        EXPECT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
        return find("Optimization")->getComponent<OptimizationManager>();
    }
};

TEST_F(LoadingHoldTest, HoldsTenSecondsPausedAndSilentBehindThePanelThenPlaysAtFifty) {
    // Starts from a value other than 30 and 50, so both rates seen later must have been set by the
    // hold.
    engine::Application::setTargetFrameRate(-1);
    auto* hold = scene(true);
    ASSERT_TRUE(hold);
    // Begins at 1 because scene() has already run a frame.
    int frames = 1;
    for (; !hold->InitializingGameFinish && frames < 1000; ++frames) {
        // Checked before each step, so the hold must be in force from the first frame on.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
        EXPECT_TRUE(find("Loading")->activeSelf());
        EXPECT_EQ(engine::Application::targetFrameRate(), 30);
        step();
    }
    // The timer passes 10 s after 501 frames of 0.02 s; the release is the frame after.
    EXPECT_NEAR(frames, 502, 2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    EXPECT_FALSE(find("Loading")->activeSelf());
    EXPECT_EQ(engine::Application::targetFrameRate(), 50);
    // 0.5 is neither the paused 0 nor the released 1, so any later write by the manager would
    // show.
    engine::Time::setTimeScale(0.5f);
    step(10);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f) << "released once, then it stays out of the way";
}

TEST_F(LoadingHoldTest, WithoutAPanelOnlyTheFrameRateIsHeld) {
    engine::Time::setTimeScale(1.0f);
    auto* hold = scene(false);
    ASSERT_TRUE(hold);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    // With the frame run in scene() this makes 401 frames, or 8.02 s, still inside the ten
    // seconds. The next 150 lead to 11.02 s, past the end.
    step(400);
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    step(150);
    EXPECT_TRUE(hold->InitializingGameFinish);
    EXPECT_EQ(engine::Application::targetFrameRate(), 50);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

// The camera stands at the origin and looks along +z. Aside lies 50 to the side and only 1 ahead,
// nearly at a right angle to the view. The null entry in the list must be passed over without
// stopping the others.
TEST_F(GameFixture, LightOptimizerLightsOnlyWhatThePlayerCameraSees) {
    auto result = engine::SceneLoader::loadText(R"({"name": "Lights", "objects": [
        {"name": "Camera", "components": [{"type": "Camera"}]},
        {"name": "Ahead", "position": [0, 0, 5], "components": [{"type": "Light"}]},
        {"name": "Behind", "position": [0, 0, -5], "components": [{"type": "Light"}]},
        {"name": "Aside", "position": [50, 0, 1], "components": [{"type": "Light"}]},
        {"name": "Lamps", "components": [{"type": "LightOptimizer", "AllLight": ["Ahead", "Behind", "Aside", null]}]}
    ]})", "Lights.json");
    ASSERT_TRUE(result.scene) << result.error;
    engine::SceneManager::setActiveScene(std::move(result.scene));
    auto light = [&](const char* name) { return find(name)->getComponent<engine::Light>(); };
    step();
    EXPECT_TRUE(light("Behind")->enabled()) << "no player camera: nothing is touched";
    // The camera is reached through a static member that points into this scene, so it is valid
    // only as long as the scene lives.
    game::PlayerManager::MyPlayerCamera = find("Camera")->getComponent<engine::Camera>();
    step();
    EXPECT_TRUE(light("Ahead")->enabled());
    EXPECT_FALSE(light("Behind")->enabled());
    EXPECT_FALSE(light("Aside")->enabled());
    // Half a turn about y makes the camera look along -z, so the lights must swap, including one
    // that was switched off before.
    find("Camera")->transform().setEulerAngles({0, 180, 0});
    step();
    EXPECT_FALSE(light("Ahead")->enabled());
    EXPECT_TRUE(light("Behind")->enabled());
}

} // namespace
