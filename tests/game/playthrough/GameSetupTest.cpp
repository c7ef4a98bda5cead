/*
 * Checks how GameManager sets up a new game: placing collectables on spawn targets, writing safe
 * codes, clearing old progress, holding enemies back and opening the tutorial once. GameSetupTest
 * loads a full house and lets the first step() run the manager's start; SetupListsTest builds a
 * bare manager in a scene where start places nothing, and its list cases call GameSetup directly.
 * Placement draws come from the seeded engine generator, so a seed has to be set before the load
 * or setup that uses it. Loading replaces the scene, so placements are compared across loads by
 * path and not by pointer.
 */
#include "game/support/GameFixture.h"

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/Button.h"
#include "game/core/GameDataManager.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/SpawnTargetConnection.h"
#include "game/player/InteractableFields.h"
#include "game/playthrough/GameManager.h"
#include "game/playthrough/PlaythroughConsoleCommands.h"

using game::GameDataManager;
using game::GameManager;

namespace {

// The real house with the playthrough objects and the player
// (tests/fixtures/scenes/PlaythroughHouse.json, written by tools/scenes/playthrough.py).
class GameSetupTest : public GameFixture {
protected:
    // The base set-up comes first because it provides engine_. Physics is added since the spawn
    // targets find their furniture through trigger volumes.
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
    }
    // Loads the house scene; `beforeStart` may touch it before the manager's first frame.
    void loadHouse(uint32_t seed, const std::function<void(GameManager&)>& beforeStart = {}) {
        // Seeded before the load so that what is drawn during the manager's first frame repeats
        // for the same seed.
        engine::Random::seed(seed);
        auto result = engine::SceneLoader::loadFile(std::filesystem::path(MARROWMERE_FIXTURES_DIR) / "scenes" /
                                                    "PlaythroughHouse.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        ASSERT_NE(find("Game Manager"), nullptr);
        // An empty function is skipped. The manager has not started yet at this point, so the
        // callback can plant stale values or add components that start will meet.
        if (beforeStart) beforeStart(manager());
        step();
    }
    // Looked up on each call because loadHouse() replaces the scene; a reference from before a
    // reload must not be used after it.
    GameManager& manager() { return *find("Game Manager")->getComponent<GameManager>(); }

    // Every placed object, with what it is, in setup order.
    std::vector<engine::GameObject*> placed() {
        // Fourteen single objects come first, then six lists. The fixed order lets two runs be
        // compared entry by entry.
        GameManager& m = manager();
        std::vector<engine::GameObject*> out;
        for (auto* r : {&m.PortalEyesSpell, &m.GhostPoison, &m.CrossShieldSpell, &m.WatchSpell, &m.HealthPoison,
                        &m.Matches, &m.Box, &m.Jar, &m.Mirror, &m.Needle, &m.BlueSafeBoxPassword,
                        &m.GreenSafeBoxPassword, &m.BlackSafeBoxPassword, &m.RedSafeBoxPassword})
            out.push_back(r->get());
        for (auto* list : {&m.BlackCandle, &m.BigWhiteCandle, &m.MiniWhiteCandle, &m.VoodooDoll,
                           &m.GateOfCursesPaintings, &m.HealObjects})
            for (auto& r : *list) out.push_back(r.get());
        return out;
    }
    // Without this key the first game opens the tutorial, which sets the time scale to 0 and would
    // stall the starter timer.
    void finishTutorial() { GameDataManager::SetString("Game First Run", "Done"); }
};

TEST_F(GameSetupTest, EveryCollectableSitsOnItsOwnTargetAndASeedReplaysThePlacement) {
    finishTutorial();
    engine::LogCapture log;
    loadHouse(1234);
    EXPECT_FALSE(log.contains("GameManager:")) << "the house's lists are long enough";
    GameManager& m = manager();

    std::set<engine::GameObject*> targets;
    std::vector<std::string> where;
    for (engine::GameObject* item : placed()) {
        ASSERT_NE(item, nullptr);
        SCOPED_TRACE(item->name());
        engine::GameObject* target = item->parent();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->tag(), "Object Spawn Target");
        // insert() reports false for a target already in the set, which is how two items on one
        // target are found.
        EXPECT_TRUE(targets.insert(target).second) << "shares " << target->path();
        EXPECT_LT(glm::distance(item->transform().position(), target->transform().position()), 1e-4f);
        // A turn about the vertical leaves up.y at 1, whereas a tilt of one degree gives about
        // 0.99985 and fails.
        const engine::Vec3 up = item->transform().up();
        EXPECT_GT(up.y, 0.9999f) << "turned about the vertical axis only";
        where.push_back(target->path());
    }
    // No used target is left in any list.
    for (auto* list : {&m.ObjectSpawnTarget, &m.ObjectSpawnTarget_Visible, &m.ObjectSpawnTarget_Safe,
                       &m.ObjectSpawnTarget_HealthPoison, &m.ObjectSpawnTarget_BlueSafeBoxPassword,
                       &m.ObjectSpawnTarget_GreenSafeBoxPassword, &m.ObjectSpawnTarget_BlackSafeBoxPassword,
                       &m.ObjectSpawnTarget_RedSafeBoxPassword})
        for (auto& t : *list) EXPECT_EQ(targets.count(t.get()), 0u) << t.get()->path();
    // The spell objects went into the safes.
    for (auto* spell : {&m.PortalEyesSpell, &m.GhostPoison, &m.CrossShieldSpell, &m.WatchSpell})
        EXPECT_EQ(spell->get()->parent()->parent()->parent(), find("Safes")) << spell->get()->name();
    EXPECT_TRUE(m.ObjectSpawnTarget_Safe.empty());

