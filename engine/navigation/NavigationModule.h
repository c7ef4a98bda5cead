#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The navigation facility in the frame: as soon as a scene is swapped in (before any start
// callback), its mesh is baked or read from the cache, so the first frames do not pay for it
// and the bake sees the scene as its file built it. Agents move in their own after-frame step.
class NavigationModule final : public EngineModule {
public:
    NavigationModule();
    void sceneChanged(Scene* scene) override;
};

} // namespace engine
