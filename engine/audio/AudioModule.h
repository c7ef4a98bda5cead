#pragma once

#include "engine/core/Engine.h"

namespace engine {

// The audio step at the end of the frame: the listener follows the current AudioListener, then
// the mixer advances by the unscaled frame time (sound keeps its clock while the game is paused).
// Creating it also gives timelines their audio track.
class AudioModule final : public EngineModule {
public:
    AudioModule();
    void endFrame(Scene* scene) override;
};

} // namespace engine
