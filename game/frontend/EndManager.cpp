/*
 * Moves an ending through three stages: start shows the set and plays the clip, update waits for
 * the clip and then swaps the set for the credits, and Menu stores the result and loads the menu.
 * The focus and pause callbacks share setRunning with start, so time scale and master volume
 * change together.
 */
#include "game/frontend/EndManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"

namespace game {

MM_REGISTER_TYPE(EndManager)
void EndManager::reflect(engine::TypeBuilder<EndManager>& t) {
    t.field("AllGameObjects", &EndManager::AllGameObjects)
        .field("EndAnimation", &EndManager::EndAnimation)
        .field("CreditsList", &EndManager::CreditsList)
        .field("Loading", &EndManager::Loading)
        .op("Menu", &EndManager::Menu);
}

namespace {

// The ending runs on its own terms: full time and sound, whatever the game left behind.
void setRunning(bool running) {
    engine::Time::setTimeScale(running ? 1.0f : 0.0f);
    engine::AudioSystem::setMasterVolume(running ? 1.0f : 0.0f);
}

} // namespace

void EndManager::start() {
    setRunning(true);
    for (const auto& o : AllGameObjects) engine::setActiveIfAlive(o, true);
    engine::setActiveIfAlive(CreditsList, false);
    if (engine::ClipPlayer* clip = EndAnimation.get()) clip->Play();
    engine::setActiveIfAlive(Loading, false);
}

void EndManager::update() {
    // A missing clip counts as finished, so the credits appear on the first update instead of
    // never.
    if (const engine::ClipPlayer* clip = EndAnimation.get(); clip && clip->IsPlaying()) return;
    for (const auto& o : AllGameObjects) engine::setActiveIfAlive(o, false);
    engine::setActiveIfAlive(CreditsList, true);
}

void EndManager::onApplicationFocus(bool hasFocus) { setRunning(hasFocus); }

void EndManager::onApplicationPause(bool paused) { setRunning(!paused); }

void EndManager::Menu() {
    engine::setActiveIfAlive(Loading, true);
    // The key is built from the mode MenuManager stored at play: "Hard" gives "Hard State", which
    // the menu reads to show its finished mark.
    const std::string mode = GameDataManager::GetString("Play Mode");
    GameDataManager::SetString(mode + " State", "Done");
    engine::Application::setTargetFrameRate(30);
    engine::SceneManager::loadScene("Menu");
}

} // namespace game