    loadHouse(1234);
    std::vector<std::string> again;
    for (engine::GameObject* item : placed()) again.push_back(item->parent()->path());
    EXPECT_EQ(again, where);
    loadHouse(99);
    std::vector<std::string> other;
    for (engine::GameObject* item : placed()) other.push_back(item->parent()->path());
    EXPECT_NE(other, where);
}

TEST_F(GameSetupTest, WhatLiesInADrawerDoesNotDecideWhereItsTargetBelongs) {
    // A target in furniture joins the first thing its trigger meets. Over a few seeds each target
    // is seen with and without an item on it: the item must never change the outcome.
    finishTutorial();
    // Each target path collects the outcomes seen over the seeds, so one that joined with an item
    // on it, {true}, and failed to join without one, {false}, is reported.
    std::map<std::string, std::set<bool>> joinedWithItem, joinedWithout;
    for (uint32_t seed : {21u, 22u, 23u, 24u}) {
        loadHouse(seed);
        step(5); // the targets' trigger volumes meet their furniture
        std::set<engine::GameObject*> carrying;
        for (engine::GameObject* item : placed()) carrying.insert(item->parent());
        for (auto* c : engine::SceneManager::activeScene()->findObjectsOfType<game::SpawnTargetConnection>(true)) {
            engine::GameObject* door = c->DoorTarget.get();
            // Joined means that DoorTarget points to an object that carries a Door_Interaction; an
            // empty target or other furniture counts as not joined.
            const bool joined = door && door->getComponent<game::Door_Interaction>();
            (carrying.count(&c->gameObject()) ? joinedWithItem : joinedWithout)[c->gameObject().path()].insert(joined);
        }
    }
    // Only targets seen both ways can be compared. The count keeps the case from passing when the
    // seeds yield too few of them: at least four are needed.
    int compared = 0;
    for (const auto& [target, outcomes] : joinedWithItem) {
        auto alone = joinedWithout.find(target);
        if (alone == joinedWithout.end()) continue;
        ++compared;
        EXPECT_EQ(outcomes, alone->second) << target;
    }
    EXPECT_GT(compared, 3);
}

TEST_F(GameSetupTest, PaintingsStandMoreThanOneApart) {
    finishTutorial();
    for (uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        loadHouse(seed);
        auto& paintings = manager().GateOfCursesPaintings;
        ASSERT_EQ(paintings.size(), 8u);
        for (std::size_t i = 0; i < paintings.size(); ++i)
            for (std::size_t j = i + 1; j < paintings.size(); ++j)
                EXPECT_GT(glm::distance(paintings[i].get()->transform().position(),
                                        paintings[j].get()->transform().position()),
                          1.0f)
                    << i << " and " << j;
    }
}

