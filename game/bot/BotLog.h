#pragma once

#include <deque>
#include <fstream>
#include <string>

namespace game {

// The bot's diary: one line per goal taken, reached or given up, stamped with the night's
// game time, so a lost night can be read back. Kept in memory (the last lines, for the
// console) and, when a file is given, written through to it.
class BotLog {
public:
    static constexpr std::size_t kKept = 40;

    void open(const std::string& file);
    void close();
    void line(const std::string& text);

    const std::deque<std::string>& recent() const { return recent_; }
    int count() const { return count_; }

private:
    std::ofstream file_;
    std::deque<std::string> recent_;
    int count_ = 0;
};

} // namespace game
