#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands that drive the player for tests, bots and testers: teleport, look, input
// move/look (held until changed), pos.
void registerPlayerCommands(engine::Console& console);

} // namespace game
