#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for the aim and the action button: `aim PATH` turns the player's view onto
// an object's world centre, `tap action` presses the action panel's button, `hide` presses it to
// enter the selected wardrobe or bed, or to leave the one the player is in.
void registerActionCommands(engine::Console& console);

} // namespace game
