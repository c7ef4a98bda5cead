// The physics facility's cost in the frame: one fixed step of a house-sized scene (about 300
// static boxes for walls and furniture, 40 trigger areas and spawn targets, the player's capsule
// walking), and a batch of 100 aim rays through it. Run through the real engine and module.
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Vec3;

struct House {
    engine::Rigidbody* player = nullptr;
};

engine::GameObject* staticBox(engine::Scene& s, const std::string& name, Vec3 at, Vec3 size,
                              bool trigger = false) {
    engine::GameObject* o = s.createObject(name);
    o->transform().setPosition(at);
    auto* c = o->addComponent<engine::BoxCollider>();
    c->setSize(size);
    c->setTrigger(trigger);
    return o;
}

// A 6 × 5 grid of 6 m rooms: floor tiles, four walls each, and furniture along the walls.
House buildHouse(engine::Scene& s) {
    House h;
    int n = 0;
    for (int rx = 0; rx < 6; ++rx)
        for (int rz = 0; rz < 5; ++rz) {
            const Vec3 c(rx * 6.0f, 0, rz * 6.0f);
            staticBox(s, "Floor" + std::to_string(n), c + Vec3(0, -0.1f, 0), {6, 0.2f, 6});
            staticBox(s, "WallN" + std::to_string(n), c + Vec3(0, 1.5f, 3), {6, 3, 0.2f});
            staticBox(s, "WallE" + std::to_string(n), c + Vec3(3, 1.5f, 0), {0.2f, 3, 6});
            for (int f = 0; f < 7; ++f) // tables, wardrobes, drawers, beds
                staticBox(s, "Furniture" + std::to_string(n * 7 + f),
                          c + Vec3(-2.2f + 0.7f * f, 0.4f, -2.4f + (f % 2) * 4.6f), {0.6f, 0.8f, 0.6f});
            ++n;
        }
    for (int t = 0; t < 40; ++t) { // area triggers and spawn targets, some inside the furniture
        const Vec3 at(static_cast<float>(t % 6) * 6.0f + (t % 3) - 1.0f, 0.5f,
                      static_cast<float>(t / 8) * 6.0f);
        if (t % 2 == 0) {
            staticBox(s, "Area" + std::to_string(t), at, {3, 3, 3}, true);
        } else {
            engine::GameObject* o = s.createObject("Spawn" + std::to_string(t));
            o->transform().setPosition(at);
            auto* c = o->addComponent<engine::SphereCollider>();
            c->setRadius(0.2f);
            c->setTrigger(true);
        }
    }
    engine::GameObject* player = s.createObject("Player");
    player->transform().setPosition({1, 1, 1});
    auto* capsule = player->addComponent<engine::CapsuleCollider>();
    capsule->setRadius(0.4f);
    capsule->setHeight(1.8f);
    h.player = player->addComponent<engine::Rigidbody>();
    h.player->setFreezeRotation(true);
    return h;
}

struct Run {
    Run() : engine(config()) {
        engine.addModule(std::make_unique<engine::PhysicsModule>());
        engine::Scene& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("House"));
        house = buildHouse(s);
        for (int i = 0; i < 50; ++i)
            engine.frame(); // settle the player on the floor
    }
    static engine::EngineConfig config() {
        engine::EngineConfig c;
        c.fixedFrameTime = 0.02;
        return c;
    }
    engine::Engine engine;
    House house;
};

void BM_PhysicsFixedStepHouse(benchmark::State& state) {
    Run run;
    float t = 0;
    for (auto _ : state) {
        // Walk in a slow circle so that the capsule keeps meeting walls, furniture and areas.
        t += 0.02f;
        run.house.player->setVelocity(
            {3.0f * std::cos(t * 0.3f), run.house.player->velocity().y, 3.0f * std::sin(t * 0.3f)});
        run.engine.frame();
    }
    const auto stats = engine::Physics::stats();
    state.counters["colliders"] = stats.colliders;
    state.counters["triggers"] = stats.triggers;
}
BENCHMARK(BM_PhysicsFixedStepHouse)->Unit(benchmark::kMicrosecond);

void BM_PhysicsHundredRaycasts(benchmark::State& state) {
    Run run;
    engine::Random::seed(7);
    Vec3 origins[100];
    Vec3 directions[100];
    for (int i = 0; i < 100; ++i) {
        origins[i] = Vec3(engine::Random::range(0.0f, 30.0f), 1.6f, engine::Random::range(0.0f, 24.0f));
        directions[i] = engine::Random::onUnitSphere();
    }
    int hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            hits += engine::Physics::raycast(origins[i], directions[i], 7.0f).has_value();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hitsPerBatch"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_PhysicsHundredRaycasts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
