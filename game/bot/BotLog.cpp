/*
 * Stamps each line with unscaled time and frame number, writes it to the file if one is open, and
 * keeps the newest kKept lines in memory.
 */
#include "game/bot/BotLog.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace game {

void BotLog::open(const std::string& file) {
    close();
    file_.open(file, std::ios::out | std::ios::trunc);
}

void BotLog::close() {
    if (file_.is_open()) file_.close();
}

void BotLog::line(const std::string& text) {
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, "[%8.2f f%-7llu] ", engine::Time::unscaledTime(),
                  static_cast<unsigned long long>(engine::Time::frameCount()));
    std::string out = stamp + text;
    if (file_.is_open()) {
        file_ << out << '\n';
        // Flushed per line, so the file is current even if the program stops abruptly.
        file_.flush();
    }
    recent_.push_back(std::move(out));
    while (recent_.size() > kKept) recent_.pop_front();
    ++count_;
}

} // namespace game