// A bare manager in a scene of its own, with targets wherever the case wants them.
class SetupListsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Start places nothing in this scene, which leaves the lists untouched until a case calls
        // GameSetup() itself.
        scene_ = &engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Lists"));
        m_ = scene_->createObject("Game Manager")->addComponent<GameManager>();
    }
    engine::GameObject* object(const std::string& name, engine::Vec3 at) {
        engine::GameObject* o = scene_->createObject(name);
        o->transform().setPosition(at);
        return o;
    }
    engine::Scene* scene_ = nullptr;
    GameManager* m_ = nullptr;
};

// Neighbours on the grid are 0.6 apart and diagonal ones about 0.85, both too close, while two
// columns apart, 1.2, is enough. Target 9 shows the layout: column 2, row 1, at (1.2, 0, 0.6).
TEST_F(SetupListsTest, PaintingsKeepTheirDistanceOnADenseGrid) {
    // A 7 x 7 grid 0.6 apart: random picks would land side by side, the rule keeps them apart.
    for (int i = 0; i < 49; ++i)
        m_->ObjectSpawnTarget.emplace_back(object("Target " + std::to_string(i), {0.6f * (i % 7), 0, 0.6f * (i / 7)}));
    // The last painting waits on the grid's corner: no earlier painting may come near it.
    const engine::Vec3 waiting{0, 0, 0};
    // The first seven wait at x 50 to 56, far from the grid, so their starting places rule out no
    // target.
    for (int i = 0; i < 8; ++i)
        m_->GateOfCursesPaintings.emplace_back(
            object("The Gate of Curses Painting " + std::to_string(i), i == 7 ? waiting : engine::Vec3(50.0f + i, 0, 9)));
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        engine::Random::seed(seed);
        // GameSetup() removes the targets it uses, so the full list is kept here and put back at
        // the end of each round.
        std::vector<engine::Handle<engine::GameObject>> grid = m_->ObjectSpawnTarget;
        engine::LogCapture log;
        m_->GameSetup();
        EXPECT_FALSE(log.contains("no spawn target farther than 1.0"));
        auto& p = m_->GateOfCursesPaintings;
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_NE(p[i].get()->parent(), nullptr);
            // This also holds for the last painting, whose own waiting place is the corner: (0.6,
            // 0, 0.6) lies about 0.85 from it and would fail, (1.2, 0, 0) passes.
            EXPECT_GT(glm::distance(p[i].get()->transform().position(), waiting), 1.0f) << i;
            for (std::size_t j = i + 1; j < p.size(); ++j)
                EXPECT_GT(glm::distance(p[i].get()->transform().position(), p[j].get()->transform().position()), 1.0f)
                    << i << " and " << j;
        }
        // Put everything back for the next seed.
        for (int i = 0; i < 8; ++i) {
            // Detached as well as moved, so that the parent check of the next round tells whether
            // that round placed the painting.
            p[i].get()->transform().setParent(nullptr);
            p[i].get()->transform().setPosition(i == 7 ? waiting : engine::Vec3(50.0f + i, 0, 9));
        }
        m_->ObjectSpawnTarget = grid;
    }
}

// The targets span 0.3 by 0.2, at most about 0.36 apart, so once one painting is placed no other
// can satisfy the rule.
TEST_F(SetupListsTest, CrowdedPaintingTargetsFallBackAfterBoundedDraws) {
    // Twelve targets within a 0.5 square: no placement can keep 1.0 from every painting.
    for (int i = 0; i < 12; ++i)
        m_->ObjectSpawnTarget.emplace_back(object("Target " + std::to_string(i), {0.1f * (i % 4), 0, 0.1f * (i / 4)}));
    for (int i = 0; i < 8; ++i)
        m_->GateOfCursesPaintings.emplace_back(object("The Gate of Curses Painting " + std::to_string(i), {50.0f + i, 0, 0}));
    engine::LogCapture log;
    m_->GameSetup();
    EXPECT_TRUE(log.contains("no spawn target farther than 1.0 from every painting after 64 draws"));
    std::set<engine::GameObject*> parents;
    for (auto& p : m_->GateOfCursesPaintings) parents.insert(p.get()->parent());
    EXPECT_EQ(parents.size(), 8u) << "each still on its own target";
    EXPECT_EQ(m_->ObjectSpawnTarget.size(), 4u);
}

