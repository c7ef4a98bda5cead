#pragma once

namespace engine {
class Console;
}

namespace game {

// `news [wait]`: where the news banner and the version block stand, for testers and bots.
void registerNewsCommands(engine::Console& console);

} // namespace game
