#pragma once

namespace engine {
class Console;
}

namespace game {

// Console commands for testers and bots:
// - `new-game [SEED]` reseeds the generator (when a seed is given) and loads "Game" afresh,
//   answering once the new scene runs;
// - `give ITEM` picks up the first collectable of that item name left in the scene, exactly as the
//   action button would (counts, book refresh, the object gone);
// - `godmode on|off` (developers only) keeps the player from losing health.
void registerPlaythroughCommands(engine::Console& console);

} // namespace game
