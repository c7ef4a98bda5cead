/*
 * Runs the logo and menu scenes through their first and later starts, the difficulty and story
 * entries, the settings panels and the focus and pause signals. Most tests load the menu, step
 * once so it can start, invoke buttons by path and then read stored data, active flags, time scale
 * or master volume. Stored data survives a scene load, which is how a second load within one test
 * acts as a later start. One test sends real taps through the UI to check what an open panel
 * blocks.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiModule.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/MenuManager.h"
#include "support/GameFixture.h"

using game::GameDataManager;

namespace {

class MenuTest : public GameFixture {
protected:
    game::MenuManager& menu() { return *find("Menu Manager")->getComponent<game::MenuManager>(); }
    // Counts parents as well: an object whose own flag is set is still inactive below a closed
    // panel. Where a test needs the object's own flag, it reads activeSelf instead.
    bool active(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    // Invokes the button directly without a screen position, so it works even if a panel covers
    // the button. Whether a tap would reach it is tested through the UI module instead.
    void click(const std::string& path) {
        engine::GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        o->getComponent<engine::Button>()->invokeClick();
    }
    // Ends in a slash so that button names can be appended; it also serves as the path of the
    // panel itself.
    static constexpr const char* kDifficulty = "Canvas/Difficulty Panel/";
};

TEST_F(MenuTest, FirstStartShowsOnlyTheStoryWritesDefaultsAndOpensTheLanguagePanel) {
    load("Menu");
    step();
    EXPECT_FALSE(active("Canvas/Main Menu/Play Button"));
    EXPECT_TRUE(active("Canvas/Main Menu/Story Button"));
    EXPECT_TRUE(active("Canvas/Language Panel"));
    EXPECT_EQ(GameDataManager::GetString("Menu First Run"), "Done");
    EXPECT_EQ(GameDataManager::GetString("Language Setup"), "True");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("JoystickRotationSensitivity"), 0.2f);
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 0);
    for (const char* key : {"Game Sound", "Music Sound", "Footsteps Sound", "Breath Sound"}) {
        EXPECT_TRUE(fileExists(key)) << key;
        EXPECT_FLOAT_EQ(GameDataManager::GetFloat(key), 1.0f) << key;
    }
    // For "Easy" the path becomes "Canvas/Difficulty Panel/Easy Button/Easy Done".
    for (const char* mode : {"Easy", "Normal", "Hard", "Deadly"})
        EXPECT_FALSE(active(std::string(kDifficulty) + mode + " Button/" + mode + " Done"));
}

TEST_F(MenuTest, SecondStartKeepsSettingsAndSceneStateAndMarksOnlyFinishedDifficulties) {
    load("Menu");
    step();
    // Written between the two starts. 0.25 differs from the default of 1, so a second writing of
    // the defaults would show.
    GameDataManager::SetFloat("Music Sound", 0.25f);
    GameDataManager::SetString("Hard State", "Done");
    load("Menu");
    step();
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Music Sound"), 0.25f) << "defaults are written once";
    EXPECT_TRUE(active("Canvas/Main Menu/Play Button"));
    EXPECT_TRUE(active("Canvas/Main Menu/Story Button"));
    EXPECT_FALSE(active("Canvas/Language Panel"));
    EXPECT_TRUE(active("Canvas/Difficulty Panel/Hard Button/Hard Done") ||
                find("Canvas/Difficulty Panel/Hard Button/Hard Done")->activeSelf());
    // The own flag is read here because a closed panel would make each mark inactive in the
    // hierarchy, whatever its state.
    for (const char* mode : {"Easy", "Normal", "Deadly"})
        EXPECT_FALSE(find(std::string(kDifficulty) + mode + " Button/" + mode + " Done")->activeSelf()) << mode;
    EXPECT_TRUE(find("Canvas/Difficulty Panel/Hard Button/Hard Done")->activeSelf());
}

TEST_F(MenuTest, EntriesStoreTheDifficultyAndLoadTheirScene) {
    load("Menu");
    step();
    // Starts from another difficulty, so finding Easy afterwards proves that the click wrote it.
    GameDataManager::SetString("Play Mode", "Deadly");
    click("Canvas/Main Menu/Story Button");
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Easy") << "the story always plays on Easy";
    EXPECT_TRUE(find("Canvas/Loading Panel")->activeSelf());
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    ASSERT_TRUE(stepUntilScene("Story"));

    // The story has replaced the menu, so the menu is loaded afresh for the next entry.
    load("Menu");
    step();
    click("Canvas/Difficulty Panel/Hard Button");
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Hard");
    // Choosing a difficulty mutes the sound within the click, before the game scene has loaded.
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    ASSERT_TRUE(stepUntilScene("Game"));
}

TEST_F(MenuTest, AClickOnAButtonBehindAnOpenPanelDoesNothing) {
    load("Menu");
    step();
    load("Menu"); // the second start shows Play beside Story
    step();
    engine::UiModule& ui = *engine::UiModule::current();
    const engine::RectF story = engine::UiLayout::frameOf(*find("Canvas/Main Menu/Story Button")).pixelBounds();
    const engine::RectF panel = engine::UiLayout::frameOf(*find(kDifficulty)).pixelBounds();
    // The edge of "Story" left of the difficulty panel: in view while the panel is open.
    ASSERT_LT(story.x + 10.0f, panel.x);
    // A point 10 pixels inside the button's left edge at half its height. If the button starts at
    // x = 100, the tap lands at 110, and the assertion above makes sure the panel starts further
    // right.
    const engine::Vec2 edge(story.x + 10.0f, story.y + story.height * 0.5f);
    // Goes through the UI's own hit testing, unlike click(), and gives the tap three frames to
    // take effect.
    auto tapAt = [&](engine::Vec2 p) {
        ui.tap(0, p);
        step(3);
    };

    click("Canvas/Main Menu/Play Button");
    ASSERT_TRUE(active(kDifficulty));
    // Serves as a tripwire: starting the story would overwrite it with Easy.
    GameDataManager::SetString("Play Mode", "Hard");
    tapAt(edge);
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Hard") << "the story did not start";
    EXPECT_FALSE(find("Canvas/Loading Panel")->activeSelf());
    EXPECT_TRUE(active(kDifficulty)) << "and the panel stays";
    tapAt(engine::Vec2(4.0f, 4.0f)); // nor does a tap on the dimmed screen beside everything
    EXPECT_TRUE(active(kDifficulty));

    click(std::string(kDifficulty) + "Back Button");
    step();
    tapAt(edge); // closed: the same tap starts the story
    EXPECT_EQ(GameDataManager::GetString("Play Mode"), "Easy");
    EXPECT_TRUE(stepUntilScene("Story"));
}

TEST_F(MenuTest, MasterVolumeIsOneUntilTheSettingsCloseThenTheStoredGameSound) {
    load("Menu");
    step();
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    // Changing the stored level does not alter the master volume yet; it is applied when the
    // settings close. The checks here run without a step, so opening and closing act within the
    // click.
    GameDataManager::SetFloat("Game Sound", 0.4f);
    click("Canvas/Main Menu/Settings Button");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    click("Canvas/Settings Panel/Close Button");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.4f);
    EXPECT_FALSE(find("Canvas/Settings Panel")->activeSelf());
}

TEST_F(MenuTest, SettingsPanelsLoadSaveAndReset) {
    load("Menu");
    step();
    const std::string c = "Canvas/Settings Panel/Controls Panel/";
    const std::string s = "Canvas/Settings Panel/Sound Panel/";
    // Stored before the panel opens, because opening is what loads the values into the slider and
    // the joystick preview.
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.6f);
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 1);
    click("Canvas/Main Menu/Settings Button");
    EXPECT_FLOAT_EQ(find(c + "Sensitivity Slider")->getComponent<engine::Slider>()->value(), 0.6f);
    EXPECT_TRUE(find(c + "Right Side/Joystick Move Right")->activeSelf());
    EXPECT_FALSE(find(c + "Left Side/Joystick Move Left")->activeSelf());

    // The switch goes from 1 back to 0 in the preview, and saving then stores the 0 together with
    // the slider's 0.35.
    click(c + "Swap Button");
    find(c + "Sensitivity Slider")->getComponent<engine::Slider>()->setValue(0.35f);
    click(c + "Save Button");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 0);
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("JoystickRotationSensitivity"), 0.35f);

    find(s + "Music Sound Slider")->getComponent<engine::Slider>()->setValue(0.5f);
    click(s + "Save Button");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Music Sound"), 0.5f);
    // Reset needs no save: it writes the default of 1 to the stored data and moves the slider to
    // match.
    click(s + "Reset Button");
    EXPECT_FLOAT_EQ(GameDataManager::GetFloat("Music Sound"), 1.0f);
    EXPECT_FLOAT_EQ(find(s + "Music Sound Slider")->getComponent<engine::Slider>()->value(), 1.0f);
}

TEST_F(MenuTest, AJoystickPreviewOtherThanTheDefaultSavesOne) {
    load("Menu");
    step();
    const std::string c = "Canvas/Settings Panel/Controls Panel/";
    click("Canvas/Main Menu/Settings Button");
    // Both joysticks on the left.
    find(c + "Left Side/Joystick Look Left")->setActive(true);
    // The default preview, as the reset below shows, is move on the left and look on the right.
    // With look on the left as well, the preview is no longer the default, so saving stores 1.
    find(c + "Right Side/Joystick Look Right")->setActive(false);
    click(c + "Save Button");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 1);
    click(c + "Reset Button");
    EXPECT_EQ(GameDataManager::GetInt("JoystickMoveAndLookSwitch"), 0);
    EXPECT_TRUE(find(c + "Left Side/Joystick Move Left")->activeSelf());
    EXPECT_TRUE(find(c + "Right Side/Joystick Look Right")->activeSelf());
    EXPECT_FALSE(find(c + "Left Side/Joystick Look Left")->activeSelf());
}

TEST_F(MenuTest, FocusAndPauseHoldTimeWithoutTouchingTheVolume) {
    load("Menu");
    step();
    // Time stops and restarts within the notification itself, with no step between. Focus stops on
    // false and pause stops on true.
    engine_->notifyFocus(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    engine_->notifyFocus(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    engine_->notifyPause(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    engine_->notifyPause(false);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(MenuTest, TheLogoPlaysToItsEndOnEveryStartThenLoadsTheMenu) {
    // The second run starts with the first-run mark already stored, which shows that the mark does
    // not shorten the logo.
    for (int run = 0; run < 2; ++run) {
        load("Logo");
        step(100); // 2 s: the 4.5 s logo is still playing
        EXPECT_EQ(engine::SceneManager::activeSceneName(), "Logo") << "run " << run;
        // At 50 frames a second the logo takes about 225 frames; 100 have passed, so a limit of
        // 400 more leaves ample room for the scene load.
        ASSERT_TRUE(stepUntilScene("Menu", 400)) << "run " << run;
        EXPECT_EQ(GameDataManager::GetString("Logo First Run"), "Done");
    }
}

} // namespace
