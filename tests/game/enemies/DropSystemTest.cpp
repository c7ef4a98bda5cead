// The loose things of the house in the real "Game" scene, bumped by a walking player.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/DropSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerManager.h"
#include "game/support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::DropSystem;
using game::MaidSystem;
using game::PlayerManager;

// Walks a real player into the scene's loose objects and reads both ends of the result: the
// object's own motion and sounds, and the errand left on the maid.
class DropSystemTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        loadGame(9);
        maid = find("Enemies/Maid")->getComponent<MaidSystem>();
        ASSERT_NE(maid, nullptr);
        drops = engine::SceneManager::activeScene()->findObjectsOfType<DropSystem>(true);
    }
    Vec3 bodyAt() { return PlayerManager::MyPlayerMain->transform().position(); }
    Vec3 at(DropSystem& d) { return d.transform().position(); }

    // A way to walk up to the object: a direction from it over open floor.
    std::optional<Vec3> approach(DropSystem& d) {
        // Tries eight directions 45 degrees apart and takes the first free one; k = 2, for
        // example, is +X.
        for (int k = 0; k < 8; ++k) {
            const float a = glm::radians(45.0f * static_cast<float>(k));
            const Vec3 dir(std::sin(a), 0.0f, std::cos(a));
            // Raised 0.35 m, the sphere of radius 0.2 stays 0.15 m above the object's origin, so
            // the floor does not count as an obstacle.
            const Vec3 from = at(d) + Vec3(0.0f, 0.35f, 0.0f) + dir * 0.2f;
            // The sweep takes the sphere's centre to 1 m from the object, beyond the 0.7 m at
            // which bump() places the player.
            if (!engine::Physics::sphereCast(from, 0.2f, dir, 0.8f)) return dir;
        }
        return std::nullopt;
    }
    // Stands 0.7 m off the object and walks into it until `done` (at most 1.5 s).
    template <class F> void bump(DropSystem& d, const Vec3& dir, F done) {
        const Vec3 floor = at(d) + dir * 0.7f;
        stand({floor.x, d.transform().position().y, floor.z}, at(d) + Vec3(0.0f, 0.1f, 0.0f));
        walk(done);
    }
    // About 75 frames at the default limit. done() is asked before each step, so a condition that
    // already holds moves nobody. The input is released on both ways out, or the player would keep
    // walking during later checks.
    template <class F> void walk(F done, double limit = 1.5) {
        run("input move 0 1");
        for (int i = 0; i < static_cast<int>(limit / 0.02) && !done(); ++i) step();
        run("input move 0 0");
    }
    int soundsPlaying(DropSystem& d) {
        return static_cast<int>(std::count_if(d.DropSounds.begin(), d.DropSounds.end(),
                                              [](const auto& s) { return s && s->IsPlaying(); }));
    }
    // Must come before a walk that waits for PlayerDropActive: a flag left from an earlier bump
    // would end it before the first step.
    void forgetErrand() {
        maid->PlayerDropActive = false;
        maid->CurrentPlayerDropPosition = Vec3(0.0f);
    }

    MaidSystem* maid = nullptr;
    std::vector<DropSystem*> drops;
};

TEST_F(DropSystemTest, EveryLooseThingHopsKnocksAndCallsTheMaidToWhereThePlayerStood) {
    ASSERT_GE(drops.size(), 15u) << "bottles, tins, buckets and toys through the rooms";
    for (DropSystem* d : drops) {
        SCOPED_TRACE(d->gameObject().path());
        EXPECT_EQ(d->MyMaidSystem.get(), maid) << "wired to the maid";
        ASSERT_FALSE(d->DropSounds.empty());
        ASSERT_NE(d->MyRigidbody.get(), nullptr);
        EXPECT_FALSE(d->MyRigidbody->isKinematic());
        const auto dir = approach(*d);
        ASSERT_TRUE(dir) << "open floor round it";
        forgetErrand();
        // Keeps the highest upward speed seen, since gravity soon eats into it.
        float hop = 0.0f;
        bump(*d, *dir, [&] {
            hop = std::max(hop, d->MyRigidbody->velocity().y);
            return maid->PlayerDropActive;
        });
        ASSERT_TRUE(maid->PlayerDropActive) << "the walk met it";
        // When the time limit ends the walk, done() is not asked after the last step, so that
        // frame is sampled here.
        hop = std::max(hop, d->MyRigidbody->velocity().y);
        EXPECT_GT(hop, 1.0f) << "it hops";
        // Compared exactly: the maid must hold the very position the object noted, while the next
        // check allows for the player having moved since.
        EXPECT_EQ(maid->CurrentPlayerDropPosition, d->CurrentPlayerPosition);
        EXPECT_LT(engine::mathf::distance(maid->CurrentPlayerDropPosition, bodyAt()), 0.3f);
        EXPECT_EQ(soundsPlaying(*d), 1) << "one knock";
        // Gives the object and its knock time to settle before the next one is tried.
        seconds(1.0);
    }
}

TEST_F(DropSystemTest, WhileAnEnemyAttacksABumpIsIgnored) {
    DropSystem* d = drops.front();
    const auto dir = approach(*d);
    ASSERT_TRUE(dir);
    forgetErrand();
    MaidSystem::MaidAttacking = true;
    float hop = 0.0f;
    const Vec3 start = at(*d);
    bump(*d, *dir, [&] {
        hop = std::max(hop, d->MyRigidbody->velocity().y);
        // No errand will come to end this walk, so 5 cm of movement stands as proof of contact.
        return engine::mathf::distance(at(*d), start) > 0.05f; // pushed: they met
    });
    EXPECT_GT(engine::mathf::distance(at(*d), start), 0.05f) << "the walk met it";
    // Not zero, because a plain push may lift the object a little; the limit is the speed a real
    // hop must exceed.
    EXPECT_LT(hop, 1.0f) << "no hop";
    EXPECT_EQ(soundsPlaying(*d), 0) << "no knock";
    EXPECT_FALSE(maid->PlayerDropActive) << "no call";
}

TEST_F(DropSystemTest, ASecondBumpWhileTheKnockStillSoundsLeavesItPlaying) {
    // The bucket's single knock rings longest.
    auto it = std::find_if(drops.begin(), drops.end(), [](DropSystem* d) { return d->DropSounds.size() == 1; });
    ASSERT_NE(it, drops.end());
    DropSystem& d = **it;
    const auto dir = approach(d);
    ASSERT_TRUE(dir);
    bump(d, *dir, [&] { return maid->PlayerDropActive; });
    ASSERT_TRUE(maid->PlayerDropActive);
    engine::AudioSource& knock = *d.DropSounds[0];
    ASSERT_TRUE(knock.IsPlaying());
    // Back off and walk into it again.
    run("input move 0 -1");
    seconds(0.3);
    // The first bump's flag is still set and would stop the second walk at once.
    forgetErrand();
    walk([&] { return maid->PlayerDropActive; });
    ASSERT_TRUE(maid->PlayerDropActive) << "the second bump still calls her";
    EXPECT_TRUE(knock.IsPlaying());
    // Backing off alone took 0.3 s, so a restarted sound would read less than this.
    EXPECT_GT(knock.time(), 0.3f) << "the first knock goes on; it is not started again";
    // With a single sound, index 0 is the one valid draw.
    EXPECT_EQ(d.DropSoundsRandom, 0) << "the next sound is drawn among the one there is";
}

} // namespace
