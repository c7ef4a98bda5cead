/*
 * Turns every part's input into a wanted or not-wanted decision and calls requestLoad or unload to
 * match. Both return early when there is nothing to change, so update can repeat them freely. A
 * load runs on its own after requestLoad; checkCompletion, called at the start of a part's turn,
 * notes the finished instance and sets Spawned. Zone parts decide only when their scan timer runs
 * out, the other two kinds on each update, and messages merely set a flag that the next update
 * reads.
 */
#include "game/world/MemoryManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(MemoryManagement)
void MemoryManagement::reflect(engine::TypeBuilder<MemoryManagement>& t) {
    t.field("LevelParts", &MemoryManagement::LevelParts).op("SendMessageIDReceiver", &MemoryManagement::SendMessageIDReceiver);
}

void MemoryManagement::LevelPart::reflect(engine::RecordBuilder<LevelPart>& r) {
    r.field("Name", &LevelPart::Name)
        .field("AssetPartReference", &LevelPart::AssetPartReference)
        .field("Spawned", &LevelPart::Spawned)
        .field("instantiatedLevelPart", &LevelPart::instantiatedLevelPart)
        .field("TargetTypes", &LevelPart::TargetTypes)
        .field("MemorySensor", &LevelPart::MemorySensor)
        .field("ZoneTargets", &LevelPart::ZoneTargets)
        .field("DelayScan", &LevelPart::DelayScan)
        .field("DelayScanTimer", &LevelPart::DelayScanTimer)
        .field("Detect", &LevelPart::Detect)
        .field("GameobjectActivityTarget", &LevelPart::GameobjectActivityTarget)
        .field("SendMessageID", &LevelPart::SendMessageID)
        .field("ReceivedMessageCommand", &LevelPart::ReceivedMessageCommand);
}

// The timers start far above any ordinary DelayScan, so the first update's comparison passes at
// once instead of after 2 s.
void MemoryManagement::start() {
    // Every zone part scans on the first frame.
    for (LevelPart& part : LevelParts) part.DelayScanTimer = 1e10f;
}

void MemoryManagement::requestLoad(LevelPart& part) {
    // A valid handle means loading, loaded or failed, and none of these starts a second request.
    if (part.Spawned || part.SpawnedLevelPart.isValid()) return;
    part.SpawnedLevelPart = engine::AsyncInstantiation::instantiate(part.AssetPartReference);
    checkCompletion(part); // a request that cannot start fails at once
}

void MemoryManagement::checkCompletion(LevelPart& part) {
    const engine::AsyncInstanceHandle& h = part.SpawnedLevelPart;
    if (!h.isValid() || part.Spawned) return;
    if (h.status() == engine::AsyncStatus::Succeeded && h.result()) {
        part.instantiatedLevelPart = h.result();
        part.Spawned = true;
    } else if (h.status() == engine::AsyncStatus::Failed && !part.FailureLogged) {
        // The handle stays valid, so the part is not requested again in this scene.
        engine::Log::error("Failed to load and instantiate the level part: " + part.AssetPartReference);
        engine::Log::error("  (" + h.error() + ")");
        part.FailureLogged = true;
    }
}

// A load still under way is left to finish: checkCompletion marks it Spawned, and the next
// not-wanted decision then removes it.
void MemoryManagement::unload(LevelPart& part) {
    if (!part.Spawned) return;
    // requestLoad turns down a valid handle, so loading the part again depends on this release.
    part.SpawnedLevelPart.release();
    if (engine::GameObject* instance = part.instantiatedLevelPart.get())
        if (engine::Scene* s = scene()) s->destroy(instance); // after the release: safe, idempotent
    part.instantiatedLevelPart = {};
    part.Spawned = false;
}

void MemoryManagement::update() {
    const float dt = engine::Time::unscaledDeltaTime();
    for (LevelPart& part : LevelParts) {
        checkCompletion(part);
        switch (part.TargetTypes) {
        case LevelPart::TargetType::ZoneSensor:
            part.DelayScanTimer += dt;
            if (part.DelayScanTimer >= part.DelayScan) {
                part.Detect = false;
                for (const auto& handle : part.MemorySensor) {
                    MemorySensorDetection* sensor = handle.get();
                    if (!sensor) continue;
                    // The sensor works with the manager's targets and delay; what was set on the
                    // sensor itself is overwritten here.
                    sensor->targets = part.ZoneTargets;
                    sensor->DelayScan = part.DelayScan;
                    if (sensor->Detect) {
                        part.Detect = true;
                        break;
                    }
                }
                if (part.Detect) requestLoad(part);
                else unload(part);
                // The timer restarts from zero, so with DelayScan 2 and frames of 0.03 s the scans
                // lie about 2.01 s apart.
                part.DelayScanTimer = 0.0f;
            }
            break;
        case LevelPart::TargetType::GameobjectActivity:
            if (engine::activeSelfIfAlive(part.GameobjectActivityTarget.get())) requestLoad(part);
            else unload(part);
            break;
        case LevelPart::TargetType::SendMessage:
            if (part.ReceivedMessageCommand) requestLoad(part);
            else unload(part);
            break;
        }
    }
}

// With SendMessageID "Attic", the command "Attic-Load" raises the flag on every SendMessage part
// of that ID and "Attic-Unload" lowers it; the whole text has to match. The last command stands
// until the opposite one arrives.
void MemoryManagement::SendMessageIDReceiver(std::string Command) {
    for (LevelPart& part : LevelParts) {
        if (part.TargetTypes != LevelPart::TargetType::SendMessage) continue;
        if (Command == part.SendMessageID + "-Load") part.ReceivedMessageCommand = true;
        else if (Command == part.SendMessageID + "-Unload") part.ReceivedMessageCommand = false;
    }
}

std::size_t MemoryManagement::spawnedCount() const {
    std::size_t n = 0;
    for (const LevelPart& part : LevelParts) n += part.Spawned ? 1 : 0;
    return n;
}

// A loaded or failed part also keeps a valid handle, hence the check for Loading.
std::size_t MemoryManagement::pendingCount() const {
    std::size_t n = 0;
    for (const LevelPart& part : LevelParts)
        n += part.SpawnedLevelPart.isValid() && part.SpawnedLevelPart.status() == engine::AsyncStatus::Loading ? 1 : 0;
    return n;
}

} // namespace game
