#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's and the game's log. Lines go to stderr by default (stdout belongs to the
// headless console's answers); tests install a sink to read what was logged.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void write(LogLevel level, std::string_view message);
    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    // Text from outside (a key, a file name) with control characters shown as \xNN, so that it
    // cannot forge or cut a log line.
    static std::string printable(std::string_view text);

    // Replaces the sink; returns the previous one so a scope can restore it.
    static Sink setSink(Sink sink);
    // Lines below this level are dropped (the headless console runs quiet with --quiet).
    static void setMinimumLevel(LogLevel level);
};

// Collects log lines for the lifetime of the object (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view fragment) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    Log::Sink previous_;
};

} // namespace engine
