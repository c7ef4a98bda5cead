#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace game {

// The main menu: finished marks, the first-start defaults, the story and the four difficulties,
// the control and sound settings panels, and the maker's web pages.
class MenuManager : public engine::Behaviour {
    MM_COMPONENT(MenuManager, engine::Behaviour)

public:
    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::GameObject> PlayButton;
    engine::Handle<engine::GameObject> StoryButton;
    engine::Handle<engine::GameObject> LanguagePanel;
    engine::Handle<engine::GameObject> EasyDone, NormalDone, HardDone, DeadlyDone;
    engine::Handle<engine::Slider> JoystickRotationSensitivitySlider;
    engine::Handle<engine::GameObject> JoystickMoveRight, JoystickLookRight, JoystickMoveLeft, JoystickLookLeft;
    engine::Handle<engine::Slider> GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider;
    engine::Handle<engine::Label> InfoText;
    // The maker's web server (Info, privacy policy, bug report pages).
    std::string WebServerAddress = "https://example.com/marrowmere/";

    std::string FirstRun;
    std::string StoryFirstRun;

    void start() override;
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool paused) override;

    void PlayStory();
    void PlayModeEasy() { Play("Easy"); }
    void PlayModeNormal() { Play("Normal"); }
    void PlayModeHard() { Play("Hard"); }
    void PlayModeDeadly() { Play("Deadly"); }
    void Setting();
    void Resume();
    void ControlSetting();
    void ControlSettingSave();
    void ControlResetSetting();
    void AudioSetting();
    void AudioSettingSave();
    void AudioResetSetting();
    void ExitSetting();
    void Info();
    void PrivacyPolicy();
    void BugReport();

    static void WriteDefaultSettings();

private:
    void Play(const char* mode);
    void Leave(const char* scene);
    void ShowLayout(int moveAndLookSwitch);
    void OpenPage(const std::string& page);
};

} // namespace game
