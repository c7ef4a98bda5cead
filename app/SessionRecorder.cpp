/*
 * Turns one run into a recording: the header captures what the run starts from, and later calls
 * append what enters each frame, in the order the frame loop meets it. start() returns a recorder
 * only once the writer exists, so the other methods use writer_ without checking it. Per frame the
 * loop calls polled(), app(), screen() and then frameDone(); finish() comes once, after the last
 * frame.
 */
#include "app/SessionRecorder.h"

#include "engine/console/ConsoleRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "game/core/GameStateHash.h"

namespace {

// Key files are tiny; anything this large is not the game's and stays out of the recording.
constexpr std::uintmax_t kMaxDataFileBytes = 1 << 20;

void snapshotDataFolder(game::Recording::Header& header) {
    for (const auto& path : engine::FileUtil::listFiles(engine::Application::persistentDataPath())) {
        std::error_code ec;
        // The error_code overload keeps a file that vanishes after the listing from throwing; it
        // is skipped with a warning instead. A file of exactly 1,048,576 bytes is still taken.
        const auto size = std::filesystem::file_size(path, ec);
        if (ec || size > kMaxDataFileBytes) {
            engine::Log::warning("Recording: " + path.filename().string() + " is left out (too large or unreadable)");
            continue;
        }
        if (auto text = engine::FileUtil::readWholeFile(path)) header.dataFiles.emplace_back(path.filename().string(), *text);
    }
    // The cast gives null for a store that is not file-backed, or when there is none, and the
    // header's preferences then stay as they were.
    auto* prefs = dynamic_cast<engine::FilePreferencesStore*>(engine::PreferencesStore::current().get());
    if (prefs)
        if (auto text = engine::FileUtil::readWholeFile(prefs->file())) header.preferences = *text;
}

} // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::start(const Start& start, std::string& error) {
    game::Recording::Header header;
    header.gameVersion = engine::Application::version();
    header.seed = start.config->seed;
    header.fixedFrameTime = start.config->fixedFrameTime;
    header.firstScene = start.firstScene;
    header.deviceInput = start.deviceInput;
    header.screen = start.screen;
    snapshotDataFolder(header);
    auto writer = game::RecordingWriter::create(start.file, header, error);
    if (!writer) return nullptr;
    std::unique_ptr<SessionRecorder> recorder(new SessionRecorder());
    recorder->writer_ = std::move(writer);
    return recorder;
}

void SessionRecorder::attach(engine::ConsoleRunner& runner) {
    // The callback holds `this`, so the recorder must stay alive for as long as the runner can
    // start lines.
    runner.setLineStarted([this](const std::string& line) { writer_->console(line); });
}

void SessionRecorder::polled(const std::vector<engine::InputEvent>& fed) {
    writer_->poll();
    for (const auto& event : fed) writer_->input(event);
}

void SessionRecorder::app(engine::AppEventType type) { writer_->app(type); }

void SessionRecorder::screen(const game::Recording::Screen& screen) { writer_->screen(screen); }

void SessionRecorder::frameDone(const engine::Engine& engine) {
    // The hash describes the scene as the frame left it, so this must follow engine.frame().
    writer_->frame(engine.lastFrameTime(), game::GameStateHash::ofActiveScene());
}

bool SessionRecorder::finish() { return writer_->finish(); }
