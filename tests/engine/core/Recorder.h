#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

// Logs every lifecycle callback as "<object>.<callback>" into one shared journal, so tests can
// assert on the exact order across objects.
class Recorder : public engine::Behaviour {
    MM_COMPONENT(Recorder, engine::Behaviour)
public:
    static inline std::vector<std::string> Journal;
    static inline int Pings = 0;

    std::string Label;
    int Counter = 0;
    bool DeactivateSelfInStart = false;

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override {
        note("start");
        if (DeactivateSelfInStart) gameObject().setActive(false);
    }
    void fixedUpdate() override { note("fixedUpdate"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }

    void Ping() {
        ++Pings;
        ++Counter;
    }
    void Echo(std::string text) { Label = text; }
    int Add(int n) { return Counter += n; }
    // Reschedules itself until it has run three times.
    void Tick() {
        ++Counter;
        if (Counter < 3) invoke("Tick", 0.1f);
    }

    void note(const char* what) { Journal.push_back(name() + "." + what); }
    std::string name() const { return Label.empty() ? gameObject().name() : Label; }
};

// Settings of every kind a scene file can hold, for the loader tests.
enum class Mood { Calm, Tense, Panic };
MM_ENUM_NAMES(Mood, "Calm", "Tense", "Panic")

struct SpawnEntry {
    MM_RECORD(SpawnEntry)
    std::string Item;
    engine::Handle<engine::Transform> Target;
    std::vector<int> Weights;
};

class Settings : public engine::Behaviour {
    MM_COMPONENT(Settings, engine::Behaviour)
public:
    bool Flag = false;
    int Count = 0;
    float Speed = 0;
    std::string Text;
    engine::Vec3 Offset{0};
    engine::Color Tint{1, 1, 1, 1};
    Mood State = Mood::Calm;
    engine::Curve Fade;
    engine::Handle<engine::GameObject> MyTarget;
    engine::Handle<Recorder> MyRecorder;
    std::vector<engine::Handle<engine::GameObject>> MyList;
    std::vector<SpawnEntry> Spawns;
    static inline std::string Shared = "initial";
    static inline int SharedCount = 7;
};

// Designer lists a behaviour indexes: the loader refuses a scene that leaves one empty.
class Roster : public engine::Behaviour {
    MM_COMPONENT(Roster, engine::Behaviour)
public:
    std::vector<engine::Handle<engine::GameObject>> Spots;
    std::vector<std::string> Names;
    std::vector<int> Optional;
};
