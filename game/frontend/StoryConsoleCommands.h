#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands of the story scene:
// - `story` answers where the story stands: {"time", "duration", "state", "subtitle"};
// - `story skip` presses the scene's own skip button (only while "Story" runs) and answers the
//   scene it led to, once that scene runs.
void registerStoryCommands(engine::Console& console);

} // namespace game
