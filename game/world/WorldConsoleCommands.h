#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands on the frame rate, the render resolution and level-part streaming:
// `resolution`, `slowframe MS`, `streaming`.
void registerWorldCommands(engine::Console& console);

} // namespace game
