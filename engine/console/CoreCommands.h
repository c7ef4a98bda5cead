#pragma once

#include <functional>
#include <string>

#include "engine/console/Console.h"

namespace engine {

class Engine;

// Loads a scene and answers once the new scene's first frame has run (its start callbacks
// have set what they set): `loaded()` then gives the answer. A failed load answers with the
// reason and the scene that is still active.
Console::Reply loadSceneReply(const std::string& name, std::function<Console::Reply()> loaded);

// The engine's own console commands: help, quit, load, scene, step, run, time, get, set, call,
// find, active, children, components, types.
void registerCoreCommands(Console& console, Engine& engine);

} // namespace engine
