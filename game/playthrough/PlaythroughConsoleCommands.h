#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for testers and bots: `new-game [SEED]` reseeds the generator (when a seed is
// given) and loads "Game" afresh, answering once the new scene runs.
void registerPlaythroughCommands(engine::Console& console);

} // namespace game
