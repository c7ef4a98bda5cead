/*
 * Tests blood decals, the camera blur and the fog, first in small JSON scenes and then in the real
 * Game scene. The decal tests run whole lifetimes frame by frame and read the drawn material,
 * noting the time at which each phase begins. Handles tell when an object has been destroyed, and
 * raw component pointers are used only while the handle still holds. The Game scene tests check
 * that the same effects are wired to the pause button, the game over panel and the stains in the
 * house.
 */
#include "game/support/GameSceneFixture.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ScreenBlur.h"
#include "engine/ui/Button.h"
#include "game/effects/ActiveDelay.h"
#include "game/effects/BloodPoolControl.h"
#include "game/effects/MobileBlurScaleSystem.h"
#include "game/effects/WallDripper.h"

namespace {

using engine::GameObject;
using engine::Handle;

// Fixture scenes with the game's own blood materials.
class DecalEffectsTest : public GameFixture {
protected:
    void scene(const std::string& objects) {
        auto result = engine::SceneLoader::loadText(R"({"name": "Stains", "objects": [)" + objects + "]}", "Stains.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
    }
    // Reads the material the renderer really draws with, which can differ from the library's
    // material of the same name.
    static float property(engine::MeshRenderer* r, const char* name) { return r->drawnMaterial()->getFloat(name); }
    // One frame of `dt` seconds.
    void frame(double dt) { engine_->frame(dt); }
};

const char* kPool = R"({"name": "Pool", "components": [{"type": "MeshRenderer", "Material": "house-blood-pool"},
                                                      {"type": "BloodPoolControl"}]})";
// The dripper sits on a child, so a test can tell whether the root goes too when the streak is
// finished.
const char* kStreak = R"({"name": "Streak", "children": [{"name": "Run", "components": [
                           {"type": "MeshRenderer", "Material": "house-blood-run"}, {"type": "WallDripper"}]}]})";

TEST_F(DecalEffectsTest, APoolSpreadsForAboutFortySecondsFlattensThenFadesOverFourHundredAndGoes) {
    scene(kPool);
    // The handle turns false once the pool is destroyed. The two pointers below do not, so the
    // loop checks the handle after each step before it uses them.
    const Handle<GameObject> pool(find("Pool"));
    auto* control = pool->getComponent<game::BloodPoolControl>();
    auto* r = pool->getComponent<engine::MeshRenderer>();
    const float start = engine::MaterialLibrary::get("house-blood-pool")->getFloat("_MeshScale");
    const float fullDepth = engine::MaterialLibrary::get("house-blood-pool")->getFloat("_Depth1");
    ASSERT_GT(fullDepth, 0.0f);
    EXPECT_NEAR(control->size, start + 4.0f * 0.02f, 1e-4f) << "read from the material at start, then one frame grown";

    float last = control->size;
    // Time starts at 0.02 for the frame run in scene(). The -1 values mean not seen yet, so each
    // moment is noted only the first time, and the 500 s limit ends the loop if the pool never
    // goes.
    double t = 0.02, fadeFrom = -1.0, stillFrom = -1.0, flatAt = -1.0;
    while (pool && t < 500.0) {
        step();
        t += 0.02;
        if (!pool) break;
        EXPECT_GE(control->size, last) << "a pool never shrinks";
        EXPECT_FLOAT_EQ(property(r, "_MeshScale"), control->size) << "the decal shows the size";
        if (stillFrom < 0 && control->size == last) stillFrom = t;
        if (fadeFrom < 0 && property(r, "_Fade") > 0.0f) fadeFrom = t;
        if (flatAt < 0 && property(r, "_Depth1") == 0.0f) flatAt = t;
        last = control->size;
    }
    // Growth starts at 4 a second and loses 0.1 each second, so it reaches 0.1 after 39 s and 0.02
    // after 39.8 s. The area under that falling rate is 4 * 40 / 2 = 80, the total growth checked
    // below.
    EXPECT_NEAR(fadeFrom, 39.0, 0.5) << "fades once the rate is below 0.1";
    EXPECT_NEAR(stillFrom, 39.8, 0.5) << "stops growing when the rate falls below 0.02";
    EXPECT_NEAR(flatAt, 98.0, 0.5) << "the depth flattens to 0";
    EXPECT_FALSE(pool) << "destroyed once faded";
    EXPECT_NEAR(t, 39.0 + 400.0, 1.0);
    EXPECT_NEAR(last, start + 80.0f, 1.0f) << "4 per second, slowing by 0.1 per second: about 80 in all";
    EXPECT_FLOAT_EQ(engine::MaterialLibrary::get("house-blood-pool")->getFloat("_MeshScale"), start)
        << "the pool changed its own copy of the material, not every pool's";
}

