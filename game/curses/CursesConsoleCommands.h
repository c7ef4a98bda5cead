#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for testers and bots on the night clock and the tools: `clock`.
void registerCursesCommands(engine::Console& console);

} // namespace game
