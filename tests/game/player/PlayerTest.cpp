/*
 * Plays the player's rig frame by frame in a small room and checks the results on the body, the
 * camera, the lights, the sounds and the HUD. A test feeds input through the static ConsoleMove
 * and ConsoleLook fields or changes the manager's state directly, calls step() so the game can
 * react, and then reads the scene objects. A step stands for 0.02 s, so frame counts double as
 * durations. Health, the kill flags and the console input are static, so they belong to no single
 * scene object, and the order of writing them and stepping matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Light.h"
#include "engine/ui/Button.h"
#include "game/frontend/SettingManager.h"
#include "game/player/CameraShake.h"
#include "game/player/FireLight.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerDeviceInput.h"
#include "game/player/PlayerManager.h"
#include "support/GameFixture.h"

using game::PlayerManager;

namespace {

// The player's rig and interface in a flat room (tests/fixtures/scenes/PlayerRoom.json, written by
// tools/scenes/build_game.py from the same code as the "Game" scene's player).
class PlayerTest : public GameFixture {
protected:
    // The physics module goes in before the room becomes active, so the ten settling steps already
    // run with it and tests start with the body on the floor. If the file fails to load, the fatal
    // assertion ends SetUp before the empty scene is handed over, and googletest then skips the
    // test body.
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        auto result = engine::SceneLoader::loadFile(std::filesystem::path(MARROWMERE_FIXTURES_DIR) / "scenes" / "PlayerRoom.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step(10); // settle on the floor
    }
    // This and the accessors below dereference what find and getComponent return, so the paths
    // must match the object names in PlayerRoom.json. Renaming an object there means changing it
    // here.
    PlayerManager& manager() { return *find("Player")->getComponent<PlayerManager>(); }
    engine::GameObject& body() { return *find("Player/PlayerJoystick"); }
    game::CameraShake& shake() { return *find("Player/PlayerJoystick/PlayerCamera_Joystick")->getComponent<game::CameraShake>(); }
    engine::AudioSource& source(const char* name) {
        return *find(std::string("Player/PlayerJoystick/Sounds/") + name)->getComponent<engine::AudioSource>();
    }
    bool shown(const std::string& path) { return find(path)->activeSelf(); }
    // Holds the joystick for the given time and returns the straight-line distance covered on the
    // floor, ignoring height. Two seconds become 2.0 / 0.02 = 100 steps. The input is cleared
    // before the end position is read but no step runs in between, so coasting after the release
    // is not counted; callers step on before the next walk to let it die away.
    float walk(engine::Vec2 input, double seconds) {
        const engine::Vec3 from = body().transform().position();
        game::PlayerDeviceInput::ConsoleMove = input;
        step(static_cast<int>(seconds / 0.02));
        game::PlayerDeviceInput::ConsoleMove = engine::Vec2(0.0f);
        const engine::Vec3 to = body().transform().position();
        return glm::length(engine::Vec2(to.x - from.x, to.z - from.z));
    }
};

// Compares distances rather than speeds. Two seconds at 3 units/s give at least 6 units, and the
// upper bound of 8.4 leaves room for the speed that drag has not yet removed when the next push
// comes. Crouched, the same walk should give about a third of that.
TEST_F(PlayerTest, WalksAtThePostureSpeedWhateverTheJoystickDeflection) {
    const float full = walk({0.0f, 1.0f}, 2.0);
    step(50);
    const float slight = walk({0.0f, 0.1f}, 2.0);
    manager().PlayerCrouch();
    step(50);
    const float crouched = walk({0.0f, 1.0f}, 2.0);
    // Each push sets 3 units/s on top of what the ground's drag left, and only while slower.
    EXPECT_GE(full, 6.0f) << "3 units/s standing";
    EXPECT_LE(full, 6.0f * 1.4f);
    EXPECT_NEAR(slight, full, 0.05f * full) << "a slight push moves at full speed";
    EXPECT_NEAR(crouched / full, 1.0f / 3.0f, 0.05f) << "1 unit/s crouching";
}

// Two seconds are allowed for slowing down; during the second after that the body may drift less
// than 0.01 units.
TEST_F(PlayerTest, ComesToRestWhenTheJoystickIsReleased) {
    walk({0.0f, 1.0f}, 1.0);
    step(100);
    const engine::Vec3 rest = body().transform().position();
    step(50);
    EXPECT_LT(glm::distance(rest, body().transform().position()), 0.01f);
}

// Walks health through its limits in order: above the maximum, exactly zero, then just below zero.
// The first step pulls 130 back to 100, and another step runs before the bar is read, so the bar
// is checked against the corrected value.
TEST_F(PlayerTest, HealthBoundsDisplayAndDeath) {
    PlayerManager::PlayerHealth = 130.0f;
    step();
    EXPECT_FLOAT_EQ(PlayerManager::PlayerHealth, 100.0f);
    step();
    auto* bar = find("HUD/Health/Health Bar")->getComponent<engine::UiImage>();
    EXPECT_FLOAT_EQ(bar->FillAmount, 1.0f);
    EXPECT_FLOAT_EQ(bar->Color.g, 1.0f);

    // Zero is the boundary case: the bar is empty and fully red and the blood screen is opaque,
    // yet the game goes on. Only a value below zero, such as the -0.01 used further down, counts
    // as death.
    PlayerManager::PlayerHealth = 0.0f;
    step();
    EXPECT_FALSE(shown("HUD/Game Over Panel")) << "0 itself is alive";
    EXPECT_FLOAT_EQ(bar->FillAmount, 0.0f);
    EXPECT_FLOAT_EQ(bar->Color.r, 1.0f);
    EXPECT_FLOAT_EQ(bar->Color.g, 0.0f);
    EXPECT_FLOAT_EQ(find("HUD/Blood Screen")->getComponent<engine::UiImage>()->Color.a, 1.0f);

    // The kill flags are set before the fatal step because the panel picks its icons from them
    // when it opens. Two flags at once must light two icons and leave the others dark.
    PlayerManager::MaidKilled = true;
    PlayerManager::KotilKilled = true;
    PlayerManager::PlayerHealth = -0.01f;
    step();
    EXPECT_TRUE(shown("HUD/Game Over Panel"));
    EXPECT_TRUE(shown("HUD/Game Over Panel/Icons/Maid"));
    EXPECT_TRUE(shown("HUD/Game Over Panel/Icons/Kotil"));
    EXPECT_FALSE(shown("HUD/Game Over Panel/Icons/Queen of Curses"));
    EXPECT_FALSE(shown("HUD/Game Over Panel/Icons/Girl"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

// Moves the body instead of walking it, then gives physics three steps to notice the overlap. No
// kill flag is raised here, so the test relies on those static flags being clear at the start; the
// Queen's icon is what the panel shows when none is set.
TEST_F(PlayerTest, ADeathNoEnemyCausedShowsTheQueenAndTheFallProtectorKills) {
    body().transform().setPosition({100.0f, 1.2f, 0.0f}); // into the pit's trigger volume
    step(3);
    EXPECT_TRUE(shown("HUD/Game Over Panel"));
    EXPECT_TRUE(shown("HUD/Game Over Panel/Icons/Queen of Curses"));
    for (const char* icon : {"Maid", "Maid Curse", "Girl", "Kotil", "Merged Bodies"})
        EXPECT_FALSE(shown(std::string("HUD/Game Over Panel/Icons/") + icon)) << icon;
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

// The revival restores full health and clears the kill flag, so the same cause does not carry over
// to a later death. JohnWakeUpUsed then blocks a second revival even though JohnWakeUpActive is
// still set.
TEST_F(PlayerTest, JohnsWakeUpRevivesOnceOnly) {
    game::SettingManager::JohnWakeUpActive = true;
    PlayerManager::LoliKilled = true;
    PlayerManager::PlayerHealth = -5.0f;
    step();
    EXPECT_FLOAT_EQ(PlayerManager::PlayerHealth, 100.0f);
    EXPECT_FALSE(PlayerManager::LoliKilled);
    EXPECT_FALSE(shown("HUD/Game Over Panel"));
    EXPECT_TRUE(PlayerManager::JohnWakeUpUsed);
    PlayerManager::PlayerHealth = -5.0f;
    step();
    EXPECT_TRUE(shown("HUD/Game Over Panel")) << "the second death ends the game";
}

TEST_F(PlayerTest, BreathingFollowsTheSwayStrength) {
    auto& slow = source("Breath Slow");
    auto& normal = source("Breath Normal");
    // Held steady: the joystick is released, so the sway sinks only while above 1.
    shake().CameraShakeActive = false;
    shake().Magnitude = 2.5f;
    step();
    EXPECT_TRUE(slow.IsPlaying()) << "silent and in the slow band: the slow breath starts";

    // The slow breath has played for one frame, too short for the manager to stop it, so the test
    // silences it to let the normal one start from quiet.
    slow.Stop();
    shake().Magnitude = 4.0f;
    step();
    ASSERT_TRUE(normal.IsPlaying());
    step(60); // the normal breath has run 1.2 s
    // The change takes two frames: the first stops the normal breath and leaves silence, the next
    // finds silence and starts the slow one.
    shake().Magnitude = 2.5f;
    step();
    EXPECT_FALSE(normal.IsPlaying()) << "another band that has run a second is stopped first";
    EXPECT_FALSE(slow.IsPlaying());
    step();
    EXPECT_TRUE(slow.IsPlaying()) << "and the slow breath starts on a later frame";

    shake().Magnitude = 1.5f;
    step(60);
    EXPECT_FALSE(slow.IsPlaying()) << "calm: whatever has run a second stops";
}

// Finds footsteps by watching for frames on which the timer is back at exactly zero. At 0.8 s
// apart they fall 40 frames apart, so 200 frames hold enough of them to compare neighbours; the
// tolerance of 0.021 s allows one frame of slack plus rounding.
TEST_F(PlayerTest, CrouchingFootstepsEveryEightTenthsAndNoBreathingChange) {
    manager().PlayerCrouch();
    step(30);
    shake().CameraShakeActive = false;
    // A sway stronger than any used in the breathing test, so the silence checked at the end comes
    // from crouching and not from a calm camera.
    shake().Magnitude = 5.5f;
    game::PlayerDeviceInput::ConsoleMove = {0.0f, 1.0f};
    step(5);
    manager().FootstepSoundTimer = 0.0f;
    std::vector<int> stepFrames;
    for (int i = 1; i <= 200; ++i) { // 4 s
        step();
        if (manager().FootstepSoundTimer == 0.0f) stepFrames.push_back(i);
    }
    game::PlayerDeviceInput::ConsoleMove = {0.0f, 0.0f};
    ASSERT_GE(stepFrames.size(), 4u);
    for (std::size_t i = 1; i < stepFrames.size(); ++i)
        EXPECT_NEAR((stepFrames[i] - stepFrames[i - 1]) * 0.02, 0.8, 0.021) << "every 0.8 s";
    EXPECT_FALSE(source("Breath Fast").IsPlaying());
}

// The expected values come from rate times time: 50 steps are one second, so the lantern loses
// 0.05, or 0.001 a frame. The starting value is read one step after switching off, because until
// then the flicker may still be changing the intensity and would spoil the difference.
TEST_F(PlayerTest, TheLanternFadesOutAndBackInThenFlickers) {
    auto* lantern = find("Player/PlayerJoystick/PlayerCamera_Joystick/Lantern")->getComponent<engine::Light>();
    auto* flash = find("Player/PlayerJoystick/PlayerCamera_Joystick/Flashlight")->getComponent<engine::Light>();
    const float full = manager().PlayerJoystickLanternIntensity;
    manager().FlashlightOff();
    step(); // the flicker stops first
    const float before = lantern->Intensity;
    step(50);
    EXPECT_NEAR(before - lantern->Intensity, 0.05f, 0.005f) << "the lantern dims at 0.05 per second";
    EXPECT_FLOAT_EQ(flash->Intensity, 0.0f) << "the flashlight at 10 per second";
    EXPECT_FALSE(manager().PlayerJoystickLanternFirelight->enabled());
    manager().FlashlightOn();
    step(60);
    EXPECT_GT(flash->Intensity, 0.0f);
    EXPECT_TRUE(PlayerManager::FlashlightActive);
    // The lantern was still above its full intensity (it had been flickering upwards), so the
    // flicker resumes at once.
    EXPECT_GT(lantern->Intensity, full);
    EXPECT_TRUE(manager().PlayerJoystickLanternFirelight->enabled());
}

// The cases form one sequence, not independent checks: each starts from the state the previous one
// left. The third, for example, expects crouching to be still true because the second crouched and
// switching off the light does not stand the player up. Reordering them means recomputing the
// expected values.
TEST_F(PlayerTest, ThePostureAndLanternButtonsFollowTheStateHoweverItChanged) {
    const std::string c = "HUD/Joystick UI/";
    struct Case {
        const char* change;
        std::function<void()> act;
        bool crouching, lit;
    };
    const Case cases[] = {
        {"at start", [] {}, false, true},
        {"keyboard C (the manager's own call)", [this] { manager().PlayerCrouch(); }, true, true},
        {"keyboard F", [this] { manager().FlashlightOff(); }, true, false},
        {"the Stand button", [&] { find(c + "Stand Button")->getComponent<engine::Button>()->invokeClick(); }, false, false},
        {"the dark lantern button", [&] { find(c + "Lantern On Button")->getComponent<engine::Button>()->invokeClick(); },
         false, true},
    };
    for (const Case& k : cases) {
        k.act();
        // One frame is enough for the buttons to follow. Within each pair exactly one is shown,
        // and it offers the change away from the current state.
        step();
        EXPECT_EQ(shown(c + "Crouch Button"), !k.crouching) << k.change;
        EXPECT_EQ(shown(c + "Stand Button"), k.crouching) << k.change;
        EXPECT_EQ(shown(c + "Lantern Button"), k.lit) << k.change;
        EXPECT_EQ(shown(c + "Lantern On Button"), !k.lit) << k.change;
    }
}

// Turning goes to the body's yaw and tilting to the camera's local pitch, so each is read from a
// different transform. A drag of 100 pixels for one frame gives 100 * 0.2 = 20 degrees, and the
// input is cleared at once so later frames add nothing.
TEST_F(PlayerTest, TheLookTurnsTheBodyAndPitchesTheCamera) {
    // A drag of one frame reaches the body through the look field and the joystick controller
    // within a few frames.
    game::PlayerDeviceInput::ConsoleLook = {100.0f, 0.0f};
    step();
    game::PlayerDeviceInput::ConsoleLook = {0.0f, 0.0f};
    step(3);
    EXPECT_NEAR(body().transform().eulerAngles().y, 20.0f, 0.5f) << "0.2 degrees per pixel";
    game::PlayerDeviceInput::ConsoleLook = {0.0f, 100.0f}; // dragging up looks up, 20 degrees a frame
    // Eight frames ask for 160 degrees, well past the limit. The clamped result of 90 degrees
    // upwards reads as 270, because looking up is a negative pitch and -90 wraps to 270.
    step(8);
    game::PlayerDeviceInput::ConsoleLook = {0.0f, 0.0f};
    step(3);
    const float pitch = find("Player/PlayerJoystick/PlayerCamera_Joystick")->transform().localEulerAngles().x;
    EXPECT_NEAR(pitch, 270.0f, 0.5f) << "looking up is clamped at 90 degrees";
}

} // namespace
