#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The physics facility in the frame: one world step per fixed step (after the behaviours'
// fixedUpdate), then the trigger and contact callbacks. The application adds it to the engine.
class PhysicsModule final : public EngineModule {
public:
    PhysicsModule();
    void fixedStep(Scene& scene) override;
    void sceneChanged(Scene* scene) override;
};

} // namespace engine
