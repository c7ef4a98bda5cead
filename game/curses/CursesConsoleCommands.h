#pragma once

#include <string>

namespace engine {
class Console;
}

namespace game {

class ClockSystem;

// "12:00 hours=12 minutes=0.00": the clock as shown (unpadded hour) and its raw fields.
std::string clockReport(const ClockSystem& clock);

// Console commands for testers and bots on the night clock and the tools: `clock`, `clock set H M`.
void registerCursesCommands(engine::Console& console);

} // namespace game
