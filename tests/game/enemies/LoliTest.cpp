#include <gtest/gtest.h>

#include <iostream>
#include <set>

#include "NightFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/enemies/LoliCameraSensor.h"
#include "game/enemies/LoliDoorConnection.h"
#include "game/enemies/LoliSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/interactables/Door_Interaction.h"
#include "game/player/PlayerActionSystem.h"

using namespace game;
using engine::Vec3;

namespace {

// The girl ghost in the real house, the other enemies behind the starter door. Her watch over the
// hall: she at its south end looking north, the player at its north end (six units off); upstairs
// beyond the hall's ceiling the player is before her eyes but out of their sight.
const Vec3 kHerPlace{7.6f, 0.0f, 0.8f};
const Vec3 kInSight{7.9f, 0.0f, 6.9f};
const Vec3 kBehindTheWall{9.0f, 3.0f, 12.0f};

class LoliTest : public NightFixture {
protected:
    void wake(const std::string& mode, std::uint32_t seed) {
        night(mode, seed);
        release();
        only({"Girl Ghost"});
        loli = &enemy<LoliSystem>("Enemies/Girl Ghost");
        maid = &enemy<MaidSystem>("Enemies/Maid");
        step();
    }
    // Puts her at `floor` facing `facing`, idling for a long time, her eyes' memory cleared.
    void putHer(const Vec3& floor, const Vec3& facing) {
        ASSERT_TRUE(agent().warp(floor));
        loli->transform().setForward(facing);
        loli->LoliRandomState = 0;
        loli->LoliChangeLocationTimer = 0.0f;
        loli->LoliChangeLocationRandomTime = 1e6f;
        eyes().InView = false;
        eyes().PlayerAlert = false;
    }
    void watch() {
        putHer(kHerPlace, {0.0f, 0.0f, 1.0f});
        place(kInSight);
    }
    // Frames until `done` holds, at most `limit` seconds, the player kept at full health; whether it did.
    template <class F> bool until(F done, double limit) {
        for (int i = 0; i < static_cast<int>(limit / 0.02) && !done(); ++i) {
            PlayerManager::PlayerHealth = 100.0f;
            step();
        }
        return done();
    }
    engine::NavMeshAgent& agent() { return *loli->LoliNavMeshAgent.get(); }
    LoliCameraSensor& eyes() { return *loli->LoliSensorDetect.get(); }
    LoliSystem* loli = nullptr;
    MaidSystem* maid = nullptr;
};

struct Rate {
    const char* mode;
    float perSecond;
};

class LoliDrainTest : public LoliTest, public ::testing::WithParamInterface<std::tuple<Rate, std::uint32_t>> {};

TEST_P(LoliDrainTest, SheSeesThePlayerAcrossTheHallAndDrainsWithoutMovingUntilTwoSecondsAfter) {
    const auto& [rate, seed] = GetParam();
    wake(rate.mode, seed);
    watch();
    // Her eyes find the player; the attack begins, and drains from the frame after.
    int frames = 0;
    while (!loli->LoliAttack && frames < 20) {
        step();
        ++frames;
    }
    ASSERT_TRUE(loli->LoliAttack);
    EXPECT_TRUE(eyes().PlayerAlert);
    const Vec3 there = loli->transform().position();
    EXPECT_NEAR(drainSeconds(2.0), rate.perSecond * 2.0f, rate.perSecond * 0.03f);
    EXPECT_TRUE(PlayerManager::LoliKilled);
    EXPECT_LT(engine::mathf::distance(there, loli->transform().position()), 0.02f) << "she attacks from where she is";
    // She screams, one of her screams at a time.
    int screaming = 0;
    for (const auto& s : loli->LoliAudioAttack) screaming += s->IsPlaying() ? 1 : 0;
    EXPECT_EQ(screaming, 1);
    const auto& attackName = loli->LoliAttackAnimations[static_cast<std::size_t>(loli->LoliRandomAttackAnimation)];
    EXPECT_TRUE(loli->LoliAnimator->getBool(attackName));
    // Out of her sight: two seconds more, then the attack ends.
    place(kBehindTheWall);
    step(2);
    EXPECT_NEAR(drainSeconds(2.5), rate.perSecond * 2.0f, rate.perSecond * 0.06f);
    EXPECT_FALSE(loli->LoliAttack);
    EXPECT_FLOAT_EQ(drainSeconds(1.0), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, LoliDrainTest,
                         ::testing::Combine(::testing::Values(Rate{"Easy", 1}, Rate{"Normal", 2}, Rate{"Hard", 4},
                                                              Rate{"Deadly", 6}, Rate{"", 2}),
                                            ::testing::Values(4u, 19u)),
                         [](const auto& info) {
                             const char* mode = std::get<0>(info.param).mode;
                             return std::string(*mode ? mode : "NoMode") + "_seed" + std::to_string(std::get<1>(info.param));
                         });

TEST_F(LoliTest, WhileTheMaidAttacksSheKeepsRoamingButAnAttackOnceBegunGoesOn) {
    wake("Hard", 5);
    MaidSystem::MaidAttacking = true;
    watch();
    step(20);
    EXPECT_TRUE(eyes().PlayerAlert);
    EXPECT_FALSE(loli->LoliAttack);
    EXPECT_FLOAT_EQ(drainSeconds(1.0), 0.0f);
    MaidSystem::MaidAttacking = false;
    step(2);
    ASSERT_TRUE(loli->LoliAttack);
    MaidSystem::MaidAttacking = true;
    EXPECT_NEAR(drainSeconds(1.0), 4.0f, 0.15f);
    EXPECT_TRUE(loli->LoliAttack);
}

TEST_F(LoliTest, EachAttackCallsTheMaidOnceAndTheNextCallsHerAgain) {
    for (std::uint32_t seed : {1u, 2u}) {
        SCOPED_TRACE(seed);
        wake("Normal", seed);
        watch();
        for (int attack = 0; attack < 2; ++attack) {
            SCOPED_TRACE(attack);
            maid->LoliPlaceCheck = false;
            int calls = 0;
            for (int i = 0; i < 100; ++i) {
                step();
                if (maid->LoliPlaceCheck) {
                    ++calls;
                    maid->LoliPlaceCheck = false; // the maid takes the errand
                }
            }
            EXPECT_TRUE(loli->LoliAttack);
            EXPECT_EQ(calls, 1);
            EXPECT_TRUE(loli->PlayerLocationGivenToMaid);
            // Lost, and the attack over.
            place(kBehindTheWall);
            seconds(2.5);
            EXPECT_FALSE(loli->LoliAttack);
            EXPECT_FALSE(loli->PlayerLocationGivenToMaid);
            watch();
        }
    }
}

// Both of them out: the girl ghost on the gallery sees the player at its far end and calls; the
// maid, idling in the bedroom next door, drops what she does, runs to the gallery and falls on
// the player there.
TEST_F(LoliTest, HerCallBringsTheMaidRunningToThePlayer) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        night("Normal", seed);
        release();
        only({"Girl Ghost", "Maid"});
        loli = &enemy<LoliSystem>("Enemies/Girl Ghost");
        maid = &enemy<MaidSystem>("Enemies/Maid");
        step();
        const Vec3 bedroom{13.0f, 3.0f, 3.0f}, player{7.2f, 3.0f, 6.9f};
        engine::NavMeshAgent& maidAgent = *maid->MaidNavMeshAgent.get();
        ASSERT_TRUE(maidAgent.warp(bedroom));
        maid->transform().setForward({1.0f, 0.0f, 0.0f}); // facing the bedroom's window
        maid->BasicResetValues();
        maid->MaidRandomActions = 0;
        maid->MaidTimer_Idle = 0.0f;
        maid->MaidTimerEnd_Idle = 1e6f;
        putHer({7.0f, 3.0f, 0.8f}, {0.0f, 0.0f, 1.0f});
        place(player);
        step();
        ASSERT_EQ(maid->LastBranch(), MaidSystem::Branch::PatrolIdle);

        // The girl finds the player; from the frame after, the maid is on her way, running.
        ASSERT_TRUE(until([&] { return loli->PlayerLocationGivenToMaid; }, 1.0)) << "the girl never called";
        step();
        EXPECT_EQ(maid->LastBranch(), MaidSystem::Branch::LoliErrand);
        EXPECT_TRUE(maid->MaidAnimator->getBool("Run"));
        const Vec3 call = maid->LoliLocation->transform().position();
        EXPECT_LT(engine::mathf::distance(maidAgent.destination(), call), MaidSystem::kNear);

        // She comes through the door onto the gallery and attacks the player the girl gave away.
        const double startedAt = engine::Time::time();
        ASSERT_TRUE(until([&] { return MaidSystem::MaidAttacking; }, 30.0)) << "she never came";
        EXPECT_FALSE(maid->LoliPlaceCheck) << "the errand is over";
        EXPECT_LT(engine::mathf::distance(maid->transform().position(), player), MaidSystem::kLoseDistance);
        EXPECT_GT(engine::Time::time() - startedAt, 1.0) << "she ran there, she was not there already";
        const double cameAt = engine::Time::time();
        ASSERT_TRUE(until([&] { return PlayerManager::MaidKilled; }, 20.0)) << "she reaches the player and claws";
        EXPECT_TRUE(maid->MaidAttackingStart);
        std::cout << "seed " << seed << ": she came in " << cameAt - startedAt << " s, clawed "
                  << engine::Time::time() - cameAt << " s later\n";
    }
}

