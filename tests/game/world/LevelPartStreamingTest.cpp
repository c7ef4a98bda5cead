/*
 * Streams level parts in and out of a small scene and watches the manager's record of them frame
 * by frame. A part is triggered by a message or by moving the player object, and frames then run
 * until its state changes. Those waits are loops with a frame limit, because file reads end at no
 * fixed frame; the checks after a loop tell success from running out. Parts are picked by index,
 * so their order in the scene text matters.
 */
#include "game/support/GameFixture.h"

#include <chrono>
#include <thread>

#include "engine/core/AsyncInstantiation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "game/world/MemoryManagement.h"
#include "game/world/MemorySensorDetection.h"

namespace {

// The real ground-floor dressing of the house as a message part, a missing prefab, and a zone
// part around a "Player" object.
const char* kParts = R"({"name": "Parts", "objects": [
  {"name": "Player", "position": [100, 0, 0]},
  {"name": "Zone", "position": [0, 0, 0], "components": [{"type": "MemorySensorDetection", "cubeSize": [4, 4, 4]}]},
  {"name": "Manager", "components": [{"type": "MemoryManagement", "LevelParts": [
     {"Name": "Dressing", "AssetPartReference": "HouseDressingGroundFloor", "TargetTypes": "SendMessage", "SendMessageID": "A"},
     {"Name": "Missing", "AssetPartReference": "NoSuchPart", "TargetTypes": "SendMessage", "SendMessageID": "B"},
     {"Name": "Zoned", "AssetPartReference": "HouseDressingUpperFloor", "TargetTypes": "ZoneSensor",
      "MemorySensor": ["Zone"], "ZoneTargets": ["Player"], "DelayScan": 0.5}]}]}
]})";

// The manager pointer is borrowed from the active scene, so it must not be used after another
// scene replaces that one.
class StreamingTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto result = engine::SceneLoader::loadText(kParts, "Parts.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
        manager = find("Manager")->getComponent<game::MemoryManagement>();
    }
    // Indexes follow the LevelParts list above: 0 is Dressing, 1 is Missing and 2 is Zoned.
    game::MemoryManagement::LevelPart& part(int i) { return manager->LevelParts[static_cast<std::size_t>(i)]; }
    // Frames take real time here as in play, so the worker's file reads finish between them.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void send(const std::string& command) { find("Manager")->sendMessage("SendMessageIDReceiver", {command}); }
    game::MemoryManagement* manager = nullptr;
};

TEST_F(StreamingTest, CommandedPartLoadsOverFramesWithinBudgetAndUnloadFreesItsObjects) {
    engine::AsyncInstantiation::setFrameBudget(4.0, 16);
    // Taken before any load, so that an equal count after the unload shows that no object of the
    // part was left behind.
    const std::size_t before = engine::SceneManager::activeScene()->objectCount();
    send("A-load"); // other letter case: ignored
    frame(5);
    EXPECT_FALSE(part(0).ReceivedMessageCommand);
    send("A-Load");
    int frames = 0;
    while (!part(0).Spawned && frames < 500) {
        frame();
        ++frames;
        // The part's root can be found before loading is complete. It has to stay inactive until
        // then, or a half-built house would show.
        if (engine::GameObject* building = find("House Dressing Ground Floor");
            building && part(0).SpawnedLevelPart.status() == engine::AsyncStatus::Loading)
            EXPECT_FALSE(building->activeSelf()) << "held inactive until complete";
    }
    ASSERT_TRUE(part(0).Spawned);
    // More than 50 objects at 16 a frame need at least four frames, since three frames cover 48.
    EXPECT_GT(frames, 3) << "16 objects a frame: spread over several frames";
    engine::GameObject* instance = part(0).instantiatedLevelPart.get();
    ASSERT_NE(instance, nullptr);
    EXPECT_TRUE(instance->activeInHierarchy());
    const std::size_t loaded = engine::SceneManager::activeScene()->objectCount();
    EXPECT_GT(loaded, before + 50);

    send("A-Unload");
    frame(2);
    EXPECT_FALSE(part(0).Spawned);
    EXPECT_EQ(find("House Dressing Ground Floor"), nullptr);
    EXPECT_EQ(engine::SceneManager::activeScene()->objectCount(), before);
    // Released and destroyed already: another release is a no-op.
    part(0).SpawnedLevelPart.release();
    EXPECT_FALSE(part(0).SpawnedLevelPart.isValid());

    // The released handle must not block a new request for the same part.
    send("A-Load");
    for (int i = 0; i < 500 && !part(0).Spawned; ++i) frame();
    EXPECT_TRUE(part(0).Spawned) << "a fresh request after an unload";
}

TEST_F(StreamingTest, AFailedPartLogsItsAssetAndIsNotRequestedAgain) {
    // The capture has to exist before the command, so that it sees the failure message.
    engine::LogCapture log;
    send("B-Load");
    for (int i = 0; i < 100 && !log.contains("Failed to load"); ++i) frame();
    EXPECT_TRUE(log.contains("Failed to load and instantiate the level part: NoSuchPart"));
    // Twenty further frames leave room for a repeated request. The handle stays valid and Failed,
    // unlike a released one.
    frame(20);
    EXPECT_FALSE(part(1).Spawned);
    EXPECT_TRUE(part(1).SpawnedLevelPart.isValid());
    EXPECT_EQ(part(1).SpawnedLevelPart.status(), engine::AsyncStatus::Failed);
}

TEST_F(StreamingTest, ZonePartFollowsThePlayerInAndOutOfItsSensor) {
    // The player starts at x = 100, far outside the cube. 60 frames of 0.02 s are 1.2 s, enough
    // for two scans 0.5 s apart.
    frame(60);
    EXPECT_FALSE(part(2).Spawned);
    // A side of 4 reaches 2 from the centre, so 1, 1 and -1.5 are all inside.
    find("Player")->transform().setPosition({1, 1, -1.5f});
    int frames = 0;
    for (; frames < 300 && !part(2).Spawned; ++frames) frame();
    EXPECT_TRUE(part(2).Spawned);
    // One scan period is 0.5 / 0.02 = 25 frames; the 10 on top leave time for loading.
    EXPECT_LE(frames, 2 * 25 + 10) << "within about two scan periods";
    // Outside by height alone: 3 is more than 2, while x and z still fit.
    find("Player")->transform().setPosition({1, 3, 0});
    for (frames = 0; frames < 300 && part(2).Spawned; ++frames) frame();
    EXPECT_FALSE(part(2).Spawned);
}

TEST_F(StreamingTest, TurnedSensorTurnsItsOffsetByItsRotation) {
    auto* zone = find("Zone")->getComponent<game::MemorySensorDetection>();
    // The half sizes are now 2, 1 and 0.5, so x = 1.9 fits but z = 1.9 does not.
    zone->cubeSize = {4, 2, 1};
    EXPECT_TRUE(zone->contains({1.9f, 0, 0.4f}));
    EXPECT_FALSE(zone->contains({0.4f, 0, 1.9f}));
    // A quarter turn about y swaps the reach along x and z, so the two answers change places.
    find("Zone")->transform().setEulerAngles({0, 90, 0});
    EXPECT_TRUE(zone->contains({0.4f, 0, 1.9f}));
    EXPECT_FALSE(zone->contains({1.9f, 0, 0.4f}));
}

} // namespace
