// The maid on her own: let out after the starter time, patrolling by the draws of her
// difficulty, running the errands others ask of her and dropping her curses, in the real house.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/enemies/MaidCurseSystem.h"
#include "game/enemies/MaidDifficulty.h"
#include "enemies/MaidFixture.h"

namespace {

using engine::Vec3;
using game::MaidDifficulty;
using Branch = game::MaidSystem::Branch;

TEST(MaidDifficulty, EachDifficultyHuntsHarder) {
    using L = MaidDifficulty::Level;
    struct Case {
        const char* playMode;
        L level;
        int threshold;              // the draw a patrol walk needs to head for the player
        std::set<int> gaitsToRun;   // pursuit gaits 3..5 that become a run
        std::set<int> actionsToWalk; // patrol actions 5..7 that become a walk
        float damage;               // health per second of contact
    };
    const Case cases[] = {
        {"Easy", L::Easy, 6, {}, {}, 2.0f},
        {"Normal", L::Normal, 5, {3}, {5}, 4.0f},
        {"Hard", L::Hard, 3, {3, 4}, {5, 6}, 8.0f},
        {"Deadly", L::Deadly, 2, {3, 4, 5}, {5, 6, 7}, 16.0f},
        {"", L::Other, 11, {}, {}, 4.0f},
        {"deadly", L::Other, 11, {}, {}, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playMode);
        EXPECT_EQ(MaidDifficulty::Of(c.playMode), c.level);
        EXPECT_EQ(MaidDifficulty::PlayerChanceThreshold(c.level), c.threshold);
        for (int v = 0; v <= 7; ++v) {
            EXPECT_EQ(MaidDifficulty::UpgradesGaitToRun(c.level, v), c.gaitsToRun.count(v) == 1) << "gait " << v;
            EXPECT_EQ(MaidDifficulty::TurnsActionIntoWalk(c.level, v), c.actionsToWalk.count(v) == 1) << "action " << v;
        }
        EXPECT_EQ(MaidDifficulty::ContactDamagePerSecond(c.level), c.damage);
    }
}

class MaidPatrolTest : public MaidFixture {
protected:
    void hidePlayer() { game::PlayerManager::MyPlayerManager->PlayerDisable(); }
};

TEST_F(MaidPatrolTest, SheComesOutAfterTheStarterTimeAndPatrolsTheHouseOnItsFloor) {
    for (std::uint32_t seed : {2u, 11u, 40u}) {
        SCOPED_TRACE(seed);
        game::GameDataManager::SetString("Play Mode", "Deadly"); // out after 5..20 s
        loadGame(seed);
        maidObject = find("Enemies/Maid");
        maid = maidObject->getComponent<MaidSystem>();
        manager = find("Game Manager")->getComponent<game::GameManager>();
        hidePlayer(); // nobody to find: she only patrols
        const float starter = manager->StarterTimerRandom;
        ASSERT_GE(starter, 5.0f);
        ASSERT_LE(starter, 20.0f);
        EXPECT_FALSE(maidObject->activeSelf());
        seconds(starter - 0.5f);
        EXPECT_FALSE(maidObject->activeSelf()) << "held back until the starter time is up";
        seconds(1.0);
        ASSERT_TRUE(maidObject->activeSelf());

        std::set<Branch> seen;
        float travelled = 0.0f;
        int slidingFrames = 0;
        Vec3 before = maidAt();
        for (int i = 0; i < 90 * 50; ++i) {
            step();
            seen.insert(branch());
            const Vec3 now = maidAt();
            const float moved = glm::distance(before, now);
            travelled += moved;
            ASSERT_TRUE(onMesh(now)) << "frame " << i << ": " << now.x << " " << now.y << " " << now.z;
            // What carries her is her gait's animation: she never glides in a pose that stands.
            const engine::Animator& a = *maid->MaidAnimator;
            const auto carries = [](const engine::AnimatorStateInfo& s) {
                return s.isName("Walk") || s.isName("Run") || s.isName("Chase");
            };
            if (moved > 0.004f && !carries(a.currentStateInfo()) && !carries(a.nextStateInfo())) ++slidingFrames;
            before = now;
        }
        EXPECT_EQ(slidingFrames, 0);
        EXPECT_GT(travelled, 15.0f) << "she walks the house";
        EXPECT_TRUE(seen.count(Branch::PatrolWalk));
        const int stands = static_cast<int>(seen.count(Branch::PatrolIdle) + seen.count(Branch::PatrolTurnRight) +
                                            seen.count(Branch::PatrolTurnBehind) + seen.count(Branch::PatrolTurnLeft));
        EXPECT_GE(stands, 1) << "and stops to idle or look round";
        for (Branch b : seen) EXPECT_NE(b, Branch::AttackStrike) << "no one to strike";
    }
}

TEST_F(MaidPatrolTest, PatrolWalksHeadForThePlayerAsOftenAsTheDifficultySays) {
    struct Case {
        const char* difficulty;
        int threshold; // DestinationToPlayerChance at or above it: the walk heads for the player
    };
    for (const Case c : {Case{"Easy", 6}, Case{"Normal", 5}, Case{"Hard", 3}, Case{"Deadly", 2}, Case{"Other", 11}}) {
        SCOPED_TRACE(c.difficulty);
        startGame(5, c.difficulty);
        const Vec3 marker = game::PlayerManager::MyPlayerNavMeshAddress->transform().position();
        std::map<int, int> draws;
        int toPlayer = 0;
        constexpr int kDraws = 300;
        for (int i = 0; i < kDraws; ++i) {
            maid->BasicResetValues();
            const int chance = maid->DestinationToPlayerChance;
            ASSERT_GE(chance, 0);
            ASSERT_LE(chance, 10);
            ++draws[chance];
            const bool heads = glm::distance(maid->MaidNavMeshAgentDestination, marker) < 1e-4f;
            ASSERT_EQ(heads, chance >= c.threshold) << "draw " << chance;
            toPlayer += heads;
        }
        EXPECT_EQ(draws.size(), 11u) << "every value 0..10 is drawn";
        EXPECT_NEAR(toPlayer / double(kDraws), std::max(0, 11 - c.threshold) / 11.0, 0.1);
    }
}

// Each reset draws an action 0..7; the difficulty turns the top values into walks or draws again.
TEST_F(MaidPatrolTest, PatrolActionsFollowTheDrawsOfTheDifficulty) {
    struct Case {
        const char* difficulty;
        std::set<int> intoWalk; // of 5..7; the others are drawn again
        double walkShare;       // of the actions she really does
    };
    const Case cases[] = {
        {"Easy", {}, 1.0 / 5.0},      {"Normal", {5}, 2.0 / 6.0}, {"Hard", {5, 6}, 3.0 / 7.0},
        {"Deadly", {5, 6, 7}, 4.0 / 8.0}, {"Other", {}, 1.0 / 5.0},
    };
    const std::map<Branch, int> actionOf = {{Branch::PatrolIdle, 0},       {Branch::PatrolTurnRight, 1},
                                            {Branch::PatrolTurnBehind, 2}, {Branch::PatrolTurnLeft, 3},
                                            {Branch::PatrolWalk, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        startGame(7, c.difficulty);
        hidePlayer();
        placeMaid({8.0f, 0.0f, 3.0f}, 0.0f);
        std::map<int, int> raw;
        std::map<int, int> done;
        constexpr int kRuns = 400;
        for (int i = 0; i < kRuns; ++i) {
            maid->BasicResetValues();
            const int drawn = maid->MaidRandomActions;
            ++raw[drawn];
            step();
            if (drawn <= 4) {
                ASSERT_EQ(actionOf.at(branch()), drawn) << "drawn " << drawn;
            } else {
                ASSERT_EQ(branch(), Branch::PatrolRedraw);
                if (c.intoWalk.count(drawn)) {
                    ASSERT_EQ(maid->MaidRandomActions, 4) << drawn << " becomes a walk next frame";
                    step();
                    ASSERT_EQ(branch(), Branch::PatrolWalk);
                }
            }
            // What she ends up doing: redraws until an action runs.
            for (int guard = 0; branch() == Branch::PatrolRedraw && guard < 100; ++guard) step();
            ASSERT_TRUE(actionOf.count(branch())) << state();
            ++done[actionOf.at(branch())];
        }
        for (int v = 0; v <= 7; ++v) EXPECT_NEAR(raw[v] / double(kRuns), 1.0 / 8.0, 0.06) << "draw " << v;
        EXPECT_NEAR(done[4] / double(kRuns), c.walkShare, 0.075);
        for (int v = 0; v <= 3; ++v) EXPECT_NEAR(done[v] / double(kRuns), (1.0 - c.walkShare) / 4.0, 0.06) << v;
    }
}

// Pursuit gaits 0..5: walk, chase, run, and 3..5 a walk or a run by the difficulty.
TEST_F(MaidPatrolTest, PursuitGaitsFollowTheDifficulty) {
    struct Case {
        const char* difficulty;
        int walk, chase, run; // of the six values
    };
    const Case cases[] = {{"Easy", 4, 1, 1}, {"Normal", 3, 1, 2}, {"Hard", 2, 1, 3}, {"Deadly", 1, 1, 4}, {"Other", 4, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        startGame(8, c.difficulty);
        hidePlayer();
        standAt({8.0f, 0.0f, 2.0f}, 0.0f);
        placeMaid({8.0f, 0.0f, 7.0f}, 180.0f); // within 10 units: the pursuit goes on unseen
        std::map<std::string, int> gaits;
        for (int g = 0; g <= 5; ++g) {
            maid->BasicResetValues();
            maid->AnimatorResetValues();
            maid->MaidRandom_AttackMovementType = g;
            MaidSystem::MaidAttacking = true;
            step(2);
            ASSERT_EQ(branch(), Branch::AttackPursuit);
            const char* shown = maid->MaidAnimator->getBool("Run")     ? "run"
                                : maid->MaidAnimator->getBool("Chase") ? "chase"
                                : maid->MaidAnimator->getBool("Walk")  ? "walk"
                                                                       : "none";
            ++gaits[shown];
            if (std::string(shown) == "run") {
                EXPECT_EQ(maid->MaidRandom_AttackMovementType, 2) << g;
            }
        }
        EXPECT_EQ(gaits["walk"], c.walk);
        EXPECT_EQ(gaits["chase"], c.chase);
        EXPECT_EQ(gaits["run"], c.run);
        EXPECT_EQ(gaits["none"], 0);
    }
}

TEST_F(MaidPatrolTest, ErrandsComeInTheirOrderAndEachEndsWhereItWasSent) {
    startGame(12);
    hidePlayer();
    standAt({14.0f, 0.0f, 11.0f}, 0.0f); // the kitchen, far from everything
    placeMaid({8.0f, 0.0f, 3.0f}, 0.0f);
    const Vec3 search(3.0f, 0.0f, 6.75f), drop(8.2f, 0.0f, 6.5f), noise(9.5f, 0.0f, 1.5f);
    const Vec3 loli = find("House/Markers/Loli Location")->transform().position();
    struct Leg {
        Branch branch;
        Vec3 target;
        const char* gait;
        bool* flag;
    };
    // Where she lost the player outranks what she heard and the bumped thing; the girl ghost's call
    // outranks them all (and she runs to it). The reset that ends an errand drops a search but
    // keeps what she heard and the bumped thing for later.
    const auto errands = [&](bool withSearch) {
        maid->MaidAttackingPlaceCheck = withSearch;
        maid->MaidAttackingPlaceCheckLocation = search;
        maid->PlayerDropActive = true;
        maid->CurrentPlayerDropPosition = drop;
        maid->PlayerLocalAlert = true;
        maid->PlayerLocalAlertPosition = noise;
    };
    const auto walkLegs = [&](std::initializer_list<Leg> legs) {
        for (const Leg& leg : legs) {
            SCOPED_TRACE(MaidSystem::BranchName(leg.branch));
            step();
            ASSERT_EQ(branch(), leg.branch);
            EXPECT_TRUE(maid->MaidAnimator->getBool(leg.gait));
            ASSERT_TRUE(until([&] { return !*leg.flag; }, 60.0)) << "arrives";
            EXPECT_LE(glm::distance(maidAt(), leg.target), MaidSystem::kNear + 0.3f);
            EXPECT_EQ(maid->MaidRandomActions, 0) << "she idles after an errand";
        }
    };
    errands(true);
    maid->LoliPlaceCheck = true;
    walkLegs({{Branch::LoliErrand, loli, "Run", &maid->LoliPlaceCheck}});
    EXPECT_FALSE(maid->MaidAttackingPlaceCheck) << "the search fell with the reset";
    walkLegs({{Branch::NoiseErrand, noise, "Walk", &maid->PlayerLocalAlert},
              {Branch::DropErrand, drop, "Walk", &maid->PlayerDropActive}});
    step();
    EXPECT_EQ(branch(), Branch::PatrolIdle);

    errands(true);
    walkLegs({{Branch::SearchErrand, search, "Walk", &maid->MaidAttackingPlaceCheck},
              {Branch::NoiseErrand, noise, "Walk", &maid->PlayerLocalAlert}});
}

TEST_F(MaidPatrolTest, SheDropsHerCursesWhileSheIdlesAndWalksUntilNoneIsLeft) {
    startGame(13);
    hidePlayer();
    placeMaid({8.0f, 0.0f, 3.0f}, 0.0f);
    ASSERT_EQ(maid->MaidCurse.size(), 5u);
    EXPECT_EQ(maid->MaidCurseCounter, 0);

    // An idle that may drop one: beside her, to her world west.
    keepIdling();
    maid->MaidCurseRandom = 2;
    maid->MakeMaidCurse = true;
    step();
    ASSERT_EQ(maid->MaidCurseCounter, 1);
    engine::GameObject& first = *maid->MaidCurse[0];
    EXPECT_TRUE(first.activeSelf());
    EXPECT_EQ(first.transform().parent(), nullptr) << "left behind";
    EXPECT_LT(glm::distance(first.transform().position(), maidAt() + Vec3(-0.7f, 0.4f, 0.0f)), 0.05f);
    EXPECT_FALSE(maid->MakeMaidCurse);
    step(20);
    EXPECT_EQ(maid->MaidCurseCounter, 1) << "one per idle";

    // A draw of 3 drops nothing.
    keepIdling();
    maid->MaidCurseRandom = 3;
    maid->MakeMaidCurse = true;
    step(5);
    EXPECT_EQ(maid->MaidCurseCounter, 1);

    // Walking long enough drops one whatever the draws say.
    maid->BasicResetValues();
    maid->MaidRandomActions = 4;
    maid->MaidNavMeshAgentDestination = {3.0f, 0.0f, 6.75f};
    maid->MakeMaidCurse = false;
    maid->MaidCurseRandom = 3;
    maid->AutoMaidCurseMakeTimeRandom = 1.0f;
    maid->AutoMaidCurseMakeTimer = 0.0f;
    ASSERT_TRUE(until([&] { return maid->MaidCurseCounter == 2; }, 1.5));
    EXPECT_EQ(maid->AutoMaidCurseMakeTimer, 0.0f);
    EXPECT_GE(maid->AutoMaidCurseMakeTimeRandom, 30.0f);
    EXPECT_LE(maid->AutoMaidCurseMakeTimeRandom, 154.0f);

    // The rest, then nothing more from idles, walks or the walking timer.
    while (maid->MaidCurseCounter < 5) maid->DropMaidCurse(0.5f);
    keepIdling();
    maid->MaidCurseRandom = 0;
    maid->MakeMaidCurse = true;
    step(3);
    maid->BasicResetValues();
    maid->MaidRandomActions = 4;
    maid->AutoMaidCurseMakeTimeRandom = 0.0f;
    step(3);
    EXPECT_EQ(maid->MaidCurseCounter, 5);
    for (const auto& c : maid->MaidCurse) EXPECT_EQ(c->transform().parent(), nullptr);

    // A list whose next curse is missing drops nothing either.
    maid->MaidCurseCounter = 0;
    engine::SceneManager::activeScene()->destroy(maid->MaidCurse[0].get());
    step();
    maid->DropMaidCurse(0.5f);
    EXPECT_EQ(maid->MaidCurseCounter, 0);
}

TEST_F(MaidPatrolTest, ACurseThatCaughtThePlayerCallsHerAndItsBreakCallsHerOff) {
    startGame(14);
    standAt({8.2f, 0.0f, 2.8f}, 0.0f);
    step(3);
    placeMaid({10.75f, 6.0f, 10.0f}, 0.0f); // up in the attic, a long way round
    keepIdling();
    // Her next curse lies a metre ahead of the player, who walks into it.
    engine::GameObject& curse = *maid->MaidCurse[0];
    curse.transform().setParent(nullptr, true);
    curse.transform().setPosition(feetAt() + Vec3(0.0f, 0.1f, 1.0f));
    curse.setActive(true);
    maid->MaidCurseCounter = 1;
    seconds(0.5);
    walk(1.0f);
    auto* hold = curse.getComponent<game::MaidCurseSystem>();
    ASSERT_TRUE(until([&] { return hold->CurseActive; }, 2.0));
    walk(0.0f);
    step();
    EXPECT_TRUE(maid->MaidCurseActive);
    EXPECT_EQ(branch(), Branch::CurseErrand);
    EXPECT_LT(glm::distance(maid->CurrentMaidCursePosition, bodyAt()), 0.3f);
    const float before = agent->remainingDistance();
    seconds(3.0);
    EXPECT_EQ(branch(), Branch::CurseErrand);
    EXPECT_LT(agent->remainingDistance(), before - 2.0f) << "on her way";
    EXPECT_FALSE(maid->MaidAttackParticle->activeSelf());

    hold->CurseBreakTimer = 0.01f; // the countdown runs out in the next frame
    step(2);
    EXPECT_FALSE(maid->MaidCurseActive) << "the break calls her off";
    EXPECT_NE(branch(), Branch::CurseErrand);
}

} // namespace
