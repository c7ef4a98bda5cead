#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Recording.h"

namespace game {

// Writes a recording as the run goes; every write error is reported once and ends the
// recording (the run itself goes on).
class RecordingWriter {
public:
    // Nothing and a reason when the file cannot be created.
    static std::unique_ptr<RecordingWriter> create(const std::filesystem::path& file, const Recording::Header& header,
                                                   std::string& error);

    void console(std::string_view line);
    void input(const engine::InputEvent& event);
    void poll();
    void app(engine::AppEventType type); // only focus and pause; others are not recorded
    void screen(const Recording::Screen& screen);
    // After each frame: its time and the state it left.
    void frame(double frameTime, const GameStateHash& state);
    // Writes the end line and closes; true when everything reached the file.
    bool finish();

    std::uint64_t frames() const { return frames_; }
    bool failed() const { return failed_; }

private:
    RecordingWriter() = default;
    void write(const std::string& line, bool flush = false);

    std::filesystem::path file_;
    std::ofstream out_;
    std::uint64_t frames_ = 0;
    Recording::Seconds seconds_;
    std::optional<Recording::Screen> screen_;
    bool failed_ = false;
    bool finished_ = false;
};

} // namespace game
