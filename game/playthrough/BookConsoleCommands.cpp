#include "game/playthrough/BookConsoleCommands.h"

#include "engine/console/Console.h"

namespace game {

void registerBookCommands(engine::Console& console) {
    (void)console;
}

} // namespace game
