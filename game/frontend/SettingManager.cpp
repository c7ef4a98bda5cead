#include "game/frontend/SettingManager.h"

#include <tuple>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/frontend/MenuManager.h"
#include "game/player/PlayerBodyController.h"

namespace game {

MM_REGISTER_TYPE(SettingManager)
void SettingManager::reflect(engine::TypeBuilder<SettingManager>& t) {
    t.staticField("JohnWakeUpActive", &SettingManager::JohnWakeUpActive)
        .staticField("SettingActive", &SettingManager::SettingActive)
        .staticField("BookOfCurseActive", &SettingManager::BookOfCurseActive)
        .field("MyJohnWakeUpSystem", &SettingManager::MyJohnWakeUpSystem)
        .field("JohnWakeUpLock", &SettingManager::JohnWakeUpLock)
        .field("FirstRun", &SettingManager::FirstRun)
        .field("Tutorial", &SettingManager::Tutorial)
        .field("Loading", &SettingManager::Loading)
        .field("PlayerActions", &SettingManager::PlayerActions)
        .field("MyJoystickController", &SettingManager::MyJoystickController)
        .field("JoystickRotationSensitivitySlider", &SettingManager::JoystickRotationSensitivitySlider)
        .field("JoystickMove", &SettingManager::JoystickMove)
        .field("JoystickLook", &SettingManager::JoystickLook)
        .field("JoystickMoveRight_Rect", &SettingManager::JoystickMoveRight_Rect)
        .field("JoystickLookRight_Rect", &SettingManager::JoystickLookRight_Rect)
        .field("JoystickMoveLeft_Rect", &SettingManager::JoystickMoveLeft_Rect)
        .field("JoystickLookLeft_Rect", &SettingManager::JoystickLookLeft_Rect)
        .field("JoystickMoveRight", &SettingManager::JoystickMoveRight)
        .field("JoystickLookRight", &SettingManager::JoystickLookRight)
        .field("JoystickMoveLeft", &SettingManager::JoystickMoveLeft)
        .field("JoystickLookLeft", &SettingManager::JoystickLookLeft)
        .field("MusicAudioSource", &SettingManager::MusicAudioSource)
        .field("FootstepsAudioSource", &SettingManager::FootstepsAudioSource)
        .field("BreathAudioSource", &SettingManager::BreathAudioSource)
        .field("GameSoundSlider", &SettingManager::GameSoundSlider)
        .field("MusicSoundSlider", &SettingManager::MusicSoundSlider)
        .field("FootstepsSoundSlider", &SettingManager::FootstepsSoundSlider)
        .field("BreathSoundSlider", &SettingManager::BreathSoundSlider)
        .op("SettingSetup", &SettingManager::SettingSetup)
        .op("Setting", &SettingManager::Setting)
        .op("Resume", &SettingManager::Resume)
        .op("BookOfCursesActive", &SettingManager::BookOfCursesActive)
        .op("BookOfCursesDisable", &SettingManager::BookOfCursesDisable)
        .op("Restart", &SettingManager::Restart)
        .op("ExitSetting", &SettingManager::ExitSetting)
        .op("JohnWakeUp", &SettingManager::JohnWakeUp)
        .op("ControlSetting", &SettingManager::ControlSetting)
        .op("ControlSettingSave", &SettingManager::ControlSettingSave)
        .op("ControlResetSetting", &SettingManager::ControlResetSetting)
        .op("AudioSetting", &SettingManager::AudioSetting)
        .op("AudioSettingSave", &SettingManager::AudioSettingSave)
        .op("AudioResetSetting", &SettingManager::AudioResetSetting);
}

namespace {

void show(const engine::Handle<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->setActive(visible);
}

bool shown(const engine::Handle<engine::GameObject>& object) {
    const engine::GameObject* o = object.get();
    return o && o->activeSelf();
}

void setSlider(const engine::Handle<engine::Slider>& slider, float value) {
    if (engine::Slider* s = slider.get()) s->setValue(value);
}

float sliderValue(const engine::Handle<engine::Slider>& slider) {
    const engine::Slider* s = slider.get();
    return s ? s->value() : 0.0f;
}

using SourceList = std::vector<engine::Handle<engine::AudioSource>>;

// The position of a source is the first place it stands in its list.
template <class F> void forEachSource(const SourceList& list, F&& f) {
    for (std::size_t n = 0; n < list.size(); ++n) {
        engine::AudioSource* s = list[n].get();
        if (!s) continue;
        std::size_t first = n;
        for (std::size_t k = 0; k < n && first == n; ++k)
            if (list[k].get() == s) first = k;
        f(*s, std::to_string(first));
    }
}

} // namespace

void SettingManager::start() {
    SettingActive = false;
    BookOfCurseActive = false;
    FirstRun = GameDataManager::GetString("Setting First Run");
    if (FirstRun != "Done") {
        MenuManager::WriteDefaultSettings();
        const std::pair<const SourceList*, const char*> lists[] = {
            {&MusicAudioSource, "Music"}, {&FootstepsAudioSource, "Footsteps"}, {&BreathAudioSource, "Breath"}};
        for (const auto& [list, kind] : lists)
            forEachSource(*list, [kind](engine::AudioSource& s, const std::string& n) {
                GameDataManager::SetFloat(std::string(kind) + " AudioSource Default " + n, s.volume());
                GameDataManager::SetFloat(std::string(kind) + " AudioSource " + n, s.volume());
            });
        show(Tutorial, true);
        GameDataManager::SetString("Setting First Run", "Done");
    }
    JohnWakeUpActive = false;
    show(JohnWakeUpLock, false);
    SettingSetup();
}

void SettingManager::SettingSetup() {
    const float sensitivity = GameDataManager::GetFloat("JoystickRotationSensitivity");
    if (PlayerBodyController* body = MyJoystickController.get()) {
        body->mouseLook.XSensitivity = sensitivity;
        body->mouseLook.YSensitivity = sensitivity;
    }
    ApplyJoystickLayout();
    engine::AudioSystem::setMasterVolume(GameDataManager::GetFloat("Game Sound"));
    const std::pair<const SourceList*, const char*> lists[] = {
        {&MusicAudioSource, "Music"}, {&FootstepsAudioSource, "Footsteps"}, {&BreathAudioSource, "Breath"}};
    for (const auto& [list, kind] : lists)
        forEachSource(*list, [kind](engine::AudioSource& s, const std::string& n) {
            s.setVolume(GameDataManager::GetFloat(std::string(kind) + " AudioSource " + n));
        });
}

void SettingManager::ApplyJoystickLayout() {
    const bool swapped = GameDataManager::GetInt("JoystickMoveAndLookSwitch") != 0;
    auto copy = [](const engine::Handle<engine::RectTransform>& from, const engine::Handle<engine::RectTransform>& to) {
        if (from && to) CopyRectSize(*from, *to);
    };
    copy(swapped ? JoystickMoveRight_Rect : JoystickMoveLeft_Rect, JoystickMove);
    copy(swapped ? JoystickLookLeft_Rect : JoystickLookRight_Rect, JoystickLook);
    show(JoystickMoveRight, swapped);
    show(JoystickLookLeft, swapped);
    show(JoystickLookRight, !swapped);
    show(JoystickMoveLeft, !swapped);
}

void SettingManager::CopyRectSize(engine::RectTransform& copyFrom, engine::RectTransform& copyTo) {
    copyTo.copyLayoutFrom(copyFrom);
}

void SettingManager::update() {
    // Nothing else may restart time while the pause panel or the book is open.
    if (SettingActive || BookOfCurseActive) engine::Time::setTimeScale(0.0f);
}

void SettingManager::Setting() {
    engine::Time::setTimeScale(0.0f);
    engine::AudioSystem::setMasterVolume(0.0f);
    show(PlayerActions, false);
    SettingActive = true;
}

void SettingManager::Resume() {
    SettingActive = false;
    engine::Time::setTimeScale(1.0f);
    show(PlayerActions, true);
    SettingSetup();
}

void SettingManager::BookOfCursesActive() {
    BookOfCurseActive = true;
    engine::Time::setTimeScale(0.0f);
    engine::AudioSystem::setMasterVolume(0.0f);
}

void SettingManager::BookOfCursesDisable() {
    BookOfCurseActive = false;
    engine::Time::setTimeScale(1.0f);
    SettingSetup();
}

void SettingManager::Leave(const char* scene) {
    show(Loading, true);
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene(scene);
}

void SettingManager::Restart() { Leave("Game"); }

void SettingManager::ExitSetting() { Leave("Menu"); }

void SettingManager::JohnWakeUp() {
    if (JohnWakeUpActive) return;
    if (JohnWakeUpSystem* john = MyJohnWakeUpSystem.get()) {
        john->JohnWakeUpStart();
        john->gameObject().setActive(true);
    }
    show(JohnWakeUpLock, true);
    JohnWakeUpActive = true;
}

void SettingManager::ControlSetting() {
    setSlider(JoystickRotationSensitivitySlider, GameDataManager::GetFloat("JoystickRotationSensitivity"));
    ApplyJoystickLayout();
}

void SettingManager::ControlSettingSave() {
    GameDataManager::SetFloat("JoystickRotationSensitivity", sliderValue(JoystickRotationSensitivitySlider));
    const bool swapped = shown(JoystickMoveRight) || !shown(JoystickLookRight) || !shown(JoystickMoveLeft) ||
                         shown(JoystickLookLeft);
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", swapped ? 1 : 0);
}

void SettingManager::ControlResetSetting() {
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
    setSlider(JoystickRotationSensitivitySlider, GameDataManager::GetFloat("JoystickRotationSensitivity"));
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 0);
    ApplyJoystickLayout();
}

