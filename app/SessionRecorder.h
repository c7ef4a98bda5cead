#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/AppEvent.h"
#include "engine/platform/InputEvent.h"
#include "game/core/Recording.h"
#include "game/core/RecordingWriter.h"

namespace engine {
class ConsoleRunner;
class Engine;
struct EngineConfig;
} // namespace engine

// --record: what a run starts from (seed, frame time, first scene, the data folder's files, the
// older preferences) and everything that enters its frames. Console lines are recorded as the
// runner starts them, so whatever feeds the runner (stdin, command files, the overlay, a bot)
// is recorded alike. Start it before the first scene loads: the scene's start may write keys.
class SessionRecorder {
public:
    struct Start {
        std::string file;
        const engine::EngineConfig* config = nullptr;
        std::string firstScene;
        bool deviceInput = false;
        game::Recording::Screen screen;
    };

    // Nothing and a reason when the file cannot be written.
    static std::unique_ptr<SessionRecorder> start(const Start& start, std::string& error);

    void attach(engine::ConsoleRunner& runner);
    // The window's poll: the input frame begins, then what it fed into the input state.
    void polled(const std::vector<engine::InputEvent>& fed);
    void app(engine::AppEventType type);
    void screen(const game::Recording::Screen& screen);
    // After every frame.
    void frameDone(const engine::Engine& engine);
    // True when the whole recording reached the file.
    bool finish();

private:
    std::unique_ptr<game::RecordingWriter> writer_;
};
