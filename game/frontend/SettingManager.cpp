/*
 * Carries the stored settings into the running game and handles pausing. The panels write to the
 * stored settings, and SettingSetup() reads them back into the look sensitivity, joysticks, master
 * volume and sound sources, at start and again when the pause or the book closes. Each source has
 * two stored volumes: its default, recorded on the first run, and its current one, which is the
 * default scaled by the slider of its kind. Two static flags tell update() to keep time stopped.
 */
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
#include "game/frontend/SettingsPanel.h"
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

using SourceList = std::vector<engine::Handle<engine::AudioSource>>;

// The position of a source is the first place it stands in its list.
template <class F> void forEachSource(const SourceList& list, F&& f) {
    // Calls f with each live source and the number used in its stored keys. For a list A, B, A the
    // calls are A "0", B "1", A "0", so a source listed twice shares one pair of keys. An empty
    // entry is skipped but still counts as a position. The numbers depend on list order, so
    // reordering a list makes sources pick up each other's stored volumes.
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
    // The flags are static and outlive the scene, so a game left from the pause panel would
    // otherwise begin with time stopped.
    SettingActive = false;
    BookOfCurseActive = false;
    FirstRun = GameDataManager::GetString("Setting First Run");
    // This must come before SettingSetup(), which overwrites the sources' volumes: here they still
    // have the volumes the scene gave them, and those become the defaults.
    if (FirstRun != "Done") {
        MenuManager::WriteDefaultSettings();
        const std::pair<const SourceList*, const char*> lists[] = {
            {&MusicAudioSource, "Music"}, {&FootstepsAudioSource, "Footsteps"}, {&BreathAudioSource, "Breath"}};
        for (const auto& [list, kind] : lists)
            // An init-capture: clang 14 (the fuzz build) cannot capture a structured binding.
            forEachSource(*list, [kind = kind](engine::AudioSource& s, const std::string& n) {
                // For the first music source the keys are "Music AudioSource Default 0" and "Music
                // AudioSource 0". AudioSettingSave() rewrites the second and only reads the first.
                GameDataManager::SetFloat(std::string(kind) + " AudioSource Default " + n, s.volume());
                GameDataManager::SetFloat(std::string(kind) + " AudioSource " + n, s.volume());
            });
        engine::setActiveIfAlive(Tutorial, true);
        GameDataManager::SetString("Setting First Run", "Done");
    }
    // Static as well, so John's wake-up is made available again for each new game.
    JohnWakeUpActive = false;
    engine::setActiveIfAlive(JohnWakeUpLock, false);
    // Comes last, because on a first run it reads the source volumes stored just above.
    SettingSetup();
}

void SettingManager::SettingSetup() {
    // One stored value serves both axes.
    const float sensitivity = GameDataManager::GetFloat("JoystickRotationSensitivity");
    if (PlayerBodyController* body = MyJoystickController.get()) {
        body->mouseLook.XSensitivity = sensitivity;
        body->mouseLook.YSensitivity = sensitivity;
    }
    ApplyJoystickLayout();
    // Also ends the muting done by Setting() and BookOfCursesActive(), which leave the stored
    // "Game Sound" untouched.
    engine::AudioSystem::setMasterVolume(GameDataManager::GetFloat("Game Sound"));
    const std::pair<const SourceList*, const char*> lists[] = {
        {&MusicAudioSource, "Music"}, {&FootstepsAudioSource, "Footsteps"}, {&BreathAudioSource, "Breath"}};
    for (const auto& [list, kind] : lists)
        forEachSource(*list, [kind = kind](engine::AudioSource& s, const std::string& n) {
            // The stored volume already includes the slider level, so nothing is multiplied here.
            s.setVolume(GameDataManager::GetFloat(std::string(kind) + " AudioSource " + n));
        });
}

void SettingManager::ApplyJoystickLayout() {
    const bool swapped = GameDataManager::GetInt("JoystickMoveAndLookSwitch") != 0;
    // Either rectangle may be missing; that joystick then keeps its place.
    auto copy = [](const engine::Handle<engine::RectTransform>& from, const engine::Handle<engine::RectTransform>& to) {
        if (from && to) CopyRectSize(*from, *to);
    };
    // The live joysticks take their layout from template rectangles, one per side. Unswapped, move
    // copies the left template and look the right one; swapped, move goes right and look left.
    copy(swapped ? JoystickMoveRight_Rect : JoystickMoveLeft_Rect, JoystickMove);
    copy(swapped ? JoystickLookLeft_Rect : JoystickLookRight_Rect, JoystickLook);
    // The preview objects must follow the stored layout, since ControlSettingSave() reads the
    // choice back from which of them are active.
    settings_panel::showLayout({JoystickMoveRight, JoystickLookRight, JoystickMoveLeft, JoystickLookLeft}, swapped);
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
    // Mutes only the master volume; the sources keep their own volumes.
    engine::AudioSystem::setMasterVolume(0.0f);
    engine::setActiveIfAlive(PlayerActions, false);
    SettingActive = true;
}

