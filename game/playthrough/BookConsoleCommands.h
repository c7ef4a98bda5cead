#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for testers and bots on the Book of Curses: `book open|close|next|prev|activate`.
void registerBookCommands(engine::Console& console);

} // namespace game