TEST_F(LoliTest, InDeadlyAContinuousAttackKillsFromFullHealthInAboutSixteenSeconds) {
    wake("Deadly", 7);
    watch();
    while (!loli->LoliAttack) step();
    PlayerManager::PlayerHealth = 100.0f;
    int frames = 0;
    while (PlayerManager::PlayerHealth >= 0.0f && frames < 2000) {
        step();
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02, 100.0 / 6.0, 0.1);
    step();
    EXPECT_TRUE(find("HUD/Game Over Panel")->activeSelf());
    EXPECT_TRUE(find("HUD/Game Over Panel/Icons/Girl")->activeSelf());
}

TEST_F(LoliTest, TheProtectiveSpellsDoNotStopHer) {
    wake("Hard", 8);
    CrossShieldSpellSystem::CrossShieldSpellActive = true;
    JohnWakeUpSystem::JohnWakeUpActive = true;
    GhostPoisonSystem::GhostPoisonActive = true;
    watch();
    while (!loli->LoliAttack) step();
    EXPECT_NEAR(drainSeconds(1.0), 4.0f, 0.15f);
}

TEST_F(LoliTest, TheLanternOnTheMaidGivesThePlayerAwayToHerWhereverSheIs) {
    wake("Normal", 9);
    putHer({13.5f, 0.0f, 11.0f}, {0.0f, 0.0f, 1.0f}); // in the kitchen, her back to the house
    place({2.0f, 3.0f, 2.0f});                         // upstairs, far away
    step(5);
    EXPECT_FALSE(loli->LoliAttack);
    PlayerManager::FlashlightActive = true;
    PlayerActionSystem::MaidCameraSensor = true;
    step(3);
    EXPECT_TRUE(loli->LoliAttack);
    EXPECT_NEAR(drainSeconds(1.0), 2.0f, 0.1f);
    PlayerActionSystem::MaidCameraSensor = false;
    EXPECT_NEAR(drainSeconds(2.5), 4.0f, 0.15f) << "two seconds after";
    EXPECT_FALSE(loli->LoliAttack);
}

