/*
 * Checks the attack cycles of Kotil and the merged bodies by running real frames and measuring
 * what the player loses. A test first calls wake(), which starts a night with a mode and a seed,
 * keeps a single enemy and fetches its system. It then puts the player on or off the chosen spot,
 * brings the appearance forward by rewriting the attack time, and counts the loss with the drain
 * helpers. The systems' public timers, flags and chosen place are read and written directly, so
 * the tests depend on the order in which a cycle changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "NightFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/Mathf.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/enemies/KotilAnimatorController.h"
#include "game/enemies/KotilSystem.h"
#include "game/enemies/MergedBodiesSystem.h"

using namespace game;

namespace {

// Seconds per frame. Half of it is added to the timer in comeOutNextFrame(), so the very next
// frame passes the wait: timer 1.00, wait 1.01, next timer 1.02.
constexpr float kStep = 0.02f;

// Kotil and the merged bodies in the real house: each test wakes one of them and leaves the
// other enemies behind the starter door.
class KotilTest : public NightFixture {
protected:
    // Fetches the system anew on each call, so a loop can wake a fresh night per seed, mode or
    // spell. The closing step lets the first cycle begin before a test reads its place or wait.
    void wake(const std::string& mode, std::uint32_t seed) {
        night(mode, seed);
        release();
        only({"Kotil"});
        kotil = &enemy<KotilSystem>("Enemies/Kotil");
        step();
    }
    // The cycle brought forward: Kotil comes out in the next frame.
    void comeOutNextFrame() { kotil->KotilAttackTime = kotil->KotilAttackTimer + kStep * 0.5f; }
    // The place drawn for the current cycle. KotilResetValue() draws again, so a position kept
    // from before a reset may no longer be the right one.
    engine::Vec3 spot() const { return kotil->MyKotilPlace->transform().position(); }
    // Null until wake() has run; the helpers above dereference it.
    KotilSystem* kotil = nullptr;
};

// Expected loss per difficulty: burst is taken once on being caught, perSecond for as long as the
// player stays.
struct KotilRates {
    const char* mode;
    float burst;
    float perSecond;
};

class KotilDamageTest : public KotilTest, public ::testing::WithParamInterface<std::tuple<KotilRates, std::uint32_t>> {};

// Worked for Hard: the first 0.1 s must cost between 40 and 41.61, the next two seconds 32 give or
// take 0.48. Normal is left to the walk-in test below.
TEST_P(KotilDamageTest, ThePlayerOnItsSpotTakesTheBurstThenTheDrainWhileStaying) {
    const auto& [rates, seed] = GetParam();
    wake(rates.mode, seed);
    // The player stands there before Kotil appears, so the volume opens around someone already
    // inside, which is the case that earns the burst.
    place(spot());
    step(3);
    comeOutNextFrame();
    // The frame it comes out enables the volume; the next physics step meets the player.
    const float first = drainSeconds(0.1);
    EXPECT_TRUE(kotil->KotilStart);
    EXPECT_TRUE(PlayerManager::KotilKilled);
    EXPECT_GE(first, rates.burst);
    // The upper bound grants the drain for the full 0.1 s. The lower one asks for the burst alone,
    // because the first frames pass before the volume meets the player.
    EXPECT_LE(first, rates.burst + rates.perSecond * 0.1f + 0.01f);
    // From then on only the drain, for as long as it is out.
    const float later = drainSeconds(2.0);
    EXPECT_NEAR(later, rates.perSecond * 2.0f, rates.perSecond * 0.03f);
    // Withdrawn: nothing more.
    seconds(3.0);
    // About 5.1 s have passed since it came out, just beyond its five-second stay, and the next
    // second still falls before a new cycle.
    EXPECT_TRUE(kotil->KotilEnd);
    EXPECT_FLOAT_EQ(drainSeconds(1.0), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Difficulties, KotilDamageTest,
                         ::testing::Combine(::testing::Values(KotilRates{"Easy", 20, 4}, KotilRates{"Hard", 40, 16},
                                                              KotilRates{"Deadly", 50, 20}),
                                            ::testing::Values(3u, 17u)),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores here, and names
                             // must be unique, hence mode plus seed: "Hard_seed17".
                             return std::string(std::get<0>(info.param).mode) + "_seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

TEST_F(KotilTest, WalkingInTwoSecondsAfterItCameOutGivesOnlyTheDrain) {
    for (std::uint32_t seed : {5u, 6u}) {
        SCOPED_TRACE(seed);
        wake("Normal", seed);
        const engine::Vec3 at = spot();
        // Somewhere else in the house, well out of its reach: the hall or the kitchen.
        const engine::Vec3 hall{7.2f, 0.0f, 1.4f}, kitchen{12.5f, 0.0f, 9.0f};
        // The spot depends on the seed, so the farther of the two rooms is taken.
        place(engine::mathf::distance(at, hall) > engine::mathf::distance(at, kitchen) ? hall : kitchen);
        step(3);
        comeOutNextFrame();
        EXPECT_FLOAT_EQ(drainSeconds(2.0), 0.0f) << "out of reach";
        // Two of the five seconds are gone, so the one second measured next fits inside the stay.
        place(at);
        const float lost = drainSeconds(1.0);
        // One frame of drain is 0.16, so the tolerance forgives about three frames of delay on
        // entering, while a burst would miss it by far.
        EXPECT_NEAR(lost, 8.0f * 1.0f, 0.5f) << "no burst of 30 after the first second";
    }
}

TEST_F(KotilTest, TheCycleHidesComesOutWithdrawsAndBeginsAgain) {
    wake("Hard", 9);
    engine::GameObject* hole = kotil->KotilHole.get();
    engine::GameObject* body = kotil->Kotil.get();
    engine::Animator* main = kotil->MainAnimator.get();
    // Copied, because a new cycle draws another wait and the stay is measured against this one
    // further down.
    const float wait = kotil->KotilAttackTime;
    EXPECT_GE(wait, 1.0f);
    EXPECT_LE(wait, 10.0f);
    // Hidden: no hole, no body, no volume.
    while (kotil->KotilAttackTimer + kStep < wait) {
        ASSERT_FALSE(hole->activeSelf());
        ASSERT_FALSE(body->activeSelf());
        ASSERT_FALSE(kotil->KotilAttackArea->enabled());
        step();
    }
    // The loop stops one frame short of the wait. With a wait of 1.01 it ends at 1.00, the first
    // step here reaches 1.02 and Kotil comes out, and the second lets the animation take effect.
    step(2);
    // Out: the hole spins, the body has risen (the start animation shows it), the volume waits.
    EXPECT_TRUE(kotil->KotilStart);
    EXPECT_TRUE(hole->activeSelf());
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(kotil->KotilAttackArea->enabled());
    EXPECT_TRUE(main->currentStateInfo().isName("Kotil Start"));
    EXPECT_TRUE(main->getBool("Kotil Start"));
    EXPECT_LT(engine::mathf::distance(kotil->transform().position(), kotil->MyKotilPlace->transform().position()), 1e-3f);
    const engine::Quat before = hole->transform().localRotation();
    seconds(1.0);
    const float turned = engine::mathf::angle(before, hole->transform().localRotation());
    EXPECT_NEAR(turned, 30.0f, 1.0f);
    // Withdrawn at five seconds: the volume off, the end animation takes the body away.
    while (!kotil->KotilEnd) step();
    // The timer is not restarted when Kotil appears, so subtracting the wait gives the time spent
    // outside. The tolerance covers the frame in which a limit is passed.
    EXPECT_NEAR(kotil->KotilAttackTimer - wait, 5.0f, 0.03f);
    EXPECT_FALSE(kotil->KotilAttackArea->enabled());
    EXPECT_TRUE(main->currentStateInfo().isName("Kotil End"));
    EXPECT_FALSE(main->getBool("Kotil Start"));
    seconds(1.0);
    EXPECT_FALSE(body->activeSelf());
    // Three seconds later a new cycle: hidden again, a new wait.
    const float sound = kotil->KotilHoleSound->volume();
    while (kotil->KotilStart) step();
    // KotilStart falls when the cycle restarts, so the timer must be back within its first frames.
    EXPECT_LT(kotil->KotilAttackTimer, 0.05f);
    EXPECT_FALSE(hole->activeSelf());
    EXPECT_FALSE(kotil->KotilEnd);
    EXPECT_FALSE(kotil->KotilHoleSound->IsPlaying());
    EXPECT_LT(sound, 1.0f) << "the hole's sound fell after it withdrew";
}

TEST_F(KotilTest, ItComesOutNearWhereThePlayerStoodOrAnywhereWhenNothingIsNear) {
    wake("Normal", 21);
    const auto& places = kotil->KotilPlaces;
    ASSERT_GE(places.size(), 10u);
    for (std::size_t i : {0u, 5u, 11u}) {
        SCOPED_TRACE(i);
        place(places[i]->transform().position());
        step(2);
        // Nearness is measured from the camera, not the feet, so eye height counts towards the
        // distance.
        const engine::Vec3 eye = PlayerManager::MyPlayerCamera->transform().position();
        // Built in the order of KotilPlaces, because the comparison below goes element by element.
        std::vector<engine::GameObject*> expected;
        for (const auto& p : places)
            if (engine::mathf::distance(p->transform().position(), eye) <= kotil->KotilPlaceDistanceMax)
                expected.push_back(p.get());
        // Repeated resets also show that the near list is rebuilt: appended entries would break
        // the size check on the second round.
        for (int n = 0; n < 40; ++n) {
            kotil->KotilResetValue();
            ASSERT_EQ(kotil->KotilPlacesNear.size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k) ASSERT_EQ(kotil->KotilPlacesNear[k].get(), expected[k]);
            ASSERT_NE(std::find(expected.begin(), expected.end(), kotil->MyKotilPlace.get()), expected.end());
        }
    }
    // Nothing near enough: any spot of the house will do.
    kotil->KotilPlaceDistanceMax = 0.1f;
    std::set<engine::GameObject*> chosen;
    // Enough draws for every place to turn up: with 12 places each would come about 25 times.
    for (int n = 0; n < 300; ++n) {
        kotil->KotilResetValue();
        EXPECT_TRUE(kotil->KotilPlacesNear.empty());
        chosen.insert(kotil->MyKotilPlace.get());
    }
    EXPECT_EQ(chosen.size(), places.size());
}

TEST_F(KotilTest, WaitingTimesFollowTheDifficulty) {
    struct Case {
        const char* mode;
        float lo, hi;
    };
    // Nightmare is expected to share Normal's range of 5 to 15.
    for (const Case& c : {Case{"Easy", 10, 20}, Case{"Normal", 5, 15}, Case{"Hard", 1, 10}, Case{"Deadly", 0, 5},
                          Case{"Nightmare", 5, 15}}) {
        SCOPED_TRACE(c.mode);
        wake(c.mode, 2);
        // Both start outside any possible wait, so the first draw replaces them.
        float lo = 1e9f, hi = -1e9f;
        for (int n = 0; n < 400; ++n) {
            kotil->KotilResetValue();
            lo = std::min(lo, kotil->KotilAttackTime);
            hi = std::max(hi, kotil->KotilAttackTime);
        }
        EXPECT_GE(lo, c.lo);
        EXPECT_LE(hi, c.hi);
        // The draws must also reach the outer tenth at both ends, or a narrower range would pass.
        // For Hard the shortest must be under 1.9 and the longest over 9.1.
        EXPECT_LT(lo, c.lo + 0.1f * (c.hi - c.lo));
        EXPECT_GT(hi, c.hi - 0.1f * (c.hi - c.lo));
    }
}

TEST_F(KotilTest, TheProtectiveSpellsKeepEveryBitOfItsDamageAway) {
    // The flags are static members, so pointers to them let one loop run the same check for three
    // spells.
    bool* spells[] = {&CrossShieldSpellSystem::CrossShieldSpellActive, &JohnWakeUpSystem::JohnWakeUpActive,
                      &GhostPoisonSystem::GhostPoisonActive};
    for (bool* spell : spells) {
        wake("Deadly", 4);
        *spell = true;
        place(spot());
        step(3);
        comeOutNextFrame();
        // These two seconds include the appearance itself, so the burst is held back as well as
        // the drain.
        EXPECT_FLOAT_EQ(drainSeconds(2.0), 0.0f);
        EXPECT_FALSE(PlayerManager::KotilKilled);
        *spell = false;
        // Still inside the five-second stay. A loss now proves the player was within reach all
        // along, so the zero above was the spell's doing.
        EXPECT_GT(drainSeconds(0.5), 0.0f) << "the drain again once the spell is over";
    }
}

TEST_F(KotilTest, EachAppearanceShowsOneOfFourBodyAnimations) {
    wake("Deadly", 8);
    auto& body = enemy<KotilAnimatorController>("Enemies/Kotil/Rise/Body");
    engine::Animator* animator = body.KotilAnimator.get();
    std::set<std::string> seen;
    // With four equally likely animations, 24 draws would miss one in roughly 0.4% of seeds; the
    // fixed seed makes the result repeatable.
    for (int n = 0; n < 24; ++n) {
        comeOutNextFrame();
        step(2);
        ASSERT_TRUE(body.gameObject().activeSelf());
        const std::string& chosen = body.KotilAnimationRandom;
        seen.insert(chosen);
        EXPECT_TRUE(animator->currentStateInfo().isName(chosen)) << chosen;
        // Checks the three others too: a flag left on from an earlier round would fail here.
        for (int k = 1; k <= 4; ++k) {
            const std::string name = "Animation " + std::to_string(k);
            EXPECT_EQ(animator->getBool(name), name == chosen);
        }
        // Restart the cycle so the next round is a new appearance with its own draw.
        kotil->KotilResetValue();
        step();
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(KotilTest, DeadlyCanComeOutAtOnce) {
    wake("Deadly", 1);
    kotil->KotilAttackTime = 0.0f;
    // wake() has already run a frame, so the timer is put back to the start of the cycle.
    kotil->KotilAttackTimer = 0.0f;
    step();
    EXPECT_TRUE(kotil->KotilStart) << "a wait of 0 s comes out in the cycle's first frame";
}

} // namespace

namespace {

// The same scheme as KotilTest, for the enemy that drains without a burst.
class MergedBodiesTest : public NightFixture {
protected:
    void wake(const std::string& mode, std::uint32_t seed) {
        night(mode, seed);
        release();
        only({"Merged Bodies"});
        merged = &enemy<MergedBodiesSystem>("Enemies/Merged Bodies");
        step();
    }
    void comeOutNextFrame() { merged->MergedBodiesAttackTime = merged->MergedBodiesAttackTimer + kStep * 0.5f; }
    engine::Vec3 spot() const { return merged->MyMergedBodiesPlace->transform().position(); }
    MergedBodiesSystem* merged = nullptr;
};

// Deadly drains 18 per second, and five seconds of that make 90.
TEST_F(MergedBodiesTest, StayingInsideForTheWholeFiveSecondsInDeadlyCostsNinety) {
    for (std::uint32_t seed : {2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        wake("Deadly", seed);
        place(spot());
        step(3);
        comeOutNextFrame();
        // No burst for being there when they come out: the first step inside is the entry.
        const float first = drain(2);
        // At most one frame of drain, 0.36, may fall in these two frames.
        EXPECT_LT(first, 18.0f * 0.02f + 1e-3f);
        // Runs past the end of the stay, so the sum covers the whole visit. The 0.8 allowed is
        // about two frames of drain.
        const float rest = drainSeconds(5.2);
        EXPECT_TRUE(merged->MergedBodiesEnd);
        EXPECT_NEAR(first + rest, 90.0f, 0.8f);
        EXPECT_TRUE(PlayerManager::MergedBodiesKilled);
    }
}

TEST_F(MergedBodiesTest, DrainRatesFollowTheDifficulty) {
    struct Case {
        const char* mode;
        float perSecond;
    };
    for (const Case& c : {Case{"Easy", 2}, Case{"Normal", 6}, Case{"Hard", 14}, Case{"Nightmare", 6}}) {
        SCOPED_TRACE(c.mode);
        wake(c.mode, 7);
        place(spot());
        step(3);
        comeOutNextFrame();
        // Skips the appearance and the entry, so the measurement holds nothing but steady drain:
        // 28 give or take 0.42 in Hard.
        step(2);
        EXPECT_NEAR(drainSeconds(2.0), c.perSecond * 2.0f, c.perSecond * 0.03f);
    }
}

TEST_F(MergedBodiesTest, WhileAProtectiveSpellRunsTheyDoNoDamage) {
    bool* spells[] = {&CrossShieldSpellSystem::CrossShieldSpellActive, &JohnWakeUpSystem::JohnWakeUpActive,
                      &GhostPoisonSystem::GhostPoisonActive};
    for (bool* spell : spells) {
        wake("Deadly", 5);
        *spell = true;
        place(spot());
        step(3);
        comeOutNextFrame();
        // Three seconds lie within the five-second stay, so they are out the whole time.
        EXPECT_FLOAT_EQ(drainSeconds(3.0), 0.0f);
        EXPECT_FALSE(PlayerManager::MergedBodiesKilled);
    }
}

TEST_F(MergedBodiesTest, TheStartAnimationShowsTheBodyAndTheCycleRunsOnKotilsTimes) {
    wake("Normal", 12);
    engine::GameObject* body = merged->MergedBodies.get();
    engine::Animator* main = merged->MainAnimator.get();
    const float wait = merged->MergedBodiesAttackTime;
    EXPECT_GE(wait, 5.0f);
    EXPECT_LE(wait, 15.0f);
    EXPECT_FALSE(body->activeSelf());
    while (!merged->MergedBodiesStart) step();
    // The start flag rises first; the body is checked a frame later, once the animation has had
    // its turn.
    step();
    EXPECT_TRUE(body->activeSelf());
    EXPECT_TRUE(main->currentStateInfo().isName("Merged Bodies Start"));
    EXPECT_TRUE(merged->MergedBodiesAttackArea->enabled());
    EXPECT_LT(engine::mathf::distance(merged->transform().position(), spot()), 1e-3f);
    while (!merged->MergedBodiesEnd) step();
    EXPECT_NEAR(merged->MergedBodiesAttackTimer - wait, 5.0f, 0.03f);
    EXPECT_FALSE(merged->MergedBodiesAttackArea->enabled());
    EXPECT_TRUE(main->currentStateInfo().isName("Merged Bodies End"));
    seconds(2.0);
    EXPECT_FALSE(body->activeSelf());
    while (merged->MergedBodiesStart) step();
    // The loop above ends in the very frame of the reset, so this timer must read zero, not merely
    // something small.
    EXPECT_NEAR(merged->MergedBodiesResetTimer, 0.0f, 1e-6f);
    EXPECT_GE(merged->MergedBodiesAttackTime, 5.0f);
    EXPECT_FALSE(body->activeSelf());
}

} // namespace
