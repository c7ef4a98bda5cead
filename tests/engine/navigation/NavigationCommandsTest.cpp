/*
 * Drives navigation through console lines and checks the text or JSON that comes back. SetUp()
 * registers the commands and loads the room; after that run() sends one line and returns its
 * single answer, and value() strips the leading "ok " and parses the rest. The agent test goes
 * through get, set and call on the type registry rather than through the nav commands.
 */
#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "engine/console/Console.h"
#include "engine/console/CoreCommands.h"
#include "engine/core/Json.h"
#include "engine/navigation/NavigationCommands.h"
#include "support/ConsoleAnswer.h"

namespace {

class NavigationCommandsTest : public NavigationFixture {
protected:
    // The base SetUp() comes first because it adds the navigation module that load() at the end
    // relies on for the bake.
    void SetUp() override {
        NavigationFixture::SetUp();
        engine::registerNavigationCommands(console);
        engine::registerCoreCommands(console, *engine_);
        load();
    }
    std::string run(const std::string& line) {
        const auto out = consoleAnswers(console, [this] { engine_->frame(); }, line);
        EXPECT_EQ(out.size(), 1u);
        // EXPECT does not stop the test, so an empty answer list must not be indexed here.
        return out.empty() ? std::string() : out[0];
    }
    engine::Json value(const std::string& line) {
        const std::string answer = run(line);
        EXPECT_EQ(answer.rfind("ok ", 0), 0u) << answer;
        return engine::Json::parse(answer.substr(3));
    }
    engine::Console console;
};

TEST_F(NavigationCommandsTest, TellsTheMeshItsPathsAndItsNearestPoints) {
    const auto nav = value("nav");
    EXPECT_TRUE(nav["available"].get<bool>());
    EXPECT_GT(nav["polygons"].get<int>(), 0);
    EXPECT_GT(nav["triangles"].get<int>(), 0);
    EXPECT_GE(nav["bakeMs"].get<double>(), 0.0);
    EXPECT_FALSE(nav["cacheHit"].get<bool>());

    const auto path = value("nav path -8 0 3 7 1.5 3");
    EXPECT_EQ(path["status"], "PathComplete");
    EXPECT_GE(path["corners"].size(), 3u);
    // The ends are 15 m apart in x and 1.5 m in height, so even the straight line is √(225 + 2.25)
    // = 15.07 m.
    EXPECT_GT(path["length"].get<double>(), 15.0);
    EXPECT_EQ(value("nav path -8 0 3 -7 2 -3.5")["status"], "PathPartial");
    const auto invalid = value("nav path -8 40 3 7 1.5 3");
    EXPECT_EQ(invalid["status"], "PathInvalid");
    EXPECT_TRUE(invalid["corners"].empty());

    const auto nearest = value("nav nearest -8 1 3");
    ASSERT_TRUE(nearest.is_array());
    EXPECT_NEAR(nearest[1].get<double>(), 0.0, 0.01);
    // The point is 1 m above the floor: out of reach at 0.5 m, but within the default distance
    // used just above.
    EXPECT_TRUE(value("nav nearest -8 1 3 0.5").is_null());
}

TEST_F(NavigationCommandsTest, DrawingSwitchesTheOverlayLines) {
    EXPECT_TRUE(engine::NavMesh::debugLines().empty());
    EXPECT_EQ(run("nav draw on"), "ok true");
    EXPECT_FALSE(engine::NavMesh::debugLines().empty());
    EXPECT_EQ(run("nav draw off"), "ok false");
    EXPECT_TRUE(engine::NavMesh::debugLines().empty());
}

TEST_F(NavigationCommandsTest, AnAgentsStateReadsThroughTheTypeRegistry) {
    EXPECT_EQ(run("get Walker:NavMeshAgent.hasPath"), "ok false");
    EXPECT_EQ(run("set Walker:NavMeshAgent.destination [8, 0, -3]"), "ok [8.0,0.0,-3.0]");
    EXPECT_EQ(run("get Walker:NavMeshAgent.hasPath"), "ok true");
    EXPECT_EQ(run("get Walker:NavMeshAgent.pathStatus"), R"(ok "PathComplete")");
    EXPECT_GT(value("get Walker:NavMeshAgent.remainingDistance").get<double>(), 16.0);
    EXPECT_EQ(run("set Walker:NavMeshAgent.remainingDistance 0").rfind("error ", 0), 0u) << "derived state is read-only";
    EXPECT_EQ(run("set Walker:NavMeshAgent.isStopped true"), "ok true");
    EXPECT_EQ(run("call Walker:NavMeshAgent.ResetPath"), "ok null");
    EXPECT_EQ(run("get Walker:NavMeshAgent.hasPath"), "ok false");
}

// Covers too few numbers, words, nan, a zero distance and unknown subcommands. samplePosition()
// merely finds nothing at zero distance, but the command rejects it.
TEST_F(NavigationCommandsTest, RefusesWordsThatAreNotNumbers) {
    for (const char* line : {"nav path 1 2 3", "nav path a 0 0 1 0 1", "nav path 1 2 3 4 5 nan", "nav nearest 1 2",
                             "nav nearest 1 2 3 0", "nav draw maybe", "nav frobnicate"})
        EXPECT_EQ(run(line).rfind("error ", 0), 0u) << line;
}

} // namespace
