/*
 * Runs a short start-up in two phases: a hold that is applied again on each update while the timer
 * is within its limit, then a single release that sets InitializingGameFinish, after which update
 * does nothing. Both awake and start begin the hold from zero. The timer counts unscaled time
 * because the hold can set the time scale to 0, where scaled time would stand still.
 */
#include "game/world/OptimizationManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(OptimizationManager)
void OptimizationManager::reflect(engine::TypeBuilder<OptimizationManager>& t) {
    t.field("Loading", &OptimizationManager::Loading)
        .field("InitializingGameTime", &OptimizationManager::InitializingGameTime)
        .field("InitializingGameTimer", &OptimizationManager::InitializingGameTimer)
        .field("InitializingGameFinish", &OptimizationManager::InitializingGameFinish)
        .staticField("TargetFps", &OptimizationManager::TargetFps);
}

void OptimizationManager::awake() {
    // Without a panel, time and sound are left alone and only the frame rate is held.
    if (engine::GameObject* loading = Loading.get()) {
        engine::Time::setTimeScale(0.0f);
        engine::AudioSystem::setMasterVolume(0.0f);
        loading->setActive(true);
    }
    beginHold();
}

void OptimizationManager::start() { beginHold(); }

void OptimizationManager::beginHold() {
    InitializingGameTimer = 0.0f;
    InitializingGameFinish = false;
    engine::Application::setTargetFrameRate(kLoadingFps);
    engine::Assets::unloadUnused();
}

void OptimizationManager::update() {
    if (InitializingGameFinish) return;
    engine::GameObject* loading = Loading.get();
    // The limit itself still counts as holding, so even an InitializingGameTime of 0 holds for at
    // least one update.
    if (InitializingGameTimer <= InitializingGameTime) {
        if (loading) {
            engine::Time::setTimeScale(0.0f);
            engine::AudioSystem::setMasterVolume(0.0f);
            loading->setActive(true);
        }
        InitializingGameTimer += engine::Time::unscaledDeltaTime();
        engine::Application::setTargetFrameRate(kLoadingFps);
        return;
    }
    if (loading) {
        // Speed and volume are set to fixed full values, not restored from before the hold.
        engine::Time::setTimeScale(1.0f);
        engine::AudioSystem::setMasterVolume(1.0f);
        loading->setActive(false);
    }
    engine::Application::setTargetFrameRate(TargetFps);
    InitializingGameFinish = true;
}

} // namespace game