TEST_F(DecalEffectsTest, APoolThatDoesNotFadeKeepsItsSizeAndStays) {
    scene(R"({"name": "Pool", "components": [{"type": "MeshRenderer", "Material": "house-blood-pool"},
              {"type": "BloodPoolControl", "fadeAndDestory": false}]})");
    const Handle<GameObject> pool(find("Pool"));
    // 100 s is well past the 39.8 s of growth, so the size must be final. The 500 s after it are
    // longer than the whole life of a fading pool.
    step(100 * 50);
    ASSERT_TRUE(pool);
    const float size = pool->getComponent<game::BloodPoolControl>()->size;
    step(500 * 50);
    ASSERT_TRUE(pool) << "never destroyed";
    EXPECT_EQ(pool->getComponent<game::BloodPoolControl>()->size, size);
    EXPECT_EQ(property(pool->getComponent<engine::MeshRenderer>(), "_Fade"), 0.0f);
}

TEST_F(DecalEffectsTest, AStreakRunsNinetyFramesWhateverTheFrameRateThenDriesFadesAndTakesItsRoot) {
    const struct {
        double dt;
        double runSeconds;
    } rates[] = {{1.0 / 30.0, 3.0}, {1.0 / 60.0, 1.5}, {0.02, 1.8}};
    for (const auto& rate : rates) {
        for (std::uint32_t seed : {1u, 7u, 42u, 1234u}) {
            SCOPED_TRACE(testing::Message() << "dt " << rate.dt << " seed " << seed);
            // Seeding comes before the scene is loaded because the dripper draws its speed when it
            // starts. Four seeds try different speeds within the 0.01 spread.
            engine::Random::seed(seed);
            scene(kStreak);
            const Handle<GameObject> root(find("Streak"));
            auto* drip = find("Streak/Run")->getComponent<game::WallDripper>();
            auto* r = find("Streak/Run")->getComponent<engine::MeshRenderer>();
            EXPECT_NEAR(drip->dripSpeed, 1.0f, 0.0101f) << "varied by at most 0.01";
            const float speed = drip->dripSpeed;
            int frames = 1; // the scene's first frame ran
            float lastOffset = property(r, "_YOffset");
            while (!drip->makeBloodDry && frames < 200) {
                frame(rate.dt);
                ++frames;
                // (the last step may pass 90 degrees by a hair, where the sine turns back)
                EXPECT_GE(property(r, "_YOffset"), lastOffset - 1e-3f) << "the run only goes down the wall";
                lastOffset = property(r, "_YOffset");
                if (frames == 30) {
                    // At speed 1 the angle is 30 degrees here, whose sine is 0.5, so the offset is
                    // -1 + 0.95 * 0.5 = -0.525. At 90 degrees it ends at -0.05.
                    const float eased = std::sin(30.0f * speed * 3.14159265f / 180.0f);
                    EXPECT_NEAR(lastOffset, -1.0f + 0.95f * eased, 1e-3f) << "easing out: half way at 30 degrees";
                }
            }
            // The angle grows by dripSpeed degrees a frame. At 1.01 the 90 degrees take 90 frames
            // and at 0.99 they take 91, hence the tolerance of one.
            EXPECT_NEAR(frames, 90, 1) << "per frame, not per second";
            EXPECT_NEAR(frames * rate.dt, rate.runSeconds, 0.05);
            EXPECT_NEAR(lastOffset, -0.05f, 1e-3f);
            EXPECT_EQ(property(r, "_Fade"), 0.0f);

            // Drying: 2 s to 0.2, then fading at 0.01 a second.
            double t = 0.0;
            // The root is tested first, so the renderer is never read after it is gone. Drying to
            // 0.2 in 2 s and then fading by 0.01 a second for 100 s gives the 102 s checked below.
            while (root && property(r, "_Fade") == 0.0f && t < 10.0) {
                frame(rate.dt);
                t += rate.dt;
            }
            EXPECT_NEAR(t, 2.0, 0.1) << "fading starts once the blood is a fifth dry";
            while (root && t < 200.0) {
                frame(rate.dt);
                t += rate.dt;
            }
            EXPECT_FALSE(root) << "the streak's root goes";
            EXPECT_NEAR(t, 102.0, 0.5);
        }
    }
}

