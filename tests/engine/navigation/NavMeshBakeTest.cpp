/*
 * Bakes real scenes into a navigation mesh and checks what the static NavMesh calls then say about
 * them: which points are walkable, how far a search reaches, how paths end and how bakes are
 * cached on disk. Most tests start with load(), which loads NavRoom and runs a step so that the
 * bake happens; only after that do info(), samplePosition() and calculatePath() describe the new
 * mesh. Tests that edit the scene afterwards call BuildNavMesh() themselves. Each test has its own
 * data folder, so its first bake is expected to miss the cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "NavigationFixture.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"

using engine::NavMesh;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vec3;

namespace {

class NavMeshBakeTest : public NavigationFixture {
protected:
    std::filesystem::path cacheFile() const { return NavMesh::info().cacheFile; }
};

TEST_F(NavMeshBakeTest, WalkableSurfacesAreOnTheMeshAndObstaclesAreNot) {
    load();
    const auto info = NavMesh::info();
    ASSERT_TRUE(info.available) << info.problem;
    EXPECT_GT(info.polygons, 0);
    EXPECT_FALSE(info.cacheHit) << "a fresh data folder has no cache";

    struct Case {
        const char* what;
        Vec3 point;
        bool walkable;
    };
    // The third step's point follows from the room's sizes: seven steps over x 2..4.1 are 0.3 m
    // deep, so the third spans 2.6..2.9 with its middle at 2.75, and a rise of 0.1875 m each gives
    // 3 × 0.1875 = 0.5625.
    const Case cases[] = {
        {"west floor", {-8, 0, 3}, true},
        {"east floor", {5, 0, -3}, true},
        {"third step", {2.75f, 0.5625f, 3}, true},
        {"landing", {6, 1.5f, 3}, true},
        {"pillar top (an island, but walkable)", {-7, 2, -3.5f}, true},
        {"floor under the trigger", {-5, 0, 3}, true},
        {"floor under the loose (dynamic) crate", {-5, 0, -3}, true},
        {"doorway (its leaf is left out)", {0, 0, 0}, true},
        {"floor inside the crate", {-5, 0, 0}, false},
        {"top of the crate (too small once eroded)", {-5, 1, 0}, false},
        {"floor in the wall", {0, 0, 2.5f}, false},
        {"floor beside the wall, within the radius", {0.2f, 0, 2.5f}, false},
    };
    // onMesh() searches 0.5 m around the point but accepts only a hit within 0.06 m, so a blocked
    // point does not pass merely because walkable floor lies nearby.
    for (const Case& c : cases) EXPECT_EQ(onMesh(c.point), c.walkable) << c.what;
}

TEST_F(NavMeshBakeTest, SamplePositionChecksTheTrueDistanceNotTheBox) {
    load();
    // 1 m straight above the floor: found within 1.01, not within 0.99.
    EXPECT_TRUE(NavMesh::samplePosition({-8, 1.0f, 3}, 1.01f));
    EXPECT_FALSE(NavMesh::samplePosition({-8, 1.0f, 3}, 0.99f));
    // The crate's centre: the nearest mesh is 0.5 + 0.3 m away sideways, so a box of half-size
    // 0.85 reaches it only at its corners, the true distance (0.8..) decides.
    const Vec3 crate(-5, 0, 0);
    const auto near = NavMesh::samplePosition(crate, 0.85f);
    ASSERT_TRUE(near);
    EXPECT_LE(glm::distance(*near, crate), 0.85f);
    // 0.7 falls short of the 0.8 m to the nearest mesh, so even the search box misses it; a zero
    // or negative distance finds nothing rather than counting as unlimited.
    EXPECT_FALSE(NavMesh::samplePosition(crate, 0.7f));
    EXPECT_FALSE(NavMesh::samplePosition(crate, 0.0f));
    EXPECT_FALSE(NavMesh::samplePosition(crate, -1.0f));
    EXPECT_FALSE(NavMesh::samplePosition({-8, 50, 3}, 2.0f)) << "far above everything";
}

TEST_F(NavMeshBakeTest, PathsReportCompletePartialAndInvalid) {
    load();
    struct Case {
        const char* what;
        Vec3 from, to;
        NavMeshPathStatus status;
    };
    const Case cases[] = {
        {"through the doorway", {-8, 0, 3}, {8, 0, -3}, NavMeshPathStatus::PathComplete},
        {"up the stairs to the landing", {-8, 0, 3}, {7, 1.5f, 3}, NavMeshPathStatus::PathComplete},
        {"down from the landing", {7, 1.5f, 3}, {-2, 0, -4}, NavMeshPathStatus::PathComplete},
        {"onto the pillar's island", {-8, 0, 3}, {-7, 2, -3.5f}, NavMeshPathStatus::PathPartial},
        {"from far off the mesh", {-8, 40, 3}, {8, 0, -3}, NavMeshPathStatus::PathInvalid},
        {"to far off the mesh", {-8, 0, 3}, {30, 0, 30}, NavMeshPathStatus::PathInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        // The return value tells whether there is something to walk, so a partial path returns
        // true as well; only status() tells it from a complete one.
        EXPECT_EQ(NavMesh::calculatePath(c.from, c.to, path), c.status != NavMeshPathStatus::PathInvalid);
        EXPECT_EQ(path.status(), c.status);
        if (c.status == NavMeshPathStatus::PathInvalid) {
            EXPECT_TRUE(path.corners().empty());
            EXPECT_EQ(path.length(), 0.0f);
            continue;
        }
        // ASSERT leaves the test when it fails, which keeps front() and back() below from reading
        // an empty list.
        ASSERT_GE(path.corners().size(), 2u);
        EXPECT_LT(glm::distance(path.corners().front(), c.from), 0.1f);
        // A partial path still ends on the mesh. The floor at the pillar's foot is about 2 m below
        // the target on its top, so the 1 m limit separates the two outcomes clearly.
        if (c.status == NavMeshPathStatus::PathComplete) EXPECT_LT(glm::distance(path.corners().back(), c.to), 0.1f);
        else EXPECT_GT(glm::distance(path.corners().back(), c.to), 1.0f) << "ends where the walk ends";
        EXPECT_GE(path.length(), glm::distance(c.from, path.corners().back()) - 0.01f);
        for (const Vec3& corner : path.corners()) EXPECT_TRUE(onMesh(corner)) << corner.x << " " << corner.z;
    }
}

TEST_F(NavMeshBakeTest, APathGoesAroundAnObstacle) {
    load();
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::calculatePath({-7.5f, 0, 0}, {-2.5f, 0, 0}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // Three corners are the least a detour can have: start, one bend, end. Keeping 0.3 m off the
    // crate, the way round bends near (-5.8, 0.8) and (-4.2, 0.8), which makes 1.88 + 1.6 + 1.88 =
    // 5.36 m against 5 m straight, enough to clear the 0.1 m margin below.
    EXPECT_GE(path.corners().size(), 3u) << "the straight line crosses the crate";
    EXPECT_GT(path.length(), 5.0f + 0.1f);
    // No segment passes through the crate (x -5.5..-4.5, z -0.5..0.5), sampled along each one.
    for (std::size_t i = 1; i < path.corners().size(); ++i)
        for (float t = 0; t <= 1.0f; t += 0.05f) {
            const Vec3 p = glm::mix(path.corners()[i - 1], path.corners()[i], t);
            // Only the bare crate is tested, without the radius around it, and the strict < lets a
            // point on its face pass.
            EXPECT_FALSE(std::abs(p.x + 5) < 0.5f && std::abs(p.z) < 0.5f) << p.x << " " << p.z;
        }
}

TEST_F(NavMeshBakeTest, ALeafLeftOutOpensTheDoorwayAndAnIgnoredModifierClosesIt) {
    load();
    NavMeshPath path;
    NavMesh::calculatePath({-3, 0, 0}, {3, 0, 0}, path);
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);

    // The edit has to come before BuildNavMesh(), which bakes the scene as it stands; no step()
    // follows, so the new mesh must be in place when that call returns.
    find("Door")->getComponent<engine::NavMeshModifier>()->IgnoreFromBuild = false;
    find("Navigation")->getComponent<engine::NavMeshSurface>()->BuildNavMesh();
    NavMesh::calculatePath({-3, 0, 0}, {3, 0, 0}, path);
    // (3, 0, 0) is still on the mesh, just cut off, hence partial and not invalid.
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial) << "the leaf blocks the only doorway";
}

TEST_F(NavMeshBakeTest, TheTriangulationCoversTheMeshWithWholeTriangles) {
    load();
    const auto& t = NavMesh::triangulation();
    ASSERT_FALSE(t.indices.empty());
    // The loops below read indices three at a time and use them unchecked, so a bad count or index
    // must end the test first.
    ASSERT_EQ(t.indices.size() % 3, 0u);
    for (int i : t.indices) {
        ASSERT_GE(i, 0);
        ASSERT_LT(static_cast<std::size_t>(i), t.vertices.size());
    }
    float area = 0;
    for (std::size_t i = 0; i < t.indices.size(); i += 3) {
        const Vec3 a = t.vertices[t.indices[i]], b = t.vertices[t.indices[i + 1]], c = t.vertices[t.indices[i + 2]];
        EXPECT_TRUE(onMesh((a + b + c) / 3.0f)) << "triangle " << i / 3;
        // Half the length of the cross product of two edges is the triangle's area: legs of 2 m
        // and 3 m at a right angle give 6 / 2 = 3 m².
        area += glm::length(glm::cross(b - a, c - a)) * 0.5f;
    }
    // The floor (200 m²) less walls, crate, pillar and the borders kept clear by the radius,
    // plus the stairs, the landing and the pillar's top.
    EXPECT_GT(area, 130.0f);
    // The upper bound also catches a mesh listed twice: doubling an area above 130 gives more than
    // 260.
    EXPECT_LT(area, 215.0f);
}

TEST_F(NavMeshBakeTest, ASecondLoadReadsTheCacheAndGetsTheSameMesh) {
    load();
    const auto first = NavMesh::info();
    ASSERT_TRUE(first.available);
    EXPECT_FALSE(first.cacheHit);
    EXPECT_TRUE(std::filesystem::exists(first.cacheFile));
    EXPECT_EQ(std::filesystem::path(first.cacheFile).parent_path(), engine::NavMeshCache::folder());

    load();
    const auto second = NavMesh::info();
    EXPECT_TRUE(second.cacheHit);
    EXPECT_EQ(second.polygons, first.polygons);
    EXPECT_EQ(second.vertices, first.vertices);
    EXPECT_EQ(second.cacheFile, first.cacheFile);
    NavMeshPath path;
    // Equal counts alone would not show that the restored mesh can be searched, so a path up the
    // stairs is asked for too.
    EXPECT_TRUE(NavMesh::calculatePath({-8, 0, 3}, {7, 1.5f, 3}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
}

// The cache path must depend on both the geometry and the bake settings; otherwise the next bake
// would pick up a mesh that no longer fits the scene. Each change is compared with the bake just
// before it.
TEST_F(NavMeshBakeTest, OtherGeometryOrSettingsBakeAnotherCacheFile) {
    load();
    const std::string first = NavMesh::info().cacheFile;
    find("Crate")->transform().setPosition({-5, 0.5f, 1});
    find("Navigation")->getComponent<engine::NavMeshSurface>()->BuildNavMesh();
    const auto moved = NavMesh::info();
    EXPECT_FALSE(moved.cacheHit);
    EXPECT_NE(moved.cacheFile, first);

    find("Navigation")->getComponent<engine::NavMeshSurface>()->AgentRadius = 0.4f;
    find("Navigation")->getComponent<engine::NavMeshSurface>()->BuildNavMesh();
    EXPECT_FALSE(NavMesh::info().cacheHit);
    EXPECT_NE(NavMesh::info().cacheFile, moved.cacheFile);
}

TEST_F(NavMeshBakeTest, ADamagedCacheFileIsReportedAndBakedAgain) {
    struct Damage {
        const char* what;
        std::function<void(std::string&)> apply;
    };
    // The damage ranges over length, header and payload. XOR with a nonzero value is sure to
    // change the byte, while a fixed value could happen to equal what is there.
    const Damage damages[] = {
        {"truncated to half", [](std::string& b) { b.resize(b.size() / 2); }},
        {"shorter than its header", [](std::string& b) { b.resize(10); }},
        {"empty", [](std::string& b) { b.clear(); }},
        {"one payload byte flipped", [](std::string& b) { b[b.size() - 7] ^= 0x5A; }},
        {"other magic", [](std::string& b) { b[0] = 'X'; }},
        {"another format version", [](std::string& b) { b[8] = 99; }},
        {"a byte too many", [](std::string& b) { b.push_back('\0'); }},
    };
    load();
    const std::filesystem::path file = cacheFile();
    // The bytes of the first bake are the reference; each round damages a fresh copy, so no damage
    // carries over to the next.
    const std::string good = *engine::FileUtil::readWholeFile(file);
    const int polygons = NavMesh::info().polygons;
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        std::string bytes = good;
        d.apply(bytes);
        ASSERT_TRUE(engine::FileUtil::writeFileAtomically(file, bytes));
        engine::LogCapture log;
        load();
        const auto info = NavMesh::info();
        EXPECT_TRUE(log.contains("is damaged")) << "the rebake is logged";
        EXPECT_TRUE(info.available);
        EXPECT_FALSE(info.cacheHit);
        EXPECT_EQ(info.polygons, polygons);
        // Comparing bytes also demands that baking the same input gives the same file each time.
        EXPECT_EQ(*engine::FileUtil::readWholeFile(file), good) << "the file is written again";
    }
}

TEST_F(NavMeshBakeTest, AnUnwritableCacheStillGivesAMesh) {
    // The cache folder's place is taken by a file: nothing can be cached, the bake still works.
    std::ofstream(dataDir_ / "navmesh") << "in the way";
    engine::LogCapture log;
    load();
    EXPECT_TRUE(NavMesh::info().available);
    EXPECT_TRUE(log.contains("not cached"));
}

TEST_F(NavMeshBakeTest, ScenesWithoutASurfaceOrWithNothingToStandOnHaveNoMesh) {
    // Without a NavMeshSurface no bake is asked for, so `requested` stays false; with one but
    // nothing walkable, further down, `requested` is true and `problem` says why there is no mesh.
    engine::Scene& plain = emptyScene("Plain");
    plain.createObject("Floor")->addComponent<engine::BoxCollider>()->setSize({10, 1, 10});
    step();
    EXPECT_FALSE(NavMesh::info().requested);
    EXPECT_FALSE(NavMesh::info().available);
    EXPECT_FALSE(NavMesh::samplePosition({0, 0, 0}, 100.0f));
    EXPECT_TRUE(NavMesh::triangulation().indices.empty());
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::calculatePath({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);

    // A surface over a scene of nothing but a trigger: asked for, nothing walkable.
    engine::Scene& s = emptyScene("Empty");
    s.createObject("Navigation")->addComponent<engine::NavMeshSurface>();
    s.createObject("Area")->addComponent<engine::BoxCollider>()->setTrigger(true);
    engine::LogCapture log;
    step();
    const auto info = NavMesh::info();
    EXPECT_TRUE(info.requested);
    EXPECT_FALSE(info.available);
    EXPECT_FALSE(info.problem.empty());
    EXPECT_TRUE(log.contains("no mesh for scene 'Empty'"));
}

TEST_F(NavMeshBakeTest, AColliderFarAwayIsRefusedInsteadOfBakingAHugeGrid) {
    engine::Scene& s = emptyScene("Far");
    s.createObject("Navigation")->addComponent<engine::NavMeshSurface>();
    s.createObject("Floor")->addComponent<engine::BoxCollider>()->setSize({10, 1, 10});
    engine::GameObject* far = s.createObject("Far Rock");
    // A grid would have to span both colliders, about 4000 m each way: with cells of, say, 0.1 m
    // that is 40000 × 40000 = 1.6 billion columns. The bake is refused and the problem text names
    // CellSize.
    far->transform().setPosition({4000, 0, 4000});
    far->addComponent<engine::BoxCollider>();
    step();
    EXPECT_FALSE(NavMesh::info().available);
    EXPECT_NE(NavMesh::info().problem.find("CellSize"), std::string::npos) << NavMesh::info().problem;
}

} // namespace
