// The engine's cost per frame: 10,000 idle objects and 1,000 behaviours with frame callbacks,
// run through the real frame loop (fixed step, routines, deferred destroys).
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Reflect.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace {

// Gives the frame loop a callback with a little real work: at a step of 0.02 each update turns the
// object by 90 * 0.02 = 1.8 about the y axis.
class Spinner : public engine::Behaviour {
    MM_COMPONENT(Spinner, engine::Behaviour)
public:
    float Speed = 90.0f;
    void update() override { transform().rotate(engine::Vec3(0, Speed * engine::Time::deltaTime(), 0)); }
};

// Overrides no callback, so it shows what a component costs merely by being there.
class Idle : public engine::Behaviour {
    MM_COMPONENT(Idle, engine::Behaviour)
public:
    int Value = 0;
};

} // namespace

MM_REGISTER_TYPE(Spinner)
void Spinner::reflect(engine::TypeBuilder<Spinner>& t) { t.field("Speed", &Spinner::Speed); }
MM_REGISTER_TYPE(Idle)
void Idle::reflect(engine::TypeBuilder<Idle>& t) { t.field("Value", &Idle::Value); }

static void BM_FrameIdleObjectsAndBehaviours(benchmark::State& state) {
    engine::EngineConfig config;
    // A fixed step keeps the simulated time per frame the same however fast the machine is.
    config.fixedFrameTime = 0.02;
    engine::Engine engine(config);
    auto scene = std::make_unique<engine::Scene>("Bench");
    const int objects = static_cast<int>(state.range(0));
    const int behaviours = static_cast<int>(state.range(1));
    // Rooms of 100 objects each, like furniture under room roots.
    engine::Transform* room = nullptr;
    for (int i = 0; i < objects; ++i) {
        // True at i = 0, so `room` is set before its first use. 10,000 objects get 100 extra room
        // objects, "Room 0" to "Room 99".
        if (i % 100 == 0) room = &scene->createObject("Room " + std::to_string(i / 100))->transform();
        engine::GameObject* o = scene->createObject("Object " + std::to_string(i), room);
        o->addComponent<Idle>();
        // The spinners go to the first objects: 1,000 of them fill rooms 0 to 9 and leave the
        // others idle.
        if (i < behaviours) o->addComponent<Spinner>();
    }
    engine::SceneManager::setActiveScene(std::move(scene));
    // One untimed frame takes the scene's first-frame work out of the measurement.
    engine.frame();
    for (auto _ : state) engine.frame();
    state.counters["objects"] = objects;
    state.counters["behaviours"] = behaviours;
}
// The second run has no spinners, so the difference between the two is the cost of 1,000 updates.
BENCHMARK(BM_FrameIdleObjectsAndBehaviours)->Args({10000, 1000})->Args({10000, 0})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
