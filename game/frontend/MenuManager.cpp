/*
 * Drives the menu scene through the stored game data. start reads it to set the finished marks,
 * first-run buttons and language panel; the play operations store the chosen mode, mute the sound
 * and load a scene; the panel operations copy values between the sliders or joystick objects and
 * the store, mostly through settings_panel. The keys are shared with other scenes: EndManager
 * reads "Play Mode" and writes the state marks that start shows, so their spelling must stay the
 * same on both sides.
 */
#include "game/frontend/MenuManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/SettingsPanel.h"

namespace game {

MM_REGISTER_TYPE(MenuManager)
void MenuManager::reflect(engine::TypeBuilder<MenuManager>& t) {
    t.field("Loading", &MenuManager::Loading)
        .field("PlayButton", &MenuManager::PlayButton)
        .field("StoryButton", &MenuManager::StoryButton)
        .field("LanguagePanel", &MenuManager::LanguagePanel)
        .field("EasyDone", &MenuManager::EasyDone)
        .field("NormalDone", &MenuManager::NormalDone)
        .field("HardDone", &MenuManager::HardDone)
        .field("DeadlyDone", &MenuManager::DeadlyDone)
        .field("JoystickRotationSensitivitySlider", &MenuManager::JoystickRotationSensitivitySlider)
        .field("JoystickMoveRight", &MenuManager::JoystickMoveRight)
        .field("JoystickLookRight", &MenuManager::JoystickLookRight)
        .field("JoystickMoveLeft", &MenuManager::JoystickMoveLeft)
        .field("JoystickLookLeft", &MenuManager::JoystickLookLeft)
        .field("GameSoundSlider", &MenuManager::GameSoundSlider)
        .field("MusicSoundSlider", &MenuManager::MusicSoundSlider)
        .field("FootstepsSoundSlider", &MenuManager::FootstepsSoundSlider)
        .field("BreathSoundSlider", &MenuManager::BreathSoundSlider)
        .field("InfoText", &MenuManager::InfoText)
        .field("WebServerAddress", &MenuManager::WebServerAddress)
        .field("WebServerCaFile", &MenuManager::WebServerCaFile)
        .field("FirstRun", &MenuManager::FirstRun)
        .field("StoryFirstRun", &MenuManager::StoryFirstRun)
        .op("PlayStory", &MenuManager::PlayStory)
        .op("PlayModeEasy", &MenuManager::PlayModeEasy)
        .op("PlayModeNormal", &MenuManager::PlayModeNormal)
        .op("PlayModeHard", &MenuManager::PlayModeHard)
        .op("PlayModeDeadly", &MenuManager::PlayModeDeadly)
        .op("Setting", &MenuManager::Setting)
        .op("Resume", &MenuManager::Resume)
        .op("ControlSetting", &MenuManager::ControlSetting)
        .op("ControlSettingSave", &MenuManager::ControlSettingSave)
        .op("ControlResetSetting", &MenuManager::ControlResetSetting)
        .op("AudioSetting", &MenuManager::AudioSetting)
        .op("AudioSettingSave", &MenuManager::AudioSettingSave)
        .op("AudioResetSetting", &MenuManager::AudioResetSetting)
        .op("ExitSetting", &MenuManager::ExitSetting)
        .op("Info", &MenuManager::Info)
        .op("PrivacyPolicy", &MenuManager::PrivacyPolicy)
        .op("BugReport", &MenuManager::BugReport);
}

// Overwrites all six control and sound settings. start calls it only while the "Menu First Run"
// mark is not "Done", so a player's own values are not reset on later starts.
void MenuManager::WriteDefaultSettings() {
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 0);
    GameDataManager::SetFloat("Game Sound", 1.0f);
    GameDataManager::SetFloat("Music Sound", 1.0f);
    GameDataManager::SetFloat("Footsteps Sound", 1.0f);
    GameDataManager::SetFloat("Breath Sound", 1.0f);
}

void MenuManager::start() {
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);

    // All four marks go off first, so a mark left active in the scene does not show for a
    // difficulty that is not stored as "Done".
    engine::setActiveIfAlive(EasyDone, false);
    engine::setActiveIfAlive(NormalDone, false);
    engine::setActiveIfAlive(HardDone, false);
    engine::setActiveIfAlive(DeadlyDone, false);
    if (GameDataManager::GetString("Easy State") == "Done") engine::setActiveIfAlive(EasyDone, true);
    if (GameDataManager::GetString("Normal State") == "Done") engine::setActiveIfAlive(NormalDone, true);
    if (GameDataManager::GetString("Hard State") == "Done") engine::setActiveIfAlive(HardDone, true);
    if (GameDataManager::GetString("Deadly State") == "Done") engine::setActiveIfAlive(DeadlyDone, true);

    FirstRun = GameDataManager::GetString("Menu First Run");
    StoryFirstRun = GameDataManager::GetString("Story First Run");
    // On the first run the story button takes the play button's place. The mark is stored in the
    // same pass, so the next start leaves both buttons as the scene has them and keeps the saved
    // settings.
    if (FirstRun != "Done") {
        engine::setActiveIfAlive(PlayButton, false);
        engine::setActiveIfAlive(StoryButton, true);
        WriteDefaultSettings();
        GameDataManager::SetString("Menu First Run", "Done");
    }

    // This check has its own key and the value "True" rather than "Done", so the language panel is
    // offered once, regardless of the first-run mark.
    if (GameDataManager::GetString("Language Setup") != "True") {
        engine::setActiveIfAlive(LanguagePanel, true);
        GameDataManager::SetString("Language Setup", "True");
    }
}

