#include "game/frontend/MenuManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/OpenUrl.h"
#include "game/core/GameDataManager.h"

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

namespace {

void show(const engine::Handle<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->setActive(visible);
}

bool shown(const engine::Handle<engine::GameObject>& object) {
    engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

void setSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->setValue(value);
}

float sliderValue(const engine::Handle<engine::Slider>& slider) {
    engine::Slider* s = slider.get();
    return s ? s->value() : 0.0f;
}

} // namespace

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

    show(EasyDone, false);
    show(NormalDone, false);
    show(HardDone, false);
    show(DeadlyDone, false);
    if (GameDataManager::GetString("Easy State") == "Done") show(EasyDone, true);
    if (GameDataManager::GetString("Normal State") == "Done") show(NormalDone, true);
    if (GameDataManager::GetString("Hard State") == "Done") show(HardDone, true);
    if (GameDataManager::GetString("Deadly State") == "Done") show(DeadlyDone, true);

    FirstRun = GameDataManager::GetString("Menu First Run");
    StoryFirstRun = GameDataManager::GetString("Story First Run");
    if (FirstRun != "Done") {
        show(PlayButton, false);
        show(StoryButton, true);
        WriteDefaultSettings();
        GameDataManager::SetString("Menu First Run", "Done");
    }

    if (GameDataManager::GetString("Language Setup") != "True") {
        show(LanguagePanel, true);
        GameDataManager::SetString("Language Setup", "True");
    }
}

void MenuManager::onApplicationFocus(bool hasFocus) { engine::Time::setTimeScale(hasFocus ? 1.0f : 0.0f); }

void MenuManager::onApplicationPause(bool paused) { engine::Time::setTimeScale(paused ? 0.0f : 1.0f); }

void MenuManager::Leave(const char* scene) {
    engine::AudioSystem::setMasterVolume(0.0f);
    show(Loading, true);
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene(scene);
}

void MenuManager::PlayStory() {
    engine::AudioSystem::setMasterVolume(0.0f);
    show(Loading, true);
    GameDataManager::SetString("Play Mode", "Easy");
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene("Story");
}

void MenuManager::Play(const char* mode) {
    engine::AudioSystem::setMasterVolume(0.0f);
    show(Loading, true);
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

void MenuManager::ShowLayout(int moveAndLookSwitch) {
    const bool swapped = moveAndLookSwitch != 0;
    show(JoystickMoveRight, swapped);
    show(JoystickLookLeft, swapped);
    show(JoystickLookRight, !swapped);
    show(JoystickMoveLeft, !swapped);
}

void MenuManager::ControlSetting() {
    setSlider(JoystickRotationSensitivitySlider, GameDataManager::GetFloat("JoystickRotationSensitivity"));
    ShowLayout(GameDataManager::GetInt("JoystickMoveAndLookSwitch"));
}

void MenuManager::ControlSettingSave() {
    GameDataManager::SetFloat("JoystickRotationSensitivity", sliderValue(JoystickRotationSensitivitySlider));
    // Only the exact default preview (move left, look right) is 0; anything else, even both on one
    // side, is the swapped layout.
    const bool swapped = shown(JoystickMoveRight) || !shown(JoystickLookRight) || !shown(JoystickMoveLeft) ||
                         shown(JoystickLookLeft);
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", swapped ? 1 : 0);
}

void MenuManager::ControlResetSetting() {
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 0);
    ControlSetting();
}

void MenuManager::AudioSetting() {
    setSlider(GameSoundSlider, GameDataManager::GetFloat("Game Sound"));
    setSlider(MusicSoundSlider, GameDataManager::GetFloat("Music Sound"));
    setSlider(FootstepsSoundSlider, GameDataManager::GetFloat("Footsteps Sound"));
    setSlider(BreathSoundSlider, GameDataManager::GetFloat("Breath Sound"));
}

void MenuManager::AudioSettingSave() {
    GameDataManager::SetFloat("Game Sound", sliderValue(GameSoundSlider));
    GameDataManager::SetFloat("Music Sound", sliderValue(MusicSoundSlider));
    GameDataManager::SetFloat("Footsteps Sound", sliderValue(FootstepsSoundSlider));
    GameDataManager::SetFloat("Breath Sound", sliderValue(BreathSoundSlider));
}

void MenuManager::AudioResetSetting() {
    GameDataManager::SetFloat("Game Sound", 1.0f);
    GameDataManager::SetFloat("Music Sound", 1.0f);
    GameDataManager::SetFloat("Footsteps Sound", 1.0f);
    GameDataManager::SetFloat("Breath Sound", 1.0f);
    AudioSetting();
}

void MenuManager::ExitSetting() {
    show(Loading, true);
    engine::Application::quit();
}

void MenuManager::OpenPage(const std::string& page) {
    std::string base = WebServerAddress;
    if (!base.empty() && base.back() != '/') base += '/';
    if (!engine::openURL(base + page)) engine::Log::warning("Could not open the page " + base + page);
}

void MenuManager::Info() { OpenPage(""); }
void MenuManager::PrivacyPolicy() { OpenPage("privacypolicy.html"); }
void MenuManager::BugReport() { OpenPage("bugreport/form/index.html"); }

} // namespace game
