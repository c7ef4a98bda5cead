/*
 * Tests the navigation mesh of the full Game scene: which places it covers, which paths it allows,
 * how doors open for enemies, how the player's marker follows, and how the mesh is read back from
 * its cache. SetUp loads the scene for each test, and path queries start from one point in the
 * hall. Tests that need a walking enemy use a box with an agent that walker() makes on demand.
 * Positions are written in by hand, so moving a room or door in the scene means changing them
 * here.
 */
#include "enemies/EnemiesFixture.h"

#include <filesystem>

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameDataManager.h"
#include "game/enemies/EnemyNavigation.h"
#include "game/enemies/LoliDoorConnection.h"
#include "game/enemies/MaidDoorConnection.h"
#include "game/interactables/Door_Interaction.h"
#include "game/player/PlayerManager.h"

using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vec3;
using game::EnemyNavigation;

namespace {

// The real "Game" scene: the house (ground floor y = 0, upper floor y = 3, attic y = 6; the main
// stairs climb from the hall's north-east corner, the attic stairs from the stairwell at
// x 9.5..10.4, z 8..12.5), its room doors with the enemies' connections, the player in the hall.
class HouseNavigationTest : public EnemiesFixture {
protected:
    void SetUp() override {
        EnemiesFixture::SetUp();
        // A game after the first: no tutorial or first-run settings panel holds time.
        for (const char* key : {"Game First Run", "Setting First Run", "Tutorial First Run"})
            game::GameDataManager::SetString(key, "Done");
        load("Game");
        step();
    }
    // A walker of the maid's size, tagged as she is, standing in the hall.
    NavMeshAgent& walker(Vec3 at = kHall) {
        // Made on the first call and reused after that, so a later call in the same test only
        // warps it to the new place.
        engine::GameObject* o = find("Test Maid");
        if (!o) {
            o = engine::SceneManager::activeScene()->createObject("Test Maid");
            o->setTag("Maid");
            o->addComponent<engine::BoxCollider>()->setSize({0.4f, 1.8f, 0.4f});
            o->getComponent<engine::BoxCollider>()->setCenter({0, 0.9f, 0});
            o->addComponent<NavMeshAgent>()->Speed = 2.0f;
        }
        o->getComponent<NavMeshAgent>()->warp(at);
        return *o->getComponent<NavMeshAgent>();
    }
    Vec3 walkerPosition() { return find("Test Maid")->transform().position(); }
    bool reachableFromHall(const Vec3& p) {
        NavMeshPath path;
        return NavMesh::calculatePath(kHall, p, path) && path.status() == NavMeshPathStatus::PathComplete;
    }

