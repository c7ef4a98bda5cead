#pragma once

#include "engine/core/GameObject.h"

namespace game::spell {

// How fast a finished spell's effect sinks into the floor, in units per second of frame time.
inline constexpr float kSinkSpeed = 1.0f;

// Moves the object straight down by kSinkSpeed x frame time; a missing object is skipped.
void sink(engine::GameObject* object);
// Makes the object a root of its scene, keeping its world pose.
void detach(engine::GameObject* object);
// Queues the object for destruction at the end of the frame.
void destroy(engine::GameObject& object);

} // namespace game::spell
