// Loading nested objects: a chain of children as deep as a scene file may nest them. Each object
// costs about the same whatever its depth, so the chain loads in close to linear time.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneLoader.h"

namespace {

std::string chainScene(int depth) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth - 1; ++i) text += R"({"name": "node", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth - 1; ++i) text += "]}";
    return text + "]}";
}

} // namespace

static void BM_LoadAChainOfChildren(benchmark::State& state) {
    engine::Engine engine(engine::EngineConfig{});
    const int depth = static_cast<int>(state.range(0));
    const std::string text = chainScene(depth);
    for (auto _ : state) {
        auto result = engine::SceneLoader::loadText(text, "chain.json");
        if (!result.scene) state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.scene);
    }
    state.SetComplexityN(depth);
}
BENCHMARK(BM_LoadAChainOfChildren)
    ->RangeMultiplier(2)
    ->Range(16, engine::SceneLoader::kMaxObjectDepth)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