TEST_F(DecalEffectsTest, TheBlurFollowsTheAmountTimesThePowerEveryFrame) {
    // The material must be in the library before the scene loads, since ScreenBlur names it there.
    engine::MaterialLibrary::add("test-blur", std::make_shared<engine::Material>("test-blur"));
    scene(R"({"name": "Camera", "components": [{"type": "Camera"}, {"type": "ScreenBlur", "Material": "test-blur"}]},
             {"name": "Driver", "components": [{"type": "MobileBlurScaleSystem", "MyBlurMaterial": "Camera",
                                                "MobileBlurScale_BlurAmount": 1.5, "Power": 2}]})");
    auto* blur = find("Camera")->getComponent<engine::ScreenBlur>();
    auto* driver = find("Driver")->getComponent<game::MobileBlurScaleSystem>();
    const engine::Scene& s = *engine::SceneManager::activeScene();
    EXPECT_FLOAT_EQ(blur->material()->getFloat("_BlurScale"), 3.0f);
    EXPECT_FLOAT_EQ(engine::SceneRenderer::environmentOf(s).blur, 3.0f) << "what the renderer blurs the picture by";
    driver->MobileBlurScale_BlurAmount = 0.25f;
    step();
    EXPECT_FLOAT_EQ(engine::SceneRenderer::environmentOf(s).blur, 0.5f);
    driver->Power = 0;
    step();
    EXPECT_FLOAT_EQ(engine::SceneRenderer::environmentOf(s).blur, 0.0f);
    EXPECT_FLOAT_EQ(engine::MaterialLibrary::get("test-blur")->getFloat("_BlurScale"), 0.0f)
        << "the blur's own copy changes, not the library's";
    driver->Power = 1;
    driver->MobileBlurScale_BlurAmount = 1e9f;
    step();
    EXPECT_FLOAT_EQ(blur->strength(), engine::ScreenBlur::kMaxScale) << "held to what the pass can draw";
    // The amount is changed only after the driver is switched off. If it still ran, the strength
    // would drop to 0 instead of staying at the maximum.
    driver->gameObject().setActive(false);
    driver->MobileBlurScale_BlurAmount = 0.0f;
    step();
    EXPECT_FLOAT_EQ(blur->strength(), engine::ScreenBlur::kMaxScale) << "a driver that stopped leaves the last value";
}

// The real Game scene.
class GameScreenEffectsTest : public GameSceneFixture {
protected:
    // Presses the button through its click handler, without a pointer, and runs one frame so that
    // the result can be seen. The path must lead to an object with a Button.
    void click(const std::string& path) {
        GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->invokeClick();
        step();
    }
    static constexpr const char* kCamera = "Player/PlayerJoystick/PlayerCamera_Joystick";
};

TEST_F(GameScreenEffectsTest, PausingTheGameClearsTheFogAndResumingBringsItBack) {
    loadGame(3);
    seconds(11); // past the loading hold
    ASSERT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(engine::RenderSettings::fogEnabled()) << "the house's night air";
    // The second round shows that resuming leaves the fog ready to be cleared and restored again.
    // A further frame follows each click before the fog is read.
    for (int round = 0; round < 2; ++round) {
        click("HUD/Pause Button");
        ASSERT_EQ(engine::Time::timeScale(), 0.0f);
        step();
        EXPECT_FALSE(engine::RenderSettings::fogEnabled()) << "paused: no fog";
        click("HUD/Pause Panel/Window/Resume Button");
        step();
        ASSERT_NE(engine::Time::timeScale(), 0.0f);
        EXPECT_TRUE(engine::RenderSettings::fogEnabled()) << "resumed: the fog is back";
    }
}

