// Marrowmere: the window and the headless runtime share one engine and one frame loop.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "app/CommandLine.h"
#include "engine/console/Console.h"
#include "engine/console/ConsoleRunner.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/SceneManager.h"

namespace {

int runHeadless(const CommandLine& cl) {
    engine::EngineConfig config;
    config.fixedFrameTime = cl.fixedDt.value_or(0.02);
    if (cl.seed) config.seed = *cl.seed;
    engine::Engine engine(config);
    engine::Console& console = engine::Console::instance();
    engine::registerCoreCommands(console, engine);

    std::string error;
    if (!engine::SceneManager::loadSceneNow(cl.firstScene, &error))
        engine::Log::error("First scene '" + cl.firstScene + "' did not load: " + error);

    engine::ConsoleRunner runner(console, [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    auto drain = [&] {
        while (runner.busy() && !console.quitRequested()) {
            engine.frame();
            runner.afterFrame();
        }
    };
    for (const auto& file : cl.execFiles) {
        std::ifstream in(file);
        if (!in) {
            engine::Log::error("Cannot read the command file " + file);
            return 2;
        }
        std::string line;
        while (!console.quitRequested() && std::getline(in, line)) {
            runner.submit(line);
            drain();
        }
    }
    std::string line;
    while (!console.quitRequested() && std::getline(std::cin, line)) {
        runner.submit(line);
        drain();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::parse(argc, argv, error);
    if (!cl) {
        std::fprintf(stderr, "marrowmere: %s\n%s", error.c_str(), CommandLine::usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::usage(), stdout);
        return 0;
    }
    if (cl->quiet) engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    if (cl->dataDir) engine::Application::setPersistentDataPath(*cl->dataDir);
    if (cl->contentDir) engine::Application::setContentPath(*cl->contentDir);
    if (cl->prefsFile)
        engine::PreferencesStore::setCurrent(std::make_shared<engine::FilePreferencesStore>(*cl->prefsFile));
    engine::Application::setHeadless(cl->headless);

    if (cl->headless) return runHeadless(*cl);
    std::fprintf(stderr, "marrowmere: the window is not built yet; use --headless\n");
    return 1;
}
