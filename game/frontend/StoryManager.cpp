/*
 * Keeps the story scene's pause state in two engine-wide settings, time scale and master volume,
 * which move together between 0 and 1. Focus and pause events don't set them directly: they click
 * the scene's own buttons, so whatever else is wired to those buttons runs too. Leaving stores the
 * progress entry before asking for the menu scene.
 */
#include "game/frontend/StoryManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(StoryManager)
void StoryManager::reflect(engine::TypeBuilder<StoryManager>& t) {
    t.field("Loading", &StoryManager::Loading)
        .field("ResumeButton", &StoryManager::ResumeButton)
        .field("PauseButton", &StoryManager::PauseButton)
        .op("Setting", &StoryManager::Setting)
        .op("Resume", &StoryManager::Resume)
        .op("ExitSetting", &StoryManager::ExitSetting);
}

void StoryManager::start() {
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
}

void StoryManager::onApplicationFocus(bool hasFocus) {
    engine::Button* button = hasFocus ? ResumeButton.get() : PauseButton.get();
    if (button) button->invokeClick();
}

void StoryManager::onApplicationPause(bool paused) {
    engine::Button* button = paused ? PauseButton.get() : ResumeButton.get();
    if (button) button->invokeClick();
}

// Writes fixed values instead of toggling, so a focus loss and a pause event that arrive for the
// same interruption still end in the same state.
void StoryManager::Setting() {
    engine::Time::setTimeScale(0.0f);
    engine::AudioSystem::setMasterVolume(0.0f);
}

void StoryManager::Resume() {
    engine::Time::setTimeScale(1.0f);
    engine::AudioSystem::setMasterVolume(1.0f);
}

void StoryManager::ExitSetting() {
    engine::setActiveIfAlive(Loading, true);
    GameDataManager::SetString("Story First Run", "Done");
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene("Menu");
}

} // namespace game