    static constexpr Vec3 kHall{8.0f, 0.0f, 3.0f};
};

TEST_F(HouseNavigationTest, TheMeshCoversBothFloorsTheStairsAndTheAttic) {
    const auto info = NavMesh::info();
    ASSERT_TRUE(info.available) << info.problem;
    struct Case {
        const char* where;
        Vec3 point;
    };
    const Case cases[] = {
        {"hall", {8.0f, 0, 3.0f}},
        {"kitchen", {13.0f, 0, 11.0f}},
        {"library", {2.5f, 0, 11.0f}},
        {"enemy room, behind the starter door", {9.0f, 0, 9.0f}},
        {"main stairs, eighth step", {9.87f, 1.5f, 3.15f}},
        {"gallery", {7.6f, 3.0f, 4.0f}},
        {"master bedroom", {2.0f, 3.0f, 3.0f}},
        {"nursery", {13.0f, 3.0f, 10.0f}},
        {"attic stairwell floor", {8.5f, 3.0f, 10.0f}},
        {"attic stairs, eighth step", {9.98f, 4.5f, 10.25f}},
        {"attic", {10.75f, 6.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        // The search reaches 0.6 around the point, but the checks below are stricter: a hit 0.3 to
        // the side means a hole in the mesh at that place and fails the 0.05 limit. Height gets
        // 0.35, as the mesh need not follow a stair exactly.
        const auto p = NavMesh::samplePosition(c.point, 0.6f);
        ASSERT_TRUE(p) << c.where;
        EXPECT_LT(engine::mathf::distance(Vec3(p->x, 0, p->z), Vec3(c.point.x, 0, c.point.z)), 0.05f) << c.where;
        EXPECT_LT(std::abs(p->y - c.point.y), 0.35f) << c.where << ": " << p->y;
    }
}

TEST_F(HouseNavigationTest, PathsFromTheHallReachEveryFloorButNotBehindTheRedDoor) {
    struct Case {
        const char* where;
        Vec3 to;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"attic", {10.75f, 6.0f, 10.0f}, NavMeshPathStatus::PathComplete},
        {"linen room (through the attic stairwell)", {6.2f, 3.0f, 12.0f}, NavMeshPathStatus::PathComplete},
        {"bedroom 3", {2.0f, 3.0f, 10.0f}, NavMeshPathStatus::PathComplete},
        {"enemy room (its locked door is no obstacle)", {9.0f, 0, 9.0f}, NavMeshPathStatus::PathComplete},
        {"kitchen", {13.0f, 0, 10.0f}, NavMeshPathStatus::PathComplete},
        {"gate room, behind the red door", {7.0f, 0, 12.0f}, NavMeshPathStatus::PathPartial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        NavMeshPath path;
        // True is expected for the gate room as well: a partial path counts as found, and the
        // status is what tells the two apart.
        EXPECT_TRUE(NavMesh::calculatePath(kHall, c.to, path));
        EXPECT_EQ(path.status(), c.status);
        // No route can be shorter than the straight line; the 1 percent allows for small shifts at
        // the ends. To the gate room the line is about 9.06, so even that partial path must be
        // longer than about 8.96.
        EXPECT_GT(path.length(), engine::mathf::distance(kHall, c.to) * 0.99f);
    }
}

TEST_F(HouseNavigationTest, RandomLocationsLieOnTheMeshAndAreReachableFromTheHall) {
    NavMeshAgent& agent = walker();
    EnemyNavigation nav(EnemyNavigation::Variant::HandPath);
    for (uint32_t seed : {1u, 2u, 3u, 500u, 31337u}) {
        engine::Random::seed(seed);
        for (int i = 0; i < 10; ++i) {
            const Vec3 p = nav.GetRandomLocation(&agent);
            SCOPED_TRACE(std::to_string(seed) + ": " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                         std::to_string(p.z));
            EXPECT_TRUE(onMesh(p));
            EXPECT_TRUE(reachableFromHall(p));
        }
    }
}

TEST_F(HouseNavigationTest, AnAgentWalksToRandomDestinationsOverTheMeshAndStopsOnArrival) {
    NavMeshAgent& agent = walker();
    EnemyNavigation nav(EnemyNavigation::Variant::SetDestination);
    float near = 0.0f;
    for (uint32_t seed : {4u, 8u, 15u}) {
        engine::Random::seed(seed);
        // The walker is not put back between seeds: the next point is drawn, and the next walk
        // begins, where the last one ended. Its stop flag may still be up, and the first call
        // below clears it if the target is more than 3 away.
        const Vec3 target = nav.GetRandomLocation(&agent);
        SCOPED_TRACE(std::to_string(seed) + ": to " + std::to_string(target.x) + " " + std::to_string(target.y) + " " +
                     std::to_string(target.z));
        int frames = 0;
        for (; frames < 3000; ++frames) {
            nav.SetAgentDestination(&agent, target, 3.0f, near);
            if (agent.isStopped()) break;
            step();
            ASSERT_TRUE(onMesh(walkerPosition())) << "frame " << frames;
        }
        EXPECT_TRUE(agent.isStopped()) << "arrived";
        EXPECT_LE(agent.remainingDistance(), 3.0f);
    }
}

TEST_F(HouseNavigationTest, ALockedDoorOpensAheadOfTheMaidWalkingThroughIt) {
    auto* door = find("House/Ground Floor/Doors/Starter Door/Door Pivot")->getComponent<game::Door_Interaction>();
    ASSERT_TRUE(door->locked);
    ASSERT_FALSE(door->open);
    NavMeshAgent& agent = walker();
    // Set directly, because a stop 3 short of the target, as in the test above, would leave her
    // near z = 6.5, still before the door.
    ASSERT_TRUE(agent.setDestination({9.0f, 0, 9.5f})); // in the enemy room, through the starter door (z = 7.5)
    // Below zero means not measured yet. An angle is 0 or more, so the loop takes a single
    // reading, after the first step that ends past z = 7.2.
    float swungAtTheLine = -1.0f;
    for (int i = 0; i < 1000 && agent.remainingDistance() > 0.05f; ++i) {
        step();
        if (swungAtTheLine < 0 && walkerPosition().z > 7.5f - 0.3f)
            swungAtTheLine = engine::mathf::angle(door->originRotation, door->transform().rotation());
    }
    EXPECT_TRUE(door->open);
    EXPECT_TRUE(door->locked);
    EXPECT_GT(swungAtTheLine, 60.0f) << "mostly open before she reaches the leaf";
    EXPECT_LT(engine::mathf::distance(walkerPosition(), Vec3(9.0f, 0, 9.5f)), 0.1f);
}

TEST_F(HouseNavigationTest, EveryRoomDoorButTheFrontAndRedDoorsHasBothConnections) {
    auto* s = engine::SceneManager::activeScene();
    // Inactive objects are included, so the counts cover doors that are switched off. A connection
    // finds its door at start, and the loop therefore asks for MyDoor just on active ones.
    const auto maid = s->findObjectsOfType<game::MaidDoorConnection>(true);
    const auto loli = s->findObjectsOfType<game::LoliDoorConnection>(true);
    // 16 door openings, the starter door's spare "Normal Door" too, less the front and red doors.
    EXPECT_EQ(maid.size(), 15u);
    EXPECT_EQ(loli.size(), 15u);
    for (auto* c : maid) {
        SCOPED_TRACE(c->gameObject().path());
        EXPECT_EQ(c->gameObject().getComponent<game::LoliDoorConnection>() != nullptr, true);
        auto* trigger = c->gameObject().getComponent<engine::BoxCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger());
        EXPECT_NE(c->OpenDoor.get(), nullptr);
        if (c->gameObject().activeInHierarchy()) {
            EXPECT_NE(c->MyDoor.get(), nullptr) << "found at start";
        }
    }
    // The counts above could come out right with the wrong doors left out, so the two exceptions
    // are checked by name.
    for (const char* shut : {"House/Ground Floor/Doors/Front Door/Door Pivot", "House/Ground Floor/Doors/Red Door/Door Pivot"})
        EXPECT_EQ(find(std::string(shut) + "/Enemy Door Trigger"), nullptr) << shut;
}

TEST_F(HouseNavigationTest, TheLoliLocationMarkerIsOnTheMeshAndReachable) {
    engine::GameObject* marker = find("House/Markers/Loli Location");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(onMesh(marker->transform().position()));
    EXPECT_TRUE(reachableFromHall(marker->transform().position()));
}

TEST_F(HouseNavigationTest, ThePlayersMarkerFollowsThePlayerOnTheMesh) {
    using game::PlayerManager;
    engine::GameObject* marker = PlayerManager::MyPlayerNavMeshAddress.get();
    ASSERT_NE(marker, nullptr);
    step(5);
    const Vec3 player = PlayerManager::MyPlayer->transform().position();
    Vec3 m = marker->transform().position();
    EXPECT_TRUE(onMesh(m));
    // The marker lies on the floor while the player's own position is higher up the body, 1.15
    // above the floor in the move below, so the distance leaves height out.
    EXPECT_LT(m.y, player.y);
    EXPECT_LT(engine::mathf::distance(Vec3(m.x, 0, m.z), Vec3(player.x, 0, player.z)), 0.3f);

    // Upstairs: the marker follows to the gallery's floor.
    engine::GameObject* body = PlayerManager::MyPlayer.get();
    body->transform().setPosition({7.6f, 3.0f + 1.15f, 4.0f});
    // Leftover speed would carry the body away from the new spot during the five steps.
    if (auto* rb = body->getComponent<engine::Rigidbody>()) rb->setVelocity(Vec3(0.0f));
    step(5);
    m = marker->transform().position();
    EXPECT_NEAR(m.y, 3.0f, 0.05f);
    EXPECT_LT(engine::mathf::distance(Vec3(m.x, 0, m.z), Vec3(7.6f, 0, 4.0f)), 0.3f);
    // The height may differ from the mesh to a degree: 2 above the gallery's floor still counts,
    // 17 above does not.
    EXPECT_TRUE(PlayerManager::MyPlayerManager->IsPlayerOnNavMesh({7.6f, 5.0f, 4.0f}));
    EXPECT_FALSE(PlayerManager::MyPlayerManager->IsPlayerOnNavMesh({7.6f, 20.0f, 4.0f}));
}

TEST_F(HouseNavigationTest, ASecondLoadReadsTheCacheAndADamagedCacheIsBakedAgain) {
    const auto first = NavMesh::info();
    // The test has to begin without a cached mesh for this scene, so that the load in SetUp bakes
    // one and the second load can be told from it.
    EXPECT_FALSE(first.cacheHit);
    load("Game");
    step();
    EXPECT_TRUE(NavMesh::info().cacheHit);
    EXPECT_EQ(NavMesh::info().polygons, first.polygons);

    std::string bytes = *engine::FileUtil::readWholeFile(first.cacheFile);
    // Cutting the end off keeps the file present and its beginning intact, so the load must notice
    // the damage from the content. A file of 900 bytes would become 600.
    bytes.resize(bytes.size() * 2 / 3);
    ASSERT_TRUE(engine::FileUtil::writeFileAtomically(first.cacheFile, bytes));
    engine::LogCapture log;
    load("Game");
    step();
    EXPECT_TRUE(log.contains("is damaged"));
    EXPECT_FALSE(NavMesh::info().cacheHit);
    EXPECT_EQ(NavMesh::info().polygons, first.polygons);
    // An equal polygon count doesn't show that the polygons are joined, so a path up both stairs
    // to the attic is asked for too.
    NavMeshPath path;
    EXPECT_TRUE(NavMesh::calculatePath(kHall, {10.75f, 6.0f, 10.0f}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

} // namespace
