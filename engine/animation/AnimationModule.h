#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The animation phase of the frame: state machines, then clip players, then timelines.
class AnimationModule final : public EngineModule {
public:
    void animate(Scene& scene) override;
};

} // namespace engine
