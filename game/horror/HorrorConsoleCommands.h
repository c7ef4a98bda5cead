#pragma once

namespace engine {
class Console;
}

namespace game {

// `horror`: the scheduler and every event of the house (pending, armed, done) and the next arm
// window; `horror arm NAME`: DEVELOPER ONLY, arms one event at once as the scheduler would.
void registerHorrorCommands(engine::Console& console);

} // namespace game