void MenuManager::onApplicationFocus(bool hasFocus) { engine::Time::setTimeScale(hasFocus ? 1.0f : 0.0f); }

void MenuManager::onApplicationPause(bool paused) { engine::Time::setTimeScale(paused ? 0.0f : 1.0f); }

void MenuManager::Leave(const char* scene) {
    engine::AudioSystem::setMasterVolume(0.0f);
    engine::setActiveIfAlive(Loading, true);
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene(scene);
}

// A story start always stores "Easy", replacing any mode chosen earlier.
void MenuManager::PlayStory() {
    engine::AudioSystem::setMasterVolume(0.0f);
    engine::setActiveIfAlive(Loading, true);
    GameDataManager::SetString("Play Mode", "Easy");
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene("Story");
}

// mode becomes the first half of the key EndManager::Menu writes, so it must match a name start
// checks: "Deadly" leads to "Deadly State". It is stored before the load so the next scene can
// read it.
void MenuManager::Play(const char* mode) {
    engine::AudioSystem::setMasterVolume(0.0f);
    engine::setActiveIfAlive(Loading, true);
    GameDataManager::SetString("Play Mode", mode);
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene("Game");
}

void MenuManager::Setting() {
    engine::Time::setTimeScale(0.0f);
    engine::AudioSystem::setMasterVolume(0.0f);
}

void MenuManager::Resume() {
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(GameDataManager::GetFloat("Game Sound"));
}

// Any nonzero switch means the swapped layout; ControlSettingSave stores just 0 or 1.
void MenuManager::ShowLayout(int moveAndLookSwitch) {
    settings_panel::showLayout({JoystickMoveRight, JoystickLookRight, JoystickMoveLeft, JoystickLookLeft},
                               moveAndLookSwitch != 0);
}

void MenuManager::ControlSetting() {
    settings_panel::setSlider(JoystickRotationSensitivitySlider,
                              GameDataManager::GetFloat("JoystickRotationSensitivity"));
    ShowLayout(GameDataManager::GetInt("JoystickMoveAndLookSwitch"));
}

// The layout is not kept in a member: it is worked out from the four joystick objects, so those
// must show the player's choice when this runs.
void MenuManager::ControlSettingSave() {
    GameDataManager::SetFloat("JoystickRotationSensitivity",
                              settings_panel::sliderValue(JoystickRotationSensitivitySlider));
    const bool swapped = settings_panel::layoutSwapped(
        {JoystickMoveRight, JoystickLookRight, JoystickMoveLeft, JoystickLookLeft});
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", swapped ? 1 : 0);
}

void MenuManager::ControlResetSetting() {
    // These two values repeat the defaults in WriteDefaultSettings, so a change to one needs the
    // other. Calling ControlSetting afterwards reloads the panel from the store.
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 0);
    ControlSetting();
}

void MenuManager::AudioSetting() {
    settings_panel::showSoundLevels({GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider});
}

void MenuManager::AudioSettingSave() {
    settings_panel::saveSoundLevels({GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider});
}

void MenuManager::AudioResetSetting() {
    settings_panel::resetSoundLevels({GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider});
}

// Closes the whole application, not just the settings panel.
void MenuManager::ExitSetting() {
    engine::setActiveIfAlive(Loading, true);
    engine::Application::quit();
}

// Adds the slash between base and page only if it is missing. An empty server address stays empty,
// so PageAddress("") then returns an empty string, which NewsManager::Info treats as no home page.
std::string MenuManager::PageAddress(const std::string& page) const {
    std::string base = WebServerAddress;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + page;
}

void MenuManager::OpenPage(const std::string& page) {
    const std::string address = PageAddress(page);
    if (!engine::openURL(address)) engine::Log::warning("Could not open the page " + address);
}

void MenuManager::Info() { OpenPage(""); }
void MenuManager::PrivacyPolicy() { OpenPage("privacypolicy.html"); }
void MenuManager::BugReport() { OpenPage("bugreport/form/index.html"); }

} // namespace game
