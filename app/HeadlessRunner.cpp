#include "app/HeadlessRunner.h"

#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/GameSetup.h"
#include "app/ScreenshotCommand.h"
#include "app/SessionRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/WebClient.h"
#include "engine/render/NullRenderer2D.h"

int runHeadless(const CommandLine& cl) {
    engine::EngineConfig config;
    config.fixedFrameTime = cl.fixedDt.value_or(0.02);
    if (cl.seed) config.seed = *cl.seed;
    std::unique_ptr<SessionRecorder> recorder;
    if (cl.recordFile) {
        std::string error;
        recorder = SessionRecorder::start({*cl.recordFile, &config, cl.firstScene, false, {}}, error);
        if (!recorder) {
            std::fprintf(stderr, "marrowmere: cannot record: %s\n", error.c_str());
            return 2;
        }
    }
    // The real mixer renders into memory: no sound device, the same timing as the frames.
    engine::AudioSystem::initialise(engine::AudioBackendKind::Loopback);
    int status = 0;
    {
        engine::NullRenderer2D renderer; // outlives the engine: the interface draws with it
        // Outlives the engine: quitting with a request in flight cancels it after the scenes are gone.
        engine::WebClient web;
        engine::Engine engine(config);
        engine::Console& console = engine::Console::instance();
        // A reference screen for layout: the landscape window's default size.
        GameSetup setup =
            GameSetup::install(engine, console, renderer, nullptr, [] { return engine::UiModule::Screen{1280, 720, 1.0f}; });
        setup.ui->setDrawsEveryFrame(false); // no window: nobody sees the interface
        ScreenshotCommand screenshots;
        screenshots.install(console, nullptr);

        std::string error;
        if (!engine::SceneManager::loadSceneNow(cl.firstScene, &error))
            engine::Log::error("First scene '" + cl.firstScene + "' did not load: " + error);

        engine::ConsoleRunner runner(console, [](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
        if (recorder) recorder->attach(runner);
        auto drain = [&] {
            while (runner.busy() && !console.quitRequested()) {
                engine.frame();
                if (recorder) recorder->frameDone(engine);
                runner.afterFrame();
            }
        };
        for (const auto& file : cl.execFiles) {
            std::ifstream in(file);
            if (!in) {
                engine::Log::error("Cannot read the command file " + file);
                status = 2;
                break;
            }
            std::string line;
            while (!console.quitRequested() && std::getline(in, line)) {
                runner.submit(line);
                drain();
            }
        }
        if (cl.bot && status == 0 && !console.quitRequested()) {
            // The bot plays its night before stdin is read: one status line when it is over.
            runner.submit(cl.botLine());
            drain();
            runner.submit("bot wait 7200"); // longer than the slowest night (Easy: about 4,800 s)
            drain();
        }
        std::string line;
        while (status == 0 && !console.quitRequested() && std::getline(std::cin, line)) {
            runner.submit(line);
            drain();
        }
        if (recorder && !recorder->finish() && status == 0) status = 1;
    }
    engine::AudioSystem::shutdown();
    return status;
}
