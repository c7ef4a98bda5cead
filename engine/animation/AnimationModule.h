#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The animation phase of the frame: clip players now; state machines and timelines later.
class AnimationModule final : public EngineModule {
public:
    void animate(Scene& scene) override;
};

} // namespace engine
