#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"

// Runs one console line as the runners do: frames pass (through `frame`) while the command
// waits, at most `frameLimit` of them. Returns every line it answered (a command answers one).
inline std::vector<std::string> consoleAnswers(engine::Console& console, const std::function<void()>& frame,
                                               const std::string& line, int frameLimit = 1'000'000) {
    std::vector<std::string> out;
    engine::ConsoleRunner runner(console, [&](const std::string& l) { out.push_back(l); });
    runner.submit(line);
    for (int i = 0; i < frameLimit && runner.busy(); ++i) {
        frame();
        runner.afterFrame();
    }
    return out;
}
