/*
 * Runs the game in a window from opening it to shutdown and returns the process's exit status.
 * Setup goes from window to renderer, input, sound, engine, console and optional recorder, then
 * loads the first scene. Each pass of the loop polls events, submits waiting console lines,
 * adjusts pacing, runs one engine frame and presents it. Lines from stdin cross over from a reader
 * thread through a locked list; the rest of the visible state belongs to the frame loop.
 * Declaration order matters, because the lambdas hold pointers and references to locals.
 */
#include "app/WindowRunner.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/GameSetup.h"
#include "app/ScreenshotCommand.h"
#include "app/SessionRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTimes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/ActiveInput.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderer2D.h"
#include "engine/ui/ConsoleOverlay.h"
#include "engine/ui/UiModule.h"

namespace {

// Lines typed on stdin reach the frame loop without ever blocking it.
class StdinLines {
public:
    StdinLines() {
        reader_ = std::thread([this] {
            std::string line;
            while (!stop_ && std::getline(std::cin, line)) {
                // The lock is taken only once a line is complete, so take() waits at most for one
                // append and never for someone typing.
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            }
        });
        reader_.detach(); // getline cannot be interrupted; the process exit ends it
    }
    ~StdinLines() { stop_ = true; }
    std::vector<std::string> take() {
        std::lock_guard lock(mutex_);
        // Swapping in an empty list hands over the waiting lines in their order and keeps the lock
        // short; with nothing typed the result is empty.
        return std::exchange(lines_, {});
    }

private:
    std::thread reader_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::atomic<bool> stop_{false};
};

void printLine(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line because stdout is usually block-buffered when piped, and a program driving
    // the game through stdin needs each answer at once.
    std::fflush(stdout);
}

} // namespace

