#pragma once

namespace game {

// The engine's component types the game's scene files use. The engine registers each type from
// its own source file; naming them all here keeps those files in every program that links the
// game, however little of the engine the program itself calls.
void keepEngineTypes();

} // namespace game