TEST_F(SetupListsTest, ShortAndExhaustedListsAreLoggedAndTheSetupFinishes) {
    engine::GameObject* shared = object("Shared", {0, 0, 0});
    m_->ObjectSpawnTarget_Safe = {shared, object("Safe Only", {3, 0, 0})};
    m_->ObjectSpawnTarget = {shared};
    m_->ObjectSpawnTarget_Visible = {shared};
    for (auto* r : {&m_->PortalEyesSpell, &m_->GhostPoison, &m_->CrossShieldSpell, &m_->WatchSpell})
        *r = object("Spell", {9, 0, 9});
    m_->Box = object("Box", {9, 0, 9});
    engine::LogCapture log;
    EXPECT_GE(m_->CheckSceneLists(), 3);
    EXPECT_TRUE(log.contains("ObjectSpawnTarget_Safe holds 2, the setup needs 4"));
    // Two spells take the two safe targets and the third finds the list empty. Taking Shared
    // removes it from all three lists, so Box has nothing left and stays without a parent, yet the
    // setup runs to its end.
    m_->GameSetup();
    EXPECT_TRUE(log.contains("ObjectSpawnTarget_Safe has no free spawn target left"));
    EXPECT_TRUE(log.contains("no spawn target for 'Box'"));
    EXPECT_TRUE(m_->ObjectSpawnTarget.empty()) << "the shared target left every list with its first use";
    EXPECT_TRUE(m_->ObjectSpawnTarget_Visible.empty());
    EXPECT_EQ(m_->Box.get()->parent(), nullptr);
}

TEST_F(GameSetupTest, EachSafeNoteShowsItsSafesCode) {
    finishTutorial();
    const engine::TypeInfo* safeType = engine::TypeRegistry::find("SafeController");
    // The controllers go in before start so that the setup has somewhere to write the solutions it
    // draws. An unregistered type is null, and then the lambda changes nothing.
    loadHouse(77, [&](GameManager& m) {
        if (!safeType) return;
        for (auto* safe : {&m.BlueSafeBoxController, &m.GreenSafeBoxController, &m.BlackSafeBoxController,
                           &m.RedSafeBoxController})
            if (!safe->get()->getComponent(*safeType)) safe->get()->addComponent(*safeType);
    });
    GameManager& m = manager();
    const std::regex code("(\\d+)-(\\d+)-(\\d+)");
    struct Safe {
        engine::Handle<engine::GameObject>* controller;
        engine::Handle<engine::WorldLabel>* text;
    };
    std::vector<std::string> texts;
    for (Safe s : {Safe{&m.BlueSafeBoxController, &m.BlueSafeBoxPasswordText},
                   Safe{&m.GreenSafeBoxController, &m.GreenSafeBoxPasswordText},
                   Safe{&m.BlackSafeBoxController, &m.BlackSafeBoxPasswordText},
                   Safe{&m.RedSafeBoxController, &m.RedSafeBoxPasswordText}}) {
        ASSERT_NE(s.text->get(), nullptr);
        const std::string text = s.text->get()->text();
        SCOPED_TRACE(text);
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(text, parts, code));
        // The pattern guarantees digits, so stoi() cannot meet a sign or an empty part. Converting
        // back exposes padding: 07 becomes 7 and no longer matches.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_LE(std::stoi(parts[i]), 15);
            EXPECT_EQ(parts[i].str(), std::to_string(std::stoi(parts[i]))) << "no leading zeros";
        }
        texts.push_back(text);
        if (!safeType) continue;
        engine::Component* c = game::InteractableFields::find(s.controller->get(), "SafeController");
        ASSERT_NE(c, nullptr);
        // Joins the three numbers in the note's form, with a dash before each but the first: 7, 12
        // and 0 give 7-12-0.
        std::string solution;
        for (const char* f : {"safeSolutionNum1", "safeSolutionNum2", "safeSolutionNum3"})
            solution += (solution.empty() ? "" : "-") + std::to_string(game::InteractableFields::read(c, f)->get<int>());
        EXPECT_EQ(solution, text);
    }
    EXPECT_NE(texts, std::vector<std::string>(4, "0-0-0")) << "the codes were drawn";
    // Left to the end because GTEST_SKIP returns from the test: by now the notes have been
    // checked.
    if (!safeType) GTEST_SKIP() << "SafeController is not in the game yet: only the notes were checked";
}

