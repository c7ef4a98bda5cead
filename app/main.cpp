// Marrowmere: the window and the headless runtime share one engine and one frame loop.
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/ReplayRunner.h"
#include "app/WindowRunner.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"

// Exits with 2 and the usage text on stderr when the command line does not parse, with 0 after
// help or version, and otherwise with the chosen runner's status. Help wins if both are asked for.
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
    if (cl->version) {
        std::printf("Marrowmere %s\n", engine::Application::version().c_str());
        return 0;
    }
    // The log level, folders and preferences are set before any runner starts, because runners
    // read them while setting up.
    if (cl->quiet) engine::Log::setMinimumLevel(engine::LogLevel::Warning);
    if (cl->dataDir) engine::Application::setPersistentDataPath(*cl->dataDir);
    if (cl->contentDir) engine::Application::setContentPath(*cl->contentDir);
    if (cl->prefsFile)
        engine::PreferencesStore::setCurrent(std::make_shared<engine::FilePreferencesStore>(*cl->prefsFile));
    engine::Application::setHeadless(cl->headless);

    // Tested first, so a replay file takes precedence over the choice between headless and window.
    if (cl->replayFile) return runReplay(*cl);
    return cl->headless ? runHeadless(*cl) : runWindow(*cl);
}
