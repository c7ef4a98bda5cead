/*
 * Holds the logo scene until its clip ends, then mutes the sound, shows the loading object and
 * requests the menu scene. start restores time and volume and begins the clip, update polls it
 * each frame, and leaving_ lets the exit steps run once.
 */
#include "game/frontend/LogoManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(LogoManager)
void LogoManager::reflect(engine::TypeBuilder<LogoManager>& t) {
    t.field("MyLogoAnimation", &LogoManager::MyLogoAnimation)
        .field("Loading", &LogoManager::Loading)
        .field("FirstRun", &LogoManager::FirstRun);
}

void LogoManager::start() {
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
    if (Loading) Loading->setActive(false);
    FirstRun = GameDataManager::GetString("Logo First Run");
    if (engine::ClipPlayer* clip = MyLogoAnimation.get(); clip && !clip->IsPlaying()) clip->Play();
}

void LogoManager::update() {
    if (leaving_) return;
    // Without a clip there is nothing to wait for, so the first update already leaves.
    if (engine::ClipPlayer* clip = MyLogoAnimation.get(); clip && clip->IsPlaying()) return;
    // The logo plays to its end on every start; only then does the menu load.
    leaving_ = true;
    // The mute lasts until MenuManager::start sets the volume back to 1.
    engine::AudioSystem::setMasterVolume(0.0f);
    if (Loading) Loading->setActive(true);
    GameDataManager::SetString("Logo First Run", "Done");
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene("Menu");
}

void LogoManager::onApplicationFocus(bool hasFocus) { engine::Time::setTimeScale(hasFocus ? 1.0f : 0.0f); }

void LogoManager::onApplicationPause(bool paused) { engine::Time::setTimeScale(paused ? 0.0f : 1.0f); }

} // namespace game