void SettingManager::AudioSetting() {
    setSlider(GameSoundSlider, GameDataManager::GetFloat("Game Sound"));
    setSlider(MusicSoundSlider, GameDataManager::GetFloat("Music Sound"));
    setSlider(FootstepsSoundSlider, GameDataManager::GetFloat("Footsteps Sound"));
    setSlider(BreathSoundSlider, GameDataManager::GetFloat("Breath Sound"));
}

void SettingManager::AudioSettingSave() {
    GameDataManager::SetFloat("Game Sound", sliderValue(GameSoundSlider));
    GameDataManager::SetFloat("Music Sound", sliderValue(MusicSoundSlider));
    GameDataManager::SetFloat("Footsteps Sound", sliderValue(FootstepsSoundSlider));
    GameDataManager::SetFloat("Breath Sound", sliderValue(BreathSoundSlider));
    // The sources take their new volumes at the next SettingSetup (on resume).
    const std::tuple<const SourceList*, const char*, float> lists[] = {
        {&MusicAudioSource, "Music", sliderValue(MusicSoundSlider)},
        {&FootstepsAudioSource, "Footsteps", sliderValue(FootstepsSoundSlider)},
        {&BreathAudioSource, "Breath", sliderValue(BreathSoundSlider)}};
    for (const auto& [list, kind, level] : lists)
        forEachSource(*list, [kind, level](engine::AudioSource&, const std::string& n) {
            const std::string prefix = std::string(kind) + " AudioSource ";
            GameDataManager::SetFloat(prefix + n, level * GameDataManager::GetFloat(prefix + "Default " + n));
        });
}

void SettingManager::AudioResetSetting() {
    // The per-source volumes stay until the next save.
    for (const char* key : {"Game Sound", "Music Sound", "Footsteps Sound", "Breath Sound"})
        GameDataManager::SetFloat(key, 1.0f);
    AudioSetting();
}

} // namespace game
