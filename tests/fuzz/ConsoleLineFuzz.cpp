// A console line comes from stdin, a command file, the overlay or a bot: whatever it holds, the
// console answers one line, "ok <JSON>" or "error <message>", and never throws or crashes. The
// lines run against a small scene (reloaded for every input, so each input stands alone) with
// the commands that read and write fields, find objects and call operations.
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Application.h"
#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Recorder.h"

namespace {

struct Setup {
    std::unique_ptr<engine::Engine> engine;
    engine::Console console;

    Setup() {
        fuzz::silenceLog();
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
        engine::EngineConfig config;
        config.fixedFrameTime = 0.02;
        engine = std::make_unique<engine::Engine>(config);
        engine::registerCoreCommands(console, *engine);
        // Commands that let frames pass or end the run only have their words parsed here.
        for (const char* name : {"load", "step", "run", "quit"})
            console.add(name, name, "parsed only", [](const std::vector<std::string>& args) {
                engine::Json words = engine::Json::array();
                for (const auto& a : args) words.push_back({engine::Console::parseValue(a), engine::Console::parseText(a)});
                return engine::Console::Reply::success(words);
            });
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Never destroyed: the object table it would tear down with is gone by then at exit.
    static Setup& setup = *new Setup;
    engine::ClassState::resetAll();
    engine::Time::setTimeScale(1.0f);
    std::string error;
    if (!engine::SceneManager::loadSceneNow("Fixture", &error)) std::abort();
    // The scene goes before the object table it is listed in is torn down at exit.
    static const int unloadAtExit = std::atexit([] { engine::SceneManager::unloadAll(); });
    (void)unloadAtExit;
    Recorder::Journal.clear();

    // One input is one line, as the runners split them.
    const std::string_view input = fuzz::text(data, size);
    const std::string line(input.substr(0, input.find('\n')));
    auto reply = setup.console.run(line);
    if (!reply) return 0;
    const std::string answer = reply->line();
    const bool wellFormed = answer.rfind("ok ", 0) == 0 || answer.rfind("error ", 0) == 0;
    if (!wellFormed || answer.find('\n') != std::string::npos) std::abort();
    return 0;
}
