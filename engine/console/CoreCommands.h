#pragma once

namespace engine {

class Console;
class Engine;

// The engine's own console commands: help, quit, load, scene, step, run, time, get, set, call,
// find, active, children, components, types.
void registerCoreCommands(Console& console, Engine& engine);

} // namespace engine
