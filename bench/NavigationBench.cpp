// The navigation facility on the real house ("Game" scene): the bake from cold (no cache), the
// mesh read back from the cache, path queries, the player's marker query, and the per-frame
// work of three agents pursuing a walking target (the maid, the girl ghost and the Queen's ghost).
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationModule.h"

namespace {

using engine::Vec3;

const Vec3 kHall(8.0f, 0.0f, 3.0f);
const Vec3 kAttic(10.75f, 6.0f, 10.0f);

// The Game scene loaded headless with the navigation module, its mesh baked into a data folder
// of its own (removed afterwards).
class House {
public:
    House() : engine_(config()) {
        std::random_device rd;
        data_ = std::filesystem::temp_directory_path() / ("marrowmere-navbench-" + std::to_string(rd()));
        engine::Application::setContentPath(MARROWMERE_CONTENT_DIR);
        engine::Application::setPersistentDataPath(data_);
        engine::AudioSystem::initialise(engine::AudioBackendKind::Null);
        engine_.addModule(std::make_unique<engine::NavigationModule>());
        ok_ = engine::SceneManager::loadSceneNow("Game");
        if (ok_) engine_.frame();
    }
    ~House() {
        engine::SceneManager::unloadAll();
        engine::AudioSystem::shutdown();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    bool ok() const { return ok_ && engine::NavMesh::info().available; }
    engine::Scene& scene() { return *engine::SceneManager::activeScene(); }
    engine::NavMeshSurface& surface() { return *scene().findObjectOfType<engine::NavMeshSurface>(); }
    void frame() { engine_.frame(); }

private:
    static engine::EngineConfig config() {
        engine::EngineConfig c;
        c.fixedFrameTime = 0.02;
        return c;
    }
    engine::Engine engine_;
    std::filesystem::path data_;
    bool ok_ = false;
};

void BM_HouseBakeCold(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene has no mesh");
    const auto geometry = engine::NavMeshGeometry::collect(house.scene(), house.surface().layerMask());
    const auto settings = house.surface().settings();
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMeshBuilder::bake(geometry, settings));
    state.counters["triangles"] = geometry.triangleCount();
    state.counters["polygons"] = engine::NavMesh::info().polygons;
}
BENCHMARK(BM_HouseBakeCold)->Unit(benchmark::kMillisecond);

// A second load: the scene's geometry collected and hashed, the tile read, checked and adopted.
void BM_HouseMeshFromCache(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene has no mesh");
    for (auto _ : state) {
        house.surface().BuildNavMesh();
        benchmark::DoNotOptimize(engine::NavMesh::info());
    }
    if (!engine::NavMesh::info().cacheHit) state.SkipWithError("the cache was not read");
}
BENCHMARK(BM_HouseMeshFromCache)->Unit(benchmark::kMillisecond);

void BM_PathHallToAttic(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene has no mesh");
    engine::NavMeshPath path;
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::calculatePath(kHall, kAttic, path));
    state.counters["corners"] = static_cast<double>(path.corners().size());
}
BENCHMARK(BM_PathHallToAttic)->Unit(benchmark::kMicrosecond);

// Paths between random points of the mesh (the enemies' random destinations).
void BM_PathRandomPoints(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene has no mesh");
    const auto& mesh = engine::NavMesh::triangulation();
    engine::Random::seed(7);
    std::vector<Vec3> points;
    for (int i = 0; i < 64; ++i) {
        const int t = engine::Random::rangeInt(0, static_cast<int>(mesh.indices.size() / 3)) * 3;
        points.push_back((mesh.vertices[mesh.indices[t]] + mesh.vertices[mesh.indices[t + 1]] +
                          mesh.vertices[mesh.indices[t + 2]]) / 3.0f);
    }
    engine::NavMeshPath path;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NavMesh::calculatePath(points[i % 64], points[(i + 1) % 64], path));
        ++i;
    }
}
BENCHMARK(BM_PathRandomPoints)->Unit(benchmark::kMicrosecond);

// The player's marker each frame: the nearest mesh point to the player within 15 m.
void BM_NearestPointUnderThePlayer(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene has no mesh");
    for (auto _ : state) benchmark::DoNotOptimize(engine::NavMesh::samplePosition({7.2f, 0.0f, 1.4f}, 15.0f));
}
BENCHMARK(BM_NearestPointUnderThePlayer)->Unit(benchmark::kMicrosecond);

// Three agents pursuing a target that walks round the hall at 3 m/s: each frame every agent gets
// the target as its destination and takes its step (what the frame costs them).
void BM_ThreeAgentsPursuing(benchmark::State& state) {
    House house;
    if (!house.ok()) return state.SkipWithError("the Game scene has no mesh");
    std::vector<engine::NavMeshAgent*> agents;
    const Vec3 starts[] = {{9.0f, 0, 9.5f}, {7.6f, 3.0f, 4.0f}, {13.0f, 0, 11.0f}};
    for (const Vec3& at : starts) {
        engine::GameObject* o = house.scene().createObject("Pursuer");
        o->transform().setPosition(at);
        agents.push_back(o->addComponent<engine::NavMeshAgent>());
    }
    house.frame();
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.02f;
        const Vec3 target(8.0f + 1.5f * std::cos(t), 0.0f, 3.5f + 1.5f * std::sin(t));
        for (engine::NavMeshAgent* a : agents) {
            a->setDestination(target);
            a->lateUpdate();
        }
    }
}
BENCHMARK(BM_ThreeAgentsPursuing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
