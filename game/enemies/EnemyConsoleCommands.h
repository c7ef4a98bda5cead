#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for testers and bots on the night's enemies: `enemy loli|kotil|merged|queen`
// answers the enemy's state, its timers, its spot or destination and whether it has the player.
void registerEnemyCommands(engine::Console& console);

} // namespace game
