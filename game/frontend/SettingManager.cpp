#include "game/frontend/SettingManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/MenuManager.h"
#include "game/player/PlayerBodyController.h"

namespace game {

MM_REGISTER_TYPE(SettingManager)
void SettingManager::reflect(engine::TypeBuilder<SettingManager>& t) {
    t.staticField("JohnWakeUpActive", &SettingManager::JohnWakeUpActive)
        .staticField("SettingActive", &SettingManager::SettingActive)
        .staticField("BookOfCurseActive", &SettingManager::BookOfCurseActive)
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
        .op("SettingSetup", &SettingManager::SettingSetup);
}

namespace {

void show(const engine::Handle<engine::GameObject>& object, bool visible) {
    if (engine::GameObject* o = object.get()) o->setActive(visible);
}

using SourceList = std::vector<engine::Handle<engine::AudioSource>>;

// The position of a source is the first place it stands in its list.
template <class F> void forEachSource(const SourceList& list, F&& f) {
    for (std::size_t n = 0; n < list.size(); ++n) {
        engine::AudioSource* s = list[n].get();
        if (!s) continue;
        std::size_t first = n;
        for (std::size_t k = 0; k < n; ++k)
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
        if (from && to) to->copyLayoutFrom(*from);
    };
    copy(swapped ? JoystickMoveRight_Rect : JoystickMoveLeft_Rect, JoystickMove);
    copy(swapped ? JoystickLookLeft_Rect : JoystickLookRight_Rect, JoystickLook);
    show(JoystickMoveRight, swapped);
    show(JoystickLookLeft, swapped);
    show(JoystickLookRight, !swapped);
    show(JoystickMoveLeft, !swapped);
}

} // namespace game
