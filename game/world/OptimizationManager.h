#pragma once

#include "engine/core/Reflect.h"

namespace game {

// Settles a scene after loading: for the first InitializingGameTime seconds of unscaled time it
// holds the frame-rate target at 30 and, with a Loading panel set, keeps the game paused and
// silent behind it; then it releases the game once and raises the target to TargetFps.
class OptimizationManager : public engine::Behaviour {
    MM_COMPONENT(OptimizationManager, engine::Behaviour)

public:
    static constexpr int kLoadingFps = 30;
    static inline int TargetFps = 50; // play

    engine::Handle<engine::GameObject> Loading; // optional loading panel
    float InitializingGameTime = 10.0f;          // s of unscaled time
    float InitializingGameTimer = 0.0f;
    bool InitializingGameFinish = false;

    void awake() override;
    void start() override;
    void update() override;

private:
    void beginHold();
};

} // namespace game
