#include "game/curses/CursesConsoleCommands.h"

#include "engine/console/Console.h"

namespace game {

void registerCursesCommands(engine::Console& console) {
    (void)console;
}

} // namespace game
