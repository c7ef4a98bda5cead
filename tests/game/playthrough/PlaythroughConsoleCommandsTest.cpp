/*
 * Drives the console's give and godmode commands against the loaded "Game" scene and checks the
 * effect in the game's own state, not just the reply. A line goes through run() to the console;
 * the tests then read the counters and flags on GameManager, the player's health on PlayerManager
 * and objects found by path. Commands act between frames, so a test calls step() where the scene
 * has to react before the next check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string_view>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/PhysicsModule.h"
#include "game/core/GameDataManager.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "game/playthrough/PlaythroughConsoleCommands.h"
#include "game/support/GameFixture.h"

using game::GameManager;
using game::PlayerManager;

namespace {

// The developer commands on the real "Game" scene.
class PlaythroughConsoleTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        game::registerPlaythroughCommands(console);
        // Stored before the scene loads, so the value is already there when the scene's behaviours
        // run their first frame.
        game::GameDataManager::SetString("Game First Run", "Done");
        load("Game");
        step();
    }
    // An empty reply fails the test here and is turned into a failure reply, so callers can read
    // ok and error without checking for a missing value. A refused command still counts as a
    // reply.
    engine::Console::Reply run(const std::string& line) {
        auto reply = console.run(line);
        EXPECT_TRUE(reply) << line;
        return reply ? *reply : engine::Console::Reply::failure("no reply");
    }
    // Dereferences both lookups unchecked, so it needs the "Game" scene to be active.
    GameManager& manager() { return *find("Game Manager")->getComponent<GameManager>(); }
    engine::Console console;
};

TEST_F(PlaythroughConsoleTest, GivePicksUpTheNamedCollectableLikeTheActionButton) {
    GameManager& m = manager();
    const struct {
        const char* line;
        const char* given; // the object's name, or nullptr for a refusal
        std::function<int()> count;
    } cases[] = {
        {"give Voodoo Doll", "Voodoo Doll 1", [&] { return m.VoodooDoll_Received; }},
        {"give \"Voodoo Doll\"", "Voodoo Doll 2", [&] { return m.VoodooDoll_Received; }},
        {"give Voodoo Doll", nullptr, [&] { return m.VoodooDoll_Received; }}, // both taken
        {"give Box", "Box", [&] { return int(m.Box_Received) + int(m.Jar_Received); }},
        // Which of the eight comes first depends on the placement (the seed and everything in the
        // house that draws random numbers first): any of them, as long as it is a shown one.
        {"give The Gate of Curses Painting", "The Gate of Curses Painting ",
         [&] { return m.TheGateOfCursesPaintings_Received; }},
    };
    // Running totals after the case with the same index, not gains: the third give is refused, so
    // the doll count stays at 2.
    const int expected[] = {1, 2, 2, 1, 1};
    // Whether one of the item's collectables still lies in plain sight (not shut in a drawer).
    const auto anyShown = [this](std::string item) {
        // The quoted form of a command must match the same object names, which carry no quotes.
        std::erase(item, '"');
        bool shown = false;
        engine::SceneManager::activeScene()->forEachObject([&](engine::GameObject& o) {
            shown = shown || (o.tag() == "Book of Curses Tool" && o.name().starts_with(item) &&
                              o.activeInHierarchy() && !o.destroyQueued());
        });
        return shown;
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        // Dropping the 5 characters of "give " leaves the item's name. This is read before the
        // command runs, because the command itself changes what is still lying about.
        const bool shownLeft = anyShown(std::string(c.line).substr(5));
        engine::Console::Reply r = run(c.line);
        if (c.given) {
            ASSERT_TRUE(r.ok) << c.line << ": " << r.error;
            const std::string given = r.value["given"].get<std::string>();
            // A trailing space marks a prefix: the painting's 28 characters must be followed by
            // exactly one more, so the name has 29.
            if (std::string_view(c.given).ends_with(' '))
                EXPECT_TRUE(given.starts_with(c.given) && given.size() == std::strlen(c.given) + 1) << given;
            else
                EXPECT_EQ(given, c.given) << c.line;
            // Looked up before the step() that ends the loop body, while the object is merely
            // queued for destruction and its path still finds it.
            engine::GameObject* taken = find(r.value["object"].get<std::string>());
            ASSERT_NE(taken, nullptr);
            if (shownLeft) {
                EXPECT_TRUE(taken->activeInHierarchy()) << "a shown one before one hidden in a drawer";
            }
            EXPECT_TRUE(taken->destroyQueued()) << "the collectable leaves the scene";
        } else {
            EXPECT_FALSE(r.ok) << c.line;
        }
        EXPECT_EQ(c.count(), expected[i]) << c.line;
        step();
    }
    // The Box case adds two flags, and a total of 1 would also fit the jar alone; this settles
    // which one was set.
    EXPECT_FALSE(m.Jar_Received) << "\"Box\" is not part of another name";
}

TEST_F(PlaythroughConsoleTest, GiveRefreshesTheBookAndRefusesUnknownNamesWithTheList) {
    GameManager& m = manager();
    m.BookOfCursesNumberNotification = -1; // only a refresh writes it
    ASSERT_TRUE(run("give Portal Eyes Spell").ok);
    EXPECT_GE(m.BookOfCursesNumberNotification, 0);
    EXPECT_TRUE(m.PortalEyesSpell_Received);

    // An unknown name, wrong case, part of a name and no name at all: matching is exact, and the
    // refusal lists what can be given.
    for (const char* bad : {"give Frog", "give voodoo doll", "give Voodoo", "give"}) {
        engine::Console::Reply r = run(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_NE(r.error.find("Mini White Candle"), std::string::npos) << bad << ": " << r.error;
        EXPECT_NE(r.error.find("The Gate of Curses Painting"), std::string::npos) << bad;
    }
    // The near misses on the doll's name must not have handed one out.
    EXPECT_EQ(m.VoodooDoll_Received, 0);
}

TEST_F(PlaythroughConsoleTest, GodmodeKeepsHealthUntilSwitchedOff) {
    EXPECT_FALSE(run("godmode maybe").ok);
    EXPECT_FALSE(run("godmode").ok);
    ASSERT_TRUE(run("godmode on").ok);
    step();
    // Health is a static member, so the blow is written straight to it and the next frame has to
    // deal with it.
    PlayerManager::PlayerHealth = -20.0f; // a killing blow
    step();
    EXPECT_FLOAT_EQ(PlayerManager::PlayerHealth, 100.0f);
    EXPECT_FALSE(find("HUD/Game Over Panel")->activeSelf());

    // The same blow without godmode must end the game, which shows that the panel stayed shut
    // earlier because of the command.
    ASSERT_TRUE(run("godmode off").ok);
    PlayerManager::PlayerHealth = -20.0f;
    step();
    EXPECT_TRUE(find("HUD/Game Over Panel")->activeSelf());
}

} // namespace
