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
    // The maker's web server: the Info, privacy policy and bug report pages, the news and the
    // version-block list. The default is a placeholder that never resolves (".example" is
    // reserved), so no build talks to a stranger's server until the real one is set.
    std::string WebServerAddress = "https://www.marrowmere.example/";
    // The certificate authorities trusted for that server (a PEM file); empty: the system's.
    std::string WebServerCaFile;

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
    // A page of the maker's web server ("" for its root page, the maker's home page).
    std::string PageAddress(const std::string& page) const;

private:
    void Play(const char* mode);
    void Leave(const char* scene);
    void ShowLayout(int moveAndLookSwitch);
    void OpenPage(const std::string& page);
};

} // namespace game
