// Scene files are designer data: a broken one must fail its load with a message and leave
// nothing half-built, never crash. Every game behaviour type is registered, and prefab uses
// resolve against the test fixtures' prefabs.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Application.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::silenceLog();
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
        return true;
    }();
    (void)ready;
    auto result = engine::SceneLoader::loadText(fuzz::text(data, size), "fuzz.json");
    if (result.scene ? !result.error.empty() : result.error.empty()) std::abort(); // exactly one of the two
    Recorder::Journal.clear();
    return 0;
}
