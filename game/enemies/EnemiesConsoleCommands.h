#pragma once

namespace engine {
class Console;
}

namespace game {

// `enemy maid`: what the maid is doing this frame (the branch of her decision), where she is
// going, whether she sees the player, and her alert, attack and errand flags.
void registerEnemiesCommands(engine::Console& console);

} // namespace game