void SettingManager::Resume() {
    // The flag has to be cleared along with restarting time, or the next update() would stop time
    // again.
    SettingActive = false;
    engine::Time::setTimeScale(1.0f);
    engine::setActiveIfAlive(PlayerActions, true);
    // Brings the sound back and applies whatever was saved while the panel was open.
    SettingSetup();
}

void SettingManager::BookOfCursesActive() {
    // A flag of its own, so update() keeps time stopped while either the book or the pause panel
    // is open. Unlike Setting(), this leaves PlayerActions as it is.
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
    // The pause flags are left as they are; start() clears them when this behaviour next begins in
    // a scene.
    engine::setActiveIfAlive(Loading, true);
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene(scene);
}

void SettingManager::Restart() { Leave("Game"); }

void SettingManager::ExitSetting() { Leave("Menu"); }

void SettingManager::JohnWakeUp() {
    // A second press does nothing until start() clears the flag.
    if (JohnWakeUpActive) return;
    if (JohnWakeUpSystem* john = MyJohnWakeUpSystem.get()) {
        // Called before the object is activated, so JohnWakeUpStart() must not rely on the object
        // being active already.
        john->JohnWakeUpStart();
        john->gameObject().setActive(true);
    }
    engine::setActiveIfAlive(JohnWakeUpLock, true);
    JohnWakeUpActive = true;
}

void SettingManager::ControlSetting() {
    // Opening the panel reloads slider and preview from the stored settings, which drops changes
    // that were not saved.
    settings_panel::setSlider(JoystickRotationSensitivitySlider,
                              GameDataManager::GetFloat("JoystickRotationSensitivity"));
    ApplyJoystickLayout();
}

void SettingManager::ControlSettingSave() {
    GameDataManager::SetFloat("JoystickRotationSensitivity",
                              settings_panel::sliderValue(JoystickRotationSensitivitySlider));
    // No variable holds the choice: it is worked out from which preview objects are active. Saving
    // does not move the live joysticks or change the look sensitivity; SettingSetup() does that on
    // resume.
    const bool swapped = settings_panel::layoutSwapped(
        {JoystickMoveRight, JoystickLookRight, JoystickMoveLeft, JoystickLookLeft});
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", swapped ? 1 : 0);
}

void SettingManager::ControlResetSetting() {
    // A reset is stored at once, without a save. The joysticks move immediately through
    // ApplyJoystickLayout(), while the player's look sensitivity waits for the next
    // SettingSetup().
    GameDataManager::SetFloat("JoystickRotationSensitivity", 0.2f);
    settings_panel::setSlider(JoystickRotationSensitivitySlider,
                              GameDataManager::GetFloat("JoystickRotationSensitivity"));
    GameDataManager::SetInt("JoystickMoveAndLookSwitch", 0);
    ApplyJoystickLayout();
}

void SettingManager::AudioSetting() {
    settings_panel::showSoundLevels({GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider});
}

void SettingManager::AudioSettingSave() {
    // Stores the four slider levels themselves, so that the panel can show them again; the loop
    // below works out the volumes of the single sources.
    settings_panel::saveSoundLevels({GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider});
    // The sources take their new volumes at the next SettingSetup (on resume).
    const std::tuple<const SourceList*, const char*, float> lists[] = {
        {&MusicAudioSource, "Music", settings_panel::sliderValue(MusicSoundSlider)},
        {&FootstepsAudioSource, "Footsteps", settings_panel::sliderValue(FootstepsSoundSlider)},
        {&BreathAudioSource, "Breath", settings_panel::sliderValue(BreathSoundSlider)}};
    for (const auto& [list, kind, level] : lists)
        forEachSource(*list, [kind = kind, level = level](engine::AudioSource&, const std::string& n) {
            const std::string prefix = std::string(kind) + " AudioSource ";
            // Scales from the default, not from the current volume, so repeated saves do not add
            // up: a default of 0.6 with the slider at 0.5 gives 0.3, and saving again still gives
            // 0.3.
            GameDataManager::SetFloat(prefix + n, level * GameDataManager::GetFloat(prefix + "Default " + n));
        });
}

void SettingManager::AudioResetSetting() {
    // The per-source volumes stay until the next save.
    settings_panel::resetSoundLevels({GameSoundSlider, MusicSoundSlider, FootstepsSoundSlider, BreathSoundSlider});
}

} // namespace game