TEST_F(GameScreenEffectsTest, TheGameOverPanelBlursThePlayersViewBehindIt) {
    loadGame(3);
    auto* blur = find(kCamera)->getComponent<engine::ScreenBlur>();
    ASSERT_NE(blur, nullptr);
    step();
    EXPECT_EQ(blur->strength(), 0.0f) << "sharp in play";
    find("HUD/Game Over Panel")->setActive(true);
    step();
    EXPECT_FLOAT_EQ(blur->strength(), 2.5f);
    EXPECT_FLOAT_EQ(engine::SceneRenderer::environmentOf(*engine::SceneManager::activeScene()).blur, 2.5f);
    // Loading replaces the scene, so the camera is looked up again; the earlier blur pointer
    // belongs to the old one.
    load("Game");
    step();
    EXPECT_EQ(find(kCamera)->getComponent<engine::ScreenBlur>()->strength(), 0.0f) << "a new game starts sharp";
}

TEST_F(GameScreenEffectsTest, TheHousesStainsWakeAtTheirTimeFacingOutOfTheirWalls) {
    loadGame(3);
    const struct {
        const char* root;
        const char* decal;
        engine::Vec3 outOfWall; // the decal's +Y; zero for a floor
    } stains[] = {
        {"House/Ground Floor/Corridor West/Blood Streak Under Painting", "Run", {0, 0, -1}},
        {"House/Ground Floor/Corridor West/Blood Streak End Wall", "Run", {1, 0, 0}},
        {"House/Upper Floor/Nursery/Blood Streak Nursery", "Run", {0, 0, -1}},
        {"House/Ground Floor/Corridor West/Blood Pool Under Painting", "Pool", {0, 1, 0}},
        {"House/Ground Floor/Bathroom/Blood Pool By The Tub", "Pool", {0, 1, 0}},
    };
    for (const auto& s : stains) {
        SCOPED_TRACE(s.root);
        GameObject* root = find(s.root);
        ASSERT_NE(root, nullptr);
        GameObject* decal = find(std::string(s.root) + "/" + s.decal);
        ASSERT_NE(decal, nullptr);
        EXPECT_FALSE(decal->activeSelf()) << "not there when the night begins";
        EXPECT_LT(glm::distance(decal->transform().up(), s.outOfWall), 1e-3f);
        // Wall streaks have a y of 0 here, while floor pools point straight up with a y of 1. Only
        // the streaks need their forward axis upright, so that the blood runs downwards.
        if (s.outOfWall.y == 0.0f)
            EXPECT_GT(decal->transform().forward().y, 0.999f) << "its runs go down the wall";
        // The delay sits on the root, which is active, and refers to the decal, which is not.
        // Waking the stain depends on that link.
        auto* delay = root->getComponent<game::ActiveDelay>();
        ASSERT_NE(delay, nullptr);
        EXPECT_EQ(delay->MyGameObject.get(), decal);
    }
    // The first streak wakes after its delay and runs.
    GameObject* first = find(std::string(stains[0].root) + "/Run");
    const float delay = find(stains[0].root)->getComponent<game::ActiveDelay>()->DelayTime;
    // The two waits end 1 s before and 0.5 s after the delay. By then the streak has run for about
    // 25 of its 90 frames, so its arc must lie between 0 and 90 degrees.
    seconds(delay - 1.0);
    EXPECT_FALSE(first->activeSelf());
    seconds(1.5);
    ASSERT_TRUE(first->activeInHierarchy());
    auto* drip = first->getComponent<game::WallDripper>();
    EXPECT_GT(drip->speedArc, 0.0f);
    EXPECT_LT(drip->speedArc, 90.0f) << "running";
}

} // namespace
