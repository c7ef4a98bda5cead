#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace game {

class PlayerBodyController;
class JohnWakeUpSystem;

// The in-game settings and pause: at the start of a game the stored settings are applied — look
// sensitivity, the joystick layout, the master volume and the per-source volumes — and the first
// game writes their defaults and each sound source's own volume. The pause panel and the open Book
// of Curses hold time at 0 every frame; the panel offers restart, the menu, John's wake-up (once
// a game) and the controls and sound settings.
class SettingManager : public engine::Behaviour {
    MM_COMPONENT(SettingManager, engine::Behaviour)

public:
    static inline bool JohnWakeUpActive = false;
    static inline bool SettingActive = false;
    static inline bool BookOfCurseActive = false;

    engine::Handle<JohnWakeUpSystem> MyJohnWakeUpSystem;
    engine::Handle<engine::GameObject> JohnWakeUpLock;
    std::string FirstRun;
    engine::Handle<engine::GameObject> Tutorial;
    engine::Handle<engine::GameObject> Loading;
    engine::Handle<engine::GameObject> PlayerActions;
    engine::Handle<PlayerBodyController> MyJoystickController;
    engine::Handle<engine::Slider> JoystickRotationSensitivitySlider;
    engine::Handle<engine::RectTransform> JoystickMove, JoystickLook;
    engine::Handle<engine::RectTransform> JoystickMoveRight_Rect, JoystickLookRight_Rect, JoystickMoveLeft_Rect,
        JoystickLookLeft_Rect;
    engine::Handle<engine::GameObject> JoystickMoveRight, JoystickLookRight, JoystickMoveLeft, JoystickLookLeft;
    std::vector<engine::Handle<engine::AudioSource>> MusicAudioSource, FootstepsAudioSource, BreathAudioSource;
    engine::Handle<engine::Slider> GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider;

    void start() override;
    void update() override;

    void SettingSetup();
    void Setting();
    void Resume();
    void BookOfCursesActive();
    void BookOfCursesDisable();
    void Restart();
    void ExitSetting();
    void JohnWakeUp();
    void ControlSetting();
    void ControlSettingSave();
    void ControlResetSetting();
    void AudioSetting();
    void AudioSettingSave();
    void AudioResetSetting();
    // Anchors, anchored position and size of one rectangle onto another.
    static void CopyRectSize(engine::RectTransform& copyFrom, engine::RectTransform& copyTo);

private:
    void ApplyJoystickLayout();
    void Leave(const char* scene);
};

} // namespace game
