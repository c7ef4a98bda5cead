/*
 * Writes a run to a text file, line by line, in the form Recording::parse reads. create writes the
 * header; the owner then reports input and screen changes before the frame they belong to, calls
 * frame after it, and calls finish last. All lines pass through write, which drops them once the
 * recording has failed or finished.
 */
#include "game/core/RecordingWriter.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Base64.h"

namespace game {
namespace {

std::string screenText(const Recording::Screen& s) {
    return std::to_string(s.width) + " " + std::to_string(s.height) + " " + engine::toInvariantString(s.pixelScale);
}

} // namespace

std::unique_ptr<RecordingWriter> RecordingWriter::create(const std::filesystem::path& file, const Recording::Header& header,
                                                         std::string& error) {
    std::unique_ptr<RecordingWriter> w(new RecordingWriter());
    w->file_ = file;
    // Binary mode keeps '\n' a single byte on every platform; an existing file is emptied.
    w->out_.open(file, std::ios::binary | std::ios::trunc);
    if (!w->out_) {
        error = "cannot create " + file.string();
        return nullptr;
    }
    const Recording::Header& h = header;
    w->write("marrowmere-recording " + std::to_string(Recording::kFormatVersion));
    w->write("game " + engine::escapeLine(h.gameVersion));
    w->write("seed " + std::to_string(h.seed));
    w->write("fixed-dt " + (h.fixedFrameTime > 0.0 ? engine::toInvariantString(h.fixedFrameTime) : std::string("real")));
    w->write("scene " + engine::escapeLine(h.firstScene));
    w->write(std::string("input ") + (h.deviceInput ? "device" : "none"));
    w->write("screen " + screenText(h.screen));
    for (const auto& [name, content] : h.dataFiles)
        w->write("data-file " + engine::escapeLine(name) + " " + engine::Base64::encode(content));
    if (h.preferences) w->write("prefs " + engine::Base64::encode(*h.preferences));
    // Flushed, so that a full disk shows before create returns and a crash leaves a complete
    // header.
    w->write("begin", true);
    // The first call of screen with the header's size then writes no line.
    w->screen_ = h.screen;
    if (w->failed_) {
        error = "cannot write " + file.string();
        return nullptr;
    }
    return w;
}

void RecordingWriter::write(const std::string& line, bool flush) {
    if (failed_ || finished_) return;
    out_ << line << '\n';
    if (flush) out_.flush();
    // The stream buffers, so an error may surface some lines after the one that caused it.
    if (!out_) {
        failed_ = true;
        engine::Log::error("Recording " + file_.string() + " stopped: the file cannot be written");
    }
}

void RecordingWriter::console(std::string_view line) { write("c " + engine::escapeLine(line)); }

void RecordingWriter::input(const engine::InputEvent& event) { write("e " + event.toText()); }

void RecordingWriter::poll() { write("p"); }

void RecordingWriter::app(engine::AppEventType type) {
    using engine::AppEventType;
    // The parser refuses an "a" line with any other event, and with it the whole file.
    if (type == AppEventType::FocusGained || type == AppEventType::FocusLost || type == AppEventType::Paused ||
        type == AppEventType::Resumed)
        write("a " + std::string(engine::appEventName(type)));
}

void RecordingWriter::screen(const Recording::Screen& screen) {
    if (screen_ == screen) return;
    screen_ = screen;
    write("s " + screenText(screen));
}

// The f line must come before the h line, which names it. At 0.02 s a frame, the 50th call writes
// both, the second starting "h 1 50".
void RecordingWriter::frame(double frameTime, const GameStateHash& state) {
    ++frames_;
    write("f " + engine::toInvariantString(frameTime) + " " + GameStateHash::hex(state.total()));
    if (!seconds_.add(frameTime)) return;
    std::string check = "h " + std::to_string(seconds_.completed()) + " " + std::to_string(frames_);
    for (int p = 0; p < GameStateHash::PartCount; ++p)
        check += " " + GameStateHash::hex(state.part(static_cast<GameStateHash::Part>(p)));
    write(check, true); // a run that dies keeps all but its last second
}

bool RecordingWriter::finish() {
    if (finished_) return !failed_;
    // Must precede finished_, after which write ignores lines. A second call returns the same
    // result without writing.
    write("end " + std::to_string(frames_), true);
    finished_ = true;
    out_.close();
    return !failed_;
}

} // namespace game