TEST_F(GameSetupTest, EnemiesWaitForTheStarterTimeAndNotWhilePaused) {
    finishTutorial();
    struct Case {
        const char* mode;
        float max;
    };
    // An empty mode and an unknown one both fall back to the Normal limit of 60.
    for (Case c : {Case{"Easy", 100}, Case{"Normal", 60}, Case{"Hard", 40}, Case{"Deadly", 20}, Case{"", 60},
                   Case{"Nightmare", 60}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(GameManager::StarterTimeMax(c.mode), c.max);
        // Stored before the load because the manager takes the mode over at its start.
        GameDataManager::SetString("Play Mode", c.mode);
        loadHouse(5);
        EXPECT_EQ(GameManager::PlayMode, c.mode);
        EXPECT_GE(manager().StarterTimerRandom, 5.0f);
        EXPECT_LE(manager().StarterTimerRandom, c.max);
    }

    // Deadly, walked through: held back, frozen while paused, then out.
    GameDataManager::SetString("Play Mode", "Deadly");
    loadHouse(6);
    GameManager& m = manager();
    const auto enemiesShown = [&] {
        int n = 0;
        for (auto* e : {&m.MyMiad, &m.MyLoli, &m.MyKotil, &m.MergedBodies}) n += e->get()->activeSelf() ? 1 : 0;
        return n;
    };
    step(10);
    EXPECT_EQ(enemiesShown(), 0);
    EXPECT_TRUE(m.StarterDoor.get()->activeSelf());
    EXPECT_FALSE(m.NormalDoor.get()->activeSelf());

    engine::Time::setTimeScale(0.0f);
    // Read before the long wait and compared exactly afterwards: a paused timer must not move at
    // all.
    const float held = m.StarterTimer;
    step(1200); // longer than the longest Deadly starter time
    EXPECT_EQ(m.StarterTimer, held);
    EXPECT_EQ(enemiesShown(), 0);
    EXPECT_FALSE(m.StarterFinish);

    engine::Time::setTimeScale(1.0f);
    // The bound ends the loop if the phase never finishes: 1200 frames of 0.02 s are 24 s, more
    // than the Deadly limit of 20.
    int frames = 0;
    while (!m.StarterFinish && frames < 1200) step(), ++frames;
    ASSERT_TRUE(m.StarterFinish);
    // Time held before the pause plus time after it must meet the drawn limit. With 0.2 s held and
    // a draw of 12 s that takes about 590 frames; the tolerance covers two and a half frames.
    EXPECT_NEAR(held + frames * 0.02f, m.StarterTimerRandom, 0.05f);
    EXPECT_EQ(enemiesShown(), 4);
    EXPECT_FALSE(m.StarterDoor.get()->activeSelf());
    EXPECT_TRUE(m.NormalDoor.get()->activeSelf());
}

TEST_F(GameSetupTest, StartClearsWhatWasCollectedAndHandsTheBook) {
    finishTutorial();
    loadHouse(3, [](GameManager& m) {
        // Planted so that a collected flag or count which start leaves alone would fail the checks
        // below.
        m.BookOfCurses_Received = false;
        m.Box_Received = m.Needle_Received = m.PortalEyesSpell_Received = m.TheGateOfCurses_Received = true;
        m.BlackCandle_Received = 3;
        m.TheGateOfCursesPaintings_Received = 8;
        m.BookOfCursesNumberNotification = 5;
        GameManager::BookOfCursesStatusRefresh = false;
    });
    GameManager& m = manager();
    EXPECT_TRUE(m.BookOfCurses_Received);
    EXPECT_FALSE(m.Box_Received || m.Needle_Received || m.PortalEyesSpell_Received || m.TheGateOfCurses_Received);
    EXPECT_EQ(m.BlackCandle_Received, 0);
    EXPECT_EQ(m.TheGateOfCursesPaintings_Received, 0);
    EXPECT_EQ(m.BookOfCursesNumberNotification, 0);
    EXPECT_FALSE(GameManager::BookOfCursesStatusRefresh) << "requested at start and served in the first frame";
    EXPECT_FALSE(m.TheGateOfCurses_Object.get() && m.TheGateOfCurses_Object.get()->activeSelf());
}

TEST_F(SetupListsTest, OutsideTheGameSceneNothingIsPlaced) {
    engine::GameObject* target = object("Target", {1, 0, 1});
    engine::GameObject* box = object("Box", {0, 0, 0});
    m_->ObjectSpawnTarget = m_->ObjectSpawnTarget_Visible = {target};
    m_->Box = box;
    m_->Box_Received = true;
    step();
    EXPECT_FALSE(m_->Box_Received) << "the collected state is still cleared";
    EXPECT_TRUE(m_->BookOfCurses_Received);
    EXPECT_EQ(box->parent(), nullptr);
    EXPECT_EQ(GameDataManager::GetString("Game First Run"), "") << "no tutorial outside the game";
    step(5);
    EXPECT_EQ(m_->StarterTimer, 0.0f) << "no starter phase either";
}

TEST_F(GameSetupTest, TheFirstGameOpensTheTutorialPausedAndMutedLaterOnesDoNot) {
    loadHouse(8);
    EXPECT_TRUE(find("Tutorial")->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    EXPECT_EQ(GameDataManager::GetString("Game First Run"), "Done");
    // FirstRun keeps what was read at start, before Done was stored, so it is empty in this game
    // and Done in the next.
    EXPECT_EQ(manager().FirstRun, "");

    loadHouse(8);
    EXPECT_FALSE(find("Tutorial")->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(manager().FirstRun, "Done");
}

TEST_F(GameSetupTest, NewGameCommandReseedsAndRefusesBadSeeds) {
    engine::Console console;
    game::registerPlaythroughCommands(console);
    // Among these, 4294967296 is 2^32, one more than a 32-bit seed can hold, and 12x has a valid
    // number at its front, so it is refused only if the whole word is checked.
    for (const char* bad : {"new-game abc", "new-game -1", "new-game 4294967296", "new-game 1 2", "new-game 12x"}) {
        auto reply = console.run(bad);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->ok) << bad;
    }
    load("Menu");
    auto reply = console.run("new-game 4242");
    ASSERT_TRUE(reply && reply->ok) << (reply ? reply->error : "");
    ASSERT_TRUE(reply->until);
    EXPECT_EQ(engine::Random::seedValue(), 4242u);
    int frames = 0;
    // Steps the frames asked for, then polls until() with a bound of 2000, so a load that never
    // ends fails instead of hanging. then() is called only once the condition holds.
    for (step(reply->waitFrames); !reply->until() && frames < 2000; ++frames) step();
    ASSERT_TRUE(reply->until());
    auto done = reply->then();
    EXPECT_TRUE(done.ok);
    EXPECT_EQ(done.value["scene"], "Game");
    EXPECT_EQ(done.value["seed"], 4242);
}

} // namespace

namespace {

TEST_F(SetupListsTest, FocusLossPausesUntilTheGateStartsAndResumeRemoteResumesOnce) {
    int back = 0, pause = 0, resume = 0;
    auto button = [&](const char* name, int& count) {
        engine::Button* b = object(name, {0, 0, 0})->addComponent<engine::Button>();
        // Captures the caller's counter through the reference parameter, so it stays valid after
        // button() returns.
        b->addListener([&count] { ++count; });
        return b;
    };
    m_->BookOfCursesBackButton = button("Back", back);
    m_->PauseButton = button("Pause", pause);
    m_->ResumeButton = button("Resume", resume);
    step();

    m_->onApplicationFocus(false);
    m_->onApplicationPause(true);
    m_->onApplicationFocus(true); // regaining focus does nothing here
    // Losing focus and being paused each click both buttons once, which makes two; regaining focus
    // adds none.
    EXPECT_EQ(back, 2);
    EXPECT_EQ(pause, 2);
    m_->TheGateofCursesUsed = true;
    m_->onApplicationFocus(false);
    m_->onApplicationPause(true);
    EXPECT_EQ(pause, 2) << "the gate's sequence is never paused";

    // The listener only counts, so the time scale coming back to 1 is not its doing. The request
    // is served in a step that runs although game time stands still.
    engine::Time::setTimeScale(0.0f);
    GameManager::ResumeRemote = true;
    step();
    EXPECT_EQ(resume, 1);
    EXPECT_FALSE(GameManager::ResumeRemote);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    step();
    EXPECT_EQ(resume, 1);
}

} // namespace
