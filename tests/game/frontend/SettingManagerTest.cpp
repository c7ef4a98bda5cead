/*
 * Loads the "Game" scene and works its settings through the scene's own buttons and sliders:
 * sound, controls, pause, the book, John's button, restart and the way back to the menu. Values in
 * GameDataManager outlive a scene load, so a test can seed them before loadGame() or load twice to
 * play a later game. A sound level travels from slider to store on Save and from store to the
 * audio sources on Resume. Paused time is put back to zero frame by frame, so tests step before
 * they read the time scale.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiModule.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GameDataManager.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/frontend/SettingManager.h"
#include "game/player/PlayerBodyController.h"
#include "game/playthrough/GameManager.h"
#include "support/GameFixture.h"

using game::GameDataManager;
using game::SettingManager;

namespace {

// These prefixes end in a slash, so an object's name is appended directly.
constexpr const char* kWindow = "HUD/Pause Panel/Window/";
constexpr const char* kControls = "HUD/Pause Panel/Window/Controls Panel/";
constexpr const char* kSound = "HUD/Pause Panel/Window/Sound Panel/";

// The real "Game" scene, its first frame run.
class SettingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The engine exists only after the base SetUp(), and the physics module has to be in place
        // before a test loads the scene.
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
    }
    void loadGame() {
        load("Game");
        step();
    }
    SettingManager& setting() { return *find("Setting Manager")->getComponent<SettingManager>(); }
    // Uses EXPECT because gtest's fatal checks need a function returning void. A wrong path is
    // reported with its name and null is still returned, which click() checks for.
    engine::GameObject* at(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o;
    }
    // Calls the button's click directly, without a pointer, so the panel around it need not be
    // open: the restart test presses buttons of the pause window without pausing first.
    void click(const std::string& path) {
        engine::GameObject* o = at(path);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(o->getComponent<engine::Button>(), nullptr) << path;
        o->getComponent<engine::Button>()->invokeClick();
    }
    engine::Slider& slider(const std::string& path) { return *at(path)->getComponent<engine::Slider>(); }
    float volume(const std::string& path) { return at(path)->getComponent<engine::AudioSource>()->volume(); }
    // Reads the object's own active flag, which is also what the preview tests set with
    // setActive().
    bool shown(const std::string& path) { return at(path)->activeSelf(); }
    // Walks the first-run tutorial to its end, as the player does.
    void finishTutorial() {
        // The limit of 20 presses ends the loop if the tutorial never closes; the ASSERT below
        // then reports it.
        for (int i = 0; i < 20 && shown("HUD/Tutorial"); ++i) click("HUD/Tutorial/Next Button");
        ASSERT_FALSE(shown("HUD/Tutorial"));
    }
};

// Scene volumes as tools/scenes/player.py and pause.py give them.
struct ListedSource {
    // One audio source of the scene: its path, the kind whose slider governs it, its index among
    // the sources of that kind, and the volume the scene gives it. Kind and index together make up
    // the storage key.
    const char* path;
    const char* kind;
    int position;
    float sceneVolume;
};
const ListedSource kSources[] = {
    {"Night Music", "Music", 0, 0.8f},
    {"Player/PlayerJoystick/Sounds/Footstep", "Footsteps", 0, 0.7f},
    {"Player/PlayerJoystick/Sounds/Jump", "Footsteps", 1, 0.8f},
    {"Player/PlayerJoystick/Sounds/Breath Slow", "Breath", 0, 0.5f},
    {"Player/PlayerJoystick/Sounds/Breath Deadly", "Breath", 3, 0.8f},
};

// For the Jump source this gives "Footsteps AudioSource Default 1" for the scene's own volume and
// "Footsteps AudioSource 1" for the volume in use.
std::string key(const ListedSource& s, bool isDefault) {
    return std::string(s.kind) + " AudioSource " + (isDefault ? "Default " : "") + std::to_string(s.position);
}

TEST_F(SettingTest, FirstGameRecordsEverySourcesOwnVolumeAndShowsTheTutorial) {
    loadGame();
    for (const ListedSource& s : kSources) {
        // A first game writes both keys with the same value; they part once a level is saved.
        EXPECT_FLOAT_EQ(GameDataManager::GetFloat(key(s, true)), s.sceneVolume) << key(s, true);
        EXPECT_FLOAT_EQ(GameDataManager::GetFloat(key(s, false)), s.sceneVolume) << key(s, false);
        EXPECT_FLOAT_EQ(volume(s.path), s.sceneVolume) << s.path;
    }
    EXPECT_TRUE(at("HUD/Tutorial")->activeSelf());
    EXPECT_EQ(GameDataManager::GetString("Setting First Run"), "Done");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("JoystickRotationSensitivity"), 0.2f);

    // A later game takes the stored volumes and writes no defaults.
    GameDataManager::SetFloat("Footsteps AudioSource 1", 0.3f);
    // Differs from the level of 1 that a reset gives, so a second load that wrote defaults again
    // would be noticed.
    GameDataManager::SetFloat("Game Sound", 0.6f);
    loadGame();
    EXPECT_FLOAT_EQ(volume("Player/PlayerJoystick/Sounds/Jump"), 0.3f);
    // The volume in use is now 0.3, but the recorded default must stay at the scene's 0.8.
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Footsteps AudioSource Default 1"), 0.8f);
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Game Sound"), 0.6f);
}

TEST_F(SettingTest, SavedMusicLevelScalesTheSceneVolumeOnResumeAndResetLeavesSourcesAlone) {
    loadGame();
    finishTutorial();
    click("HUD/Pause Button");
    click(std::string(kWindow) + "Sound Tab");
    slider(std::string(kSound) + "Music Sound Slider").setValue(0.5f);
    click(std::string(kSound) + "Save Button");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Music Sound"), 0.5f);
    // The saved volume is the scene's volume times the level: 0.8 * 0.5 = 0.4. Footsteps, with
    // their slider at 1, stay at 0.7 * 1 = 0.7.
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Music AudioSource 0"), 0.4f);
    EXPECT_FLOAT_EQ(volume("Night Music"), 0.8f) << "sources change on resume, not on save";
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Footsteps AudioSource 0"), 0.7f) << "footsteps slider still 1";
    click(std::string(kWindow) + "Resume Button");
    EXPECT_FLOAT_EQ(volume("Night Music"), 0.4f);

    click("HUD/Pause Button");
    // Reset puts the four levels and their sliders back to 1 but does not touch the per-source
    // keys, so the music stays at 0.4 through the resume below.
    click(std::string(kSound) + "Reset Button");
    for (const char* name : {"Game", "Music", "Footsteps", "Breath"}) {
        EXPECT_FLOAT_EQ(GameDataManager::GetFloat(std::string(name) + " Sound"), 1.0f) << name;
        EXPECT_FLOAT_EQ(slider(std::string(kSound) + name + " Sound Slider").value(), 1.0f) << name;
    }
    click(std::string(kWindow) + "Resume Button");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Music AudioSource 0"), 0.4f);
    EXPECT_FLOAT_EQ(volume("Night Music"), 0.4f) << "reset keeps the per-source volumes until the next save";
}

TEST_F(SettingTest, PausePanelAndBookHoldTimeAtZeroUntilLeft) {
    loadGame();
    finishTutorial();
    step();
    // Set after the scene has loaded, so 0.7 on resume shows that the level is read from the store
    // at that moment.
    GameDataManager::SetFloat("Game Sound", 0.7f);
    click("HUD/Pause Button");
    EXPECT_TRUE(SettingManager::SettingActive);
    EXPECT_TRUE(shown("HUD/Pause Panel"));
    EXPECT_FALSE(at("HUD/Player Action")->activeSelf());
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    for (int i = 0; i < 3; ++i) {
        // Repeated in each round: without it a single zero set at the pause would last, and the
        // loop would not show that the pause is enforced every frame.
        engine::Time::setTimeScale(1.0f); // someone else trying to run the game
        step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "frame " << i;
    }
    click(std::string(kWindow) + "Resume Button");
    EXPECT_FALSE(SettingManager::SettingActive);
    EXPECT_FALSE(shown("HUD/Pause Panel"));
    EXPECT_TRUE(at("HUD/Player Action")->activeSelf());
    step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.7f) << "resuming restores the stored game sound";

    // The book holds time and sound in the same way as the pause panel, but through its own pair
    // of calls.
    setting().BookOfCursesActive();
    engine::Time::setTimeScale(1.0f);
    step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    setting().BookOfCursesDisable();
    step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.7f);
}

TEST_F(SettingTest, TheBackKeyPausesTheGameThroughItsPauseButtonAndClosesWhatCoversIt) {
    loadGame();
    engine::FocusNavigator& keys = engine::UiModule::current()->navigator();
    ASSERT_TRUE(shown("HUD/Tutorial"));
    // The result is not checked here; what matters is that the key does not reach the pause button
    // while the tutorial is up.
    keys.back(); // what Esc does: the tutorial covers the game, the pause button behind it stays
    step();
    EXPECT_FALSE(SettingManager::SettingActive);
    finishTutorial();
    step();

    ASSERT_TRUE(keys.back()) << "nothing covers the game: Esc presses the pause button";
    EXPECT_TRUE(SettingManager::SettingActive);
    EXPECT_TRUE(shown("HUD/Pause Panel"));
    step();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    // The same key that opened the panel now closes it, because the open panel's own button takes
    // precedence over the pause button behind.
    ASSERT_TRUE(keys.back()) << "the open pause panel's back button resumes";
    EXPECT_FALSE(SettingManager::SettingActive);
    EXPECT_FALSE(shown("HUD/Pause Panel"));

    // The open book: its back button closes it; the pause button behind it is out of reach.
    click("HUD/Book Button");
    step();
    ASSERT_TRUE(shown("HUD/Book Panel"));
    keys.back();
    EXPECT_FALSE(shown("HUD/Book Panel"));
    // Still false, so the key closed the book and did not also press pause.
    EXPECT_FALSE(SettingManager::SettingActive);
}

// Two static flags share a name. The one in JohnWakeUpSystem says the wake-up is running; the one
// in SettingManager says this game's single use is spent.
TEST_F(SettingTest, JohnWakesOncePerGame) {
    loadGame();
    // The wake-up's own object, as the scene gives it to the setting manager.
    engine::GameObject* holder = engine::SceneManager::activeScene()->createObject("John");
    auto* john = holder->addComponent<game::JohnWakeUpSystem>();
    // Switched off first, so that the click is seen to turn it on.
    holder->setActive(false);
    setting().MyJohnWakeUpSystem = john;
    const std::string button = std::string(kWindow) + "John Button";

    click(button);
    EXPECT_TRUE(game::JohnWakeUpSystem::JohnWakeUpActive);
    EXPECT_TRUE(holder->activeSelf());
    EXPECT_TRUE(shown(button + "/Lock"));
    EXPECT_TRUE(SettingManager::JohnWakeUpActive);

    // Clears only the running flag. The spent flag stays set, and it is what must stop the second
    // press.
    game::JohnWakeUpSystem::JohnWakeUpActive = false; // as when its 16 s are over
    click(button);
    EXPECT_FALSE(game::JohnWakeUpSystem::JohnWakeUpActive) << "a second press starts nothing";

    load("Game");
    step();
    // A static outlives the scene, so the new game has to clear it itself.
    EXPECT_FALSE(SettingManager::JohnWakeUpActive) << "each game grants it again";
    EXPECT_FALSE(shown(button + "/Lock"));
}

TEST_F(SettingTest, SwitchOnePutsMoveRightAndLookLeft) {
    // Marks the first run as done, since a first run would store its own defaults, such as 0.2 for
    // the sensitivity, over the values seeded below.
    GameDataManager::SetString("Setting First Run", "Done");
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 1);
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.45f);
    loadGame();
    auto layout = [this](const std::string& path) { return at(path)->getComponent<engine::RectTransform>(); };
    const std::string ui = "HUD/Joystick UI/";
    // Each live control is compared with the layout rectangle it should have taken over; equal
    // anchors mean it was moved there.
    for (const auto& [live, place] : {std::pair{"Move Joystick", "Layout/Move Right Rect"},
                                      std::pair{"Look Field", "Layout/Look Left Rect"}}) {
        EXPECT_EQ(layout(ui + live)->AnchorMin, layout(ui + place)->AnchorMin) << live;
        EXPECT_EQ(layout(ui + live)->AnchorMax, layout(ui + place)->AnchorMax) << live;
    }
    // The stored sensitivity has to reach the player's look control as well as the slider checked
    // further down.
    EXPECT_FLOAT_EQ(find("Player/PlayerJoystick")->getComponent<game::PlayerBodyController>()->mouseLook.XSensitivity,
                    0.45f);
    click("HUD/Pause Button");
    EXPECT_TRUE(shown(std::string(kControls) + "Right Side/Joystick Move Right"));
    EXPECT_TRUE(shown(std::string(kControls) + "Left Side/Joystick Look Left"));
    EXPECT_FALSE(shown(std::string(kControls) + "Right Side/Joystick Look Right"));
    EXPECT_FALSE(shown(std::string(kControls) + "Left Side/Joystick Move Left"));
    EXPECT_FLOAT_EQ(slider(std::string(kControls) + "Sensitivity Slider").value(), 0.45f);

    // Unlike the sound tab, this reset acts at once: the store, the live joystick and the previews
    // change without a save or a resume.
    click(std::string(kControls) + "Reset Button");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 0);
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("JoystickRotationSensitivity"), 0.2f);
    EXPECT_EQ(layout(ui + "Move Joystick")->AnchorMin, layout(ui + "Layout/Move Left Rect")->AnchorMin);
    EXPECT_TRUE(shown(std::string(kControls) + "Left Side/Joystick Move Left"));
}

// Save reads the layout from the four previews. It stores 0 only when exactly look-right and
// move-left are shown; every other combination listed stores 1, including ones a player's swap
// would not produce.
TEST_F(SettingTest, SavedLayoutIsSwappedWhenAnyPreviewIsOffItsDefault) {
    loadGame();
    click("HUD/Pause Button");
    const std::string c = kControls;
    const std::string previews[] = {c + "Right Side/Joystick Move Right", c + "Right Side/Joystick Look Right",
                                    c + "Left Side/Joystick Move Left", c + "Left Side/Joystick Look Left"};
    // Shown flags of move-right, look-right, move-left, look-left -> the stored switch.
    const struct {
        // In the order of the previews array. For example {true, true, true, false} has the
        // default pair on, but move-right is on too, so it stores 1.
        bool shown[4];
        int expected;
    } cases[] = {
        {{false, true, true, false}, 0}, // the default layout
        {{true, false, false, true}, 1}, // swapped
        {{true, true, true, false}, 1},  {{false, false, true, false}, 1},
        {{false, true, false, false}, 1}, {{false, true, true, true}, 1},
    };
    for (const auto& k : cases) {
        for (int i = 0; i < 4; ++i) at(previews[i])->setActive(k.shown[i]);
        slider(c + "Sensitivity Slider").setValue(0.3f);
        click(c + "Save Button");
        EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), k.expected)
            << k.shown[0] << k.shown[1] << k.shown[2] << k.shown[3];
        EXPECT_FLOAT_EQ(GameDataManager::GetFloat("JoystickRotationSensitivity"), 0.3f);
    }
    // The swap button is what a player uses.
    for (int i = 0; i < 4; ++i) at(previews[i])->setActive(i == 1 || i == 2);
    // The previews were just put back to the default, which would store 0, so the 1 below can come
    // only from the swap.
    click(c + "Swap Button");
    click(c + "Save Button");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 1);
}

TEST_F(SettingTest, RestartAndMenuShowLoadingAndChangeScene) {
    loadGame();
    click(std::string(kWindow) + "Menu Button");
    EXPECT_TRUE(at("HUD/Loading Panel")->activeSelf());
    // The frame rate target is already 30 while the loading panel is up, before the scene has
    // changed.
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    ASSERT_TRUE(stepUntilScene("Menu"));

    loadGame();
    // The scene is called "Game" before and after a restart, so its name cannot show the change.
    // An object added by hand is absent from a freshly loaded scene, and its disappearance does.
    engine::SceneManager::activeScene()->createObject("Old Game Marker");
    click(std::string(kWindow) + "Restart Button");
    // The change of scene takes some frames; the limit of 50 ends the wait if it never comes.
    for (int i = 0; i < 50 && find("Old Game Marker"); ++i) step();
    EXPECT_EQ(find("Old Game Marker"), nullptr) << "a new Game scene replaced the old one";
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
}

} // namespace
