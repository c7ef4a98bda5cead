// A prefab instanced a few objects at a time (level-part streaming): whatever the prefab file
// holds, the instancing ends with an instance or an error, and an error leaves nothing of the
// instance in the scene.
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Recorder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        fuzz::silenceLog();
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    // The first byte is the objects-per-step budget; the rest is the prefab file.
    const int budget = 1 + data[0] % 4;
    engine::Json document = engine::Json::parse(fuzz::text(data + 1, size - 1), nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;

    engine::Scene scene("Fuzz");
    scene.createObject("Before");
    const std::size_t before = scene.objectCount();
    engine::SceneLoader::PrefabDocuments documents;
    documents.emplace("Fuzz", std::move(document));
    engine::SceneLoader::Instancing instancing(scene, "Fuzz", std::move(documents));
    for (int steps = 0; !instancing.step(budget); ++steps)
        if (steps > 100000) std::abort(); // a step always makes progress
    if (instancing.error().empty() != (instancing.root() != nullptr)) std::abort();
    scene.flushDestroys();
    if (!instancing.root() && scene.objectCount() != before) std::abort(); // a failure left objects behind
    Recorder::Journal.clear();
    return 0;
}
