#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "engine/console/Console.h"

namespace engine {

// Feeds command lines to the console and prints each answer once the frames it asked for have
// passed. Headless, the caller runs frames while busy(); in the window the frame loop does.
class ConsoleRunner {
public:
    using Output = std::function<void(const std::string& line)>;

    ConsoleRunner(Console& console, Output output);

    // Queues a line; it runs as soon as the previous command has answered.
    void submit(std::string line);
    // True while a command waits for frames or lines are queued behind it.
    bool busy() const;
    // Call after every frame.
    void afterFrame();

    // Told of every line as it starts to run (always between two frames), e.g. to record it.
    void setLineStarted(std::function<void(const std::string& line)> observer) { lineStarted_ = std::move(observer); }

private:
    void startNext();
    void finish(Console::Reply reply);

    Console& console_;
    Output output_;
    std::function<void(const std::string&)> lineStarted_;
    std::deque<std::string> queue_;
    std::optional<Console::Reply> waiting_;
    int framesLeft_ = 0;
    int untilFrames_ = 0;
};

} // namespace engine
