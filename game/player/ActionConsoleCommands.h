#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for the aim and the action button: `aim PATH` turns the player's view onto
// an object's world centre, `tap action` presses the action panel's button.
void registerActionCommands(engine::Console& console);

} // namespace game