TEST_F(LoliTest, ACrawlThatArrivesAlwaysHeadsForARandomPointNext) {
    wake("Deadly", 10);
    place({2.0f, 3.0f, 2.0f}); // out of her sight
    const engine::GameObject* marker = PlayerManager::MyPlayerNavMeshAddress.get();
    ASSERT_NE(marker, nullptr);
    int arrivals = 0;
    for (int n = 0; n < 30; ++n) {
        // A crawl to a point at her feet: she is there at once.
        loli->LoliRandomState = 1;
        loli->LoliNavMeshAgentDestination = loli->transform().position();
        step(2);
        if (loli->LoliRandomState == 1 && loli->LoliNavMeshAgentDestination == loli->transform().position()) continue;
        ++arrivals;
        EXPECT_GT(engine::mathf::distance(loli->LoliNavMeshAgentDestination, marker->transform().position()), 1e-3f);
    }
    EXPECT_GT(arrivals, 25);
}

TEST_F(LoliTest, AfterAnIdleTheNextDestinationIsThePlayersByTheDifficultysOdds) {
    struct Case {
        const char* mode;
        int from; // the draw 0..10 that heads for the player from here on
        float longestIdle;
    };
    for (const Case& c : {Case{"Easy", 7, 40}, Case{"Normal", 6, 30}, Case{"Hard", 5, 20}, Case{"Deadly", 4, 10},
                          Case{"Nightmare", 11, 30}}) {
        SCOPED_TRACE(c.mode);
        wake(c.mode, 11);
        place({2.0f, 3.0f, 2.0f});
        step(3);
        EXPECT_FLOAT_EQ(loli->LoliChangeLocationRandomTimeMax, c.longestIdle);
        const Vec3 marker = PlayerManager::MyPlayerNavMeshAddress->transform().position();
        std::set<int> draws;
        for (int n = 0; n < 200; ++n) { // enough that each of the eleven draws comes up
            loli->LoliResetValues();
            draws.insert(loli->DestinationToPlayerChance);
            const bool toPlayer = engine::mathf::distance(loli->LoliNavMeshAgentDestination, marker) < 1e-4f;
            EXPECT_EQ(toPlayer, loli->DestinationToPlayerChance >= c.from) << loli->DestinationToPlayerChance;
            EXPECT_GE(loli->LoliChangeLocationRandomTime, 0.0f);
            EXPECT_LE(loli->LoliChangeLocationRandomTime, c.longestIdle);
        }
        EXPECT_EQ(draws.size(), 11u) << "draws 0..10";
    }
}

