#pragma once

namespace engine {
class Console;
}

namespace game {

// "bot": switches the bot player on and off, tells what it is doing, and waits for its night.
void registerBotCommands(engine::Console& console);

} // namespace game
