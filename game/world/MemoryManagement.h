#pragma once

#include <string>
#include <vector>

#include "engine/core/AsyncInstantiation.h"
#include "engine/core/Reflect.h"
#include "game/world/MemorySensorDetection.h"

namespace game {

// Keeps parts of the house in the scene only while they are wanted: each level part is a prefab
// instanced asynchronously when its input asks for it and released when it no longer does. The
// input is, per part, zone sensors around its targets (as a rule the player), the active flag of
// an object, or load and unload commands sent by named message.
class MemoryManagement : public engine::Behaviour {
    MM_COMPONENT(MemoryManagement, engine::Behaviour)

public:
    struct LevelPart {
        MM_RECORD(LevelPart)
        enum class TargetType { ZoneSensor = 0, GameobjectActivity = 1, SendMessage = 2 };

        std::string Name;                 // the designers' label
        std::string AssetPartReference;   // the part's prefab
        bool Spawned = false;
        engine::Handle<engine::GameObject> instantiatedLevelPart;
        engine::AsyncInstanceHandle SpawnedLevelPart; // the last load request
        TargetType TargetTypes = TargetType::ZoneSensor;
        std::vector<engine::Handle<MemorySensorDetection>> MemorySensor;
        std::vector<engine::Handle<engine::GameObject>> ZoneTargets;
        float DelayScan = 2.0f; // s
        float DelayScanTimer = 0.0f;
        bool Detect = false;
        engine::Handle<engine::GameObject> GameobjectActivityTarget;
        std::string SendMessageID;
        bool ReceivedMessageCommand = false;
        bool FailureLogged = false; // the failed load's error line was written
    };

    std::vector<LevelPart> LevelParts; // in processing order

    void start() override;
    void update() override;
    // "SendMessageIDReceiver": ID + "-Load" or ID + "-Unload" for the SendMessage parts of that ID.
    void SendMessageIDReceiver(std::string Command);

    // For the console and tests.
    std::size_t spawnedCount() const;
    std::size_t pendingCount() const;

private:
    void requestLoad(LevelPart& part);
    void unload(LevelPart& part);
    void checkCompletion(LevelPart& part);
};

} // namespace game

MM_ENUM_NAMES(game::MemoryManagement::LevelPart::TargetType, "ZoneSensor", "GameobjectActivity", "SendMessage")