TEST_F(LoliTest, SheIdlesInPlaceThenCrawlsByHerOwnMotion) {
    wake("Normal", 12);
    place({2.0f, 3.0f, 2.0f});
    putHer({12.5f, 0.0f, 9.0f}, {0.0f, 0.0f, 1.0f}); // the kitchen
    loli->LoliChangeLocationRandomTime = 1.0f;
    step(10);
    const auto& idle = loli->LoliIdleAnimations[static_cast<std::size_t>(loli->LoliRandomIdleAnimation)];
    EXPECT_TRUE(loli->LoliAnimator->getBool(idle));
    EXPECT_TRUE(agent().isStopped());
    EXPECT_TRUE(loli->LoliAudioIdle->IsPlaying());
    // The idle over: a new draw. Made a crawl toward a far point, she moves at her crawl's pace.
    seconds(1.0);
    loli->LoliRandomState = 1;
    loli->LoliNavMeshAgentDestination = {12.5f, 0.0f, 1.5f}; // the dining room, through the corridor
    const Vec3 from = loli->transform().position();
    seconds(3.0);
    EXPECT_TRUE(loli->LoliAnimator->getBool("Crawl"));
    EXPECT_TRUE(loli->LoliAudioCrawl->IsPlaying());
    const float moved = engine::mathf::distance(from, loli->transform().position());
    EXPECT_GT(moved, 1.0f);
    EXPECT_LT(moved, 0.5f * 3.0f + 0.1f) << "no faster than her crawl carries her";
}


TEST_F(LoliTest, TheDoorsOfTheHouseOpenWhenSheCrawlsIntoThem) {
    wake("Normal", 13);
    place({2.0f, 3.0f, 2.0f});
    auto connections = engine::SceneManager::activeScene()->findObjectsOfType<LoliDoorConnection>(true);
    ASSERT_GE(connections.size(), 10u);
    int opened = 0, tried = 0;
    for (std::size_t i = 0; i < connections.size(); i += connections.size() / 6) {
        LoliDoorConnection* c = connections[i];
        Door_Interaction* door = c->MyDoor.get();
        const engine::Collider* volume = c->gameObject().getComponent<engine::Collider>();
        if (!door || !volume || !c->gameObject().activeInHierarchy()) continue;
        SCOPED_TRACE(c->gameObject().path());
        door->open = false;
        step(80); // shut and at rest
        const auto floor = engine::NavMesh::samplePosition(volume->bounds().center(), 1.5f);
        ASSERT_TRUE(floor);
        // Waiting well away from it first.
        const Vec3 a{2.0f, 3.0f, 9.0f}, b{13.5f, 0.0f, 11.0f};
        putHer(engine::mathf::distance(a, *floor) > engine::mathf::distance(b, *floor) ? a : b, {0.0f, 0.0f, 1.0f});
        step(3);
        ASSERT_FALSE(door->open);
        putHer(*floor, {0.0f, 0.0f, 1.0f});
        step(3);
        ++tried;
        opened += door->open ? 1 : 0;
        EXPECT_TRUE(door->open);
    }
    EXPECT_GE(tried, 5);
    EXPECT_EQ(opened, tried);
}

} // namespace
