/*
 * Adds a console command that reads or moves the night clock of the active scene. The handler
 * finds the clock, checks the arguments and writes the fields directly, and both forms answer with
 * clockReport.
 */
#include "game/curses/CursesConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/Format.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneManager.h"
#include "game/curses/ClockSystem.h"

#include <charconv>
#include <optional>
#include <string>

namespace game {
namespace {

using Reply = engine::Console::Reply;

ClockSystem* sceneClock() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->findObjectOfType<ClockSystem>(true) : nullptr;
}

// A whole number or a decimal written out in full; anything else (junk after it too) is refused.
template <class T> std::optional<T> parseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars stops at the first character it cannot use, so "12x" or, for an int, "7.5" leaves
    // ptr short of end and is refused. A value too large for T comes back in ec.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

} // namespace

std::string clockReport(const ClockSystem& clock) {
    // Hour 6 with 7.4 minutes gives "6:07 hours=6 minutes=7.40".
    return engine::format("{0}:{1:00} hours={0} minutes={2:0.00}", clock.hours,
                          engine::mathf::roundToInt(clock.minutes), clock.minutes);
}

void registerCursesCommands(engine::Console& console) {
    console.add("clock", "clock [set H M]",
                "the night clock as H:MM with its hours and minutes; `clock set H M` moves it (H 1..12, M 0 to below 59)",
                [](const std::vector<std::string>& args) {
                    ClockSystem* clock = sceneClock();
                    if (!clock) return Reply::failure("no night clock in the scene");
                    if (args.empty()) return Reply::success(clockReport(*clock));
                    if (args.size() != 3 || args[0] != "set") return Reply::failure("usage: clock [set H M]");
                    const auto hours = parseNumber<int>(args[1]);
                    const auto minutes = parseNumber<float>(args[2]);
                    if (!hours || *hours < 1 || *hours > 12) return Reply::failure("H must be a whole number from 1 to 12");
                    // Written as negated comparisons so that a parsed "nan", which fails every
                    // comparison, is refused too. The limit is 59 because ClockSystem::update
                    // turns the hour there.
                    if (!minutes || !(*minutes >= 0.0f) || !(*minutes < 59.0f))
                        return Reply::failure("M must be a number from 0 to below 59");
                    clock->hours = *hours;
                    clock->minutes = *minutes;
                    // The mirrors are set here as well, since a stopped clock does not copy them
                    // in its update.
                    clock->MyHours = static_cast<float>(*hours);
                    clock->MyMinutes = *minutes;
                    return Reply::success(clockReport(*clock));
                });
}

} // namespace game