// Returns 1 when the window or renderer cannot start, the display is lost or the recording cannot
// be completed, and 0 otherwise.
int runWindow(const CommandLine& cl) {
    // A write to a display connection that has gone must fail, not kill the game unannounced.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    auto window = engine::Window::open({}, &error);
    if (!window) {
        std::fprintf(stderr, "marrowmere: cannot open the window: %s\n", error.c_str());
        return 1;
    }
    // Built from the window's graphics API, so the window must be opened first; being declared
    // later, the renderer is also destroyed before it.
    auto renderer = engine::GlRenderer2D::create(window->graphicsApi(), &error);
    if (!renderer) {
        std::fprintf(stderr, "marrowmere: cannot start the renderer: %s\n", error.c_str());
        return 1;
    }
    engine::Log::info("Window: " + window->glVersion() + " on " + window->glRenderer());
    engine::Input input;
    input.setWindowSize(window->width(), window->height());
    engine::AudioSystem::initialise(engine::AudioBackendKind::Device);

    // Declared outside the inner scope so that it survives the engine's teardown. That scope ends
    // before the audio shutdown, so the engine and its modules are gone by then.
    int status = 0;
    {
        engine::EngineConfig config;
        // Options that were not given leave the config's own defaults in place.
        if (cl.fixedDt) config.fixedFrameTime = *cl.fixedDt;
        if (cl.seed) config.seed = *cl.seed;
        config.replayable = cl.recordFile.has_value();
        // Outlives the engine: quitting with a request in flight cancels it after the scenes are gone.
        engine::WebClient web;
        engine::Engine engine(config);
        engine::Console& console = engine::Console::instance();
        engine::Window* win = window.get();
        // The size is asked of the window at each call instead of being stored, so a resize or a
        // new pixel scale shows up without reinstalling anything.
        GameSetup setup = GameSetup::install(engine, console, *renderer, &input.state(), [win] {
            return engine::UiModule::Screen{win->width(), win->height(), win->pixelScale()};
        });
        engine::ActiveInput::set(&input.state());
        ScreenshotCommand screenshots;
        screenshots.install(console, [&](const std::filesystem::path& path) { return renderer->screenshot(path); });

        // Captured by reference and still null here: lines answered before the overlay exists go
        // to stdout alone, and later ones go to both.
        engine::ConsoleOverlay* overlayForOutput = nullptr;
        std::vector<std::string> typed;
        engine::ConsoleRunner runner(console, [&overlayForOutput](const std::string& line) {
            printLine(line);
            if (overlayForOutput) overlayForOutput->addOutput(line);
        });
        // The overlay shows every answer; the runner also prints them for whoever drives stdin.
        engine::ConsoleOverlay* overlay = nullptr;
        {
            // Typed lines wait for the next frame's start, as stdin's do: every line runs between frames.
            auto owned = std::make_unique<engine::ConsoleOverlay>([&typed](const std::string& line) { typed.push_back(line); });
            // The raw pointer is taken before ownership moves to the interface module; afterwards
            // `owned` is empty.
            overlay = owned.get();
            owned->setOpenChanged([&input](bool open) { input.setTextInput(open); });
            setup.ui->setConsoleOverlay(std::move(owned));
        }
        input.setTextInput(false);
        overlayForOutput = overlay;
        auto screenNow = [win] { return game::Recording::Screen{win->width(), win->height(), win->pixelScale()}; };
        std::unique_ptr<SessionRecorder> recorder;
        if (cl.recordFile) {
            // A recording that cannot start is reported, and the game carries on without it; that
            // is why each later use tests `recorder`.
            recorder = SessionRecorder::start({*cl.recordFile, &config, cl.firstScene, true, screenNow()}, error);
            if (!recorder) std::fprintf(stderr, "marrowmere: cannot record: %s\n", error.c_str());
            else recorder->attach(runner);
        }

        // A first scene that does not load is logged, and the loop still runs, so the console
        // stays usable.
        if (!engine::SceneManager::loadSceneNow(cl.firstScene, &error))
            engine::Log::error("First scene '" + cl.firstScene + "' did not load: " + error);
        for (const auto& file : cl.execFiles) {
            std::ifstream in(file);
            if (!in) {
                engine::Log::error("Cannot read the command file " + file);
                continue;
            }
            for (std::string line; std::getline(in, line);) runner.submit(line);
        }
        // Submitted after the lines of the command files, so those are ahead of the bot.
        if (cl.bot) runner.submit(cl.botLine());
        StdinLines stdinLines;
        engine::FrameLimiter limiter(engine::Application::targetFrameRate());
        limiter.recordInto(&engine::FrameTimes::presented()); // `stats` reports them
        bool running = true;
        bool vsyncWanted = window->vsync();
        while (running && !engine::Application::quitRequested() && !console.quitRequested()) {
            std::vector<engine::AppEvent> events;
            {
                // Polling is where a vanished display shows; nothing more may be drawn then.
                engine::DisplayWatch::EventPoll polling;
                events = input.poll();
            }
            // Leaving here skips the rest of the frame but still reaches the recorder's finish and
            // the saving of settings below.
            if (window->displayLost()) {
                engine::Log::error("Window: the connection to the display was lost; quitting");
                status = 1;
                break;
            }
            if (recorder) recorder->polled(input.fedEvents());
            for (const auto& event : events) {
                if (recorder) recorder->app(event.type);
                switch (event.type) {
                // Only clears the flag: the rest of this pass still runs, so one last frame is
                // drawn, recorded and presented before the loop ends.
                case engine::AppEventType::QuitRequested: running = false; break;
                case engine::AppEventType::FocusGained: engine.notifyFocus(true); break;
                case engine::AppEventType::FocusLost: engine.notifyFocus(false); break;
                case engine::AppEventType::Paused: engine.notifyPause(true); break;
                case engine::AppEventType::Resumed: engine.notifyPause(false); break;
                case engine::AppEventType::WindowResized: input.setWindowSize(event.width, event.height); break;
                case engine::AppEventType::DeviceReset: renderer->recreateResources(); break;
                default: break;
                }
            }
            const engine::InputState& keys = input.state();
            const bool alt = keys.keyHeld(engine::Key::LeftAlt) || keys.keyHeld(engine::Key::RightAlt);
            // Enter toggles only while an Alt key is held. It is the press that counts, so holding
            // the keys down does not flip the mode every frame.
            if (keys.keyPressed(engine::Key::F11) || (alt && keys.keyPressed(engine::Key::Enter)))
                window->toggleFullscreen();
            for (auto& line : stdinLines.take()) runner.submit(line);
            // The list is emptied before the loop over it, so a line added to `typed` while these
            // are submitted waits for the next pass and cannot disturb the iteration.
            for (auto& line : std::exchange(typed, {})) runner.submit(line);

            // Read again each frame so that a changed frame rate setting takes effect at once,
            // also for the vsync decision below.
            limiter.setTargetFps(engine::Application::targetFrameRate());
            // Compares with the last request, not with what the driver did. If vsync starts on and
            // the target stops fitting, setVsync(false) is called once; later frames find false
            // equal to false and leave it alone.
            if (const bool fits = engine::FrameLimiter::vsyncFits(limiter.targetFps(), window->refreshRate()); fits != vsyncWanted) {
                vsyncWanted = fits; // asked once per change: a driver that refuses logs it once
                window->setVsync(fits);
            }
            // Taken after the events and the fullscreen toggle, so the recording holds the size
            // this frame is about to be drawn at.
            if (recorder) recorder->screen(screenNow());
            engine.frame(); // the modules draw the scene and the interface into the back buffer
            if (recorder) recorder->frameDone(engine);
            // Must sit between drawing and swapping: after the swap the back buffer's contents are
            // no longer guaranteed to be this frame.
            screenshots.afterDraw();
            window->swapBuffers();
            runner.afterFrame();
            limiter.waitForNextFrame();
        }
        // Only ever raises the status, so the 1 from a lost display is kept even when the
        // recording finishes well.
        if (recorder && !recorder->finish()) status = 1;
        window->saveSettings();
        // The active input points into the local `input`, so it is cleared before that object goes
        // away.
        engine::ActiveInput::set(nullptr);
    }
    engine::AudioSystem::shutdown();
    return status;
}
