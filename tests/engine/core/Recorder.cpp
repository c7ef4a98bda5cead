/*
 * Describes the test behaviours to the engine's reflection, tying string names to members. Console
 * commands, messages and delayed calls in the tests find fields and operations through these
 * names.
 */
#include "Recorder.h"

// The strings must match the callers' spelling: Tick, for one, reschedules itself by the name
// "Tick".
MM_REGISTER_TYPE(Recorder)
void Recorder::reflect(engine::TypeBuilder<Recorder>& t) {
    t.field("Label", &Recorder::Label)
        .field("Counter", &Recorder::Counter)
        .field("DeactivateSelfInStart", &Recorder::DeactivateSelfInStart)
        .staticField("Journal", &Recorder::Journal)
        .staticField("Pings", &Recorder::Pings)
        .op("Ping", &Recorder::Ping)
        .op("Echo", &Recorder::Echo)
        .op("Add", &Recorder::Add)
        .op("Tick", &Recorder::Tick);
}

// A plain record rather than a component; it describes the elements of the Settings::Spawns list.
void SpawnEntry::reflect(engine::RecordBuilder<SpawnEntry>& r) {
    r.field("Item", &SpawnEntry::Item).field("Target", &SpawnEntry::Target).field("Weights", &SpawnEntry::Weights);
}

MM_REGISTER_TYPE(Settings)
void Settings::reflect(engine::TypeBuilder<Settings>& t) {
    t.field("Flag", &Settings::Flag)
        .field("Count", &Settings::Count)
        .field("Speed", &Settings::Speed)
        .field("Text", &Settings::Text)
        .field("Offset", &Settings::Offset)
        .field("Tint", &Settings::Tint)
        .field("State", &Settings::State)
        .field("Fade", &Settings::Fade)
        .field("MyTarget", &Settings::MyTarget)
        .field("MyRecorder", &Settings::MyRecorder)
        .field("MyList", &Settings::MyList)
        .field("Spawns", &Settings::Spawns)
        .staticField("Shared", &Settings::Shared)
        .staticField("SharedCount", &Settings::SharedCount);
}

// Spots and Names are declared as lists that must not be empty, while Optional is an ordinary
// field and may be.
MM_REGISTER_TYPE(Roster)
void Roster::reflect(engine::TypeBuilder<Roster>& t) {
    t.nonEmptyField("Spots", &Roster::Spots).nonEmptyField("Names", &Roster::Names).field("Optional", &Roster::Optional);
}
