// The maid's curses in the real "Game" scene: dropped by her, bumped into by a walking player.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiImage.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/enemies/MaidCurseSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerManager.h"
#include "game/support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::MaidCurseSystem;
using game::MaidSystem;
using game::PlayerManager;

// Plays the maid's curse objects through their life in a loaded game: carried, dropped, lying on
// the floor, holding the player, breaking and gone. SetUp finds the maid and stands the player in
// the hall; the contact tests then call dropAhead to lay a curse in the way and walkUntil to bump
// into it, so the curse is set off by simulated walking and not by a direct call. Results are read
// from the curse, the maid, the HUD and the static PlayerManager fields.
constexpr const char* kCam = "Player/PlayerJoystick/PlayerCamera_Joystick";

class MaidCurseTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        loadGame(6);
        maid = find("Enemies/Maid")->getComponent<MaidSystem>();
        ASSERT_NE(maid, nullptr);
        // The middle of the hall, facing north over open floor.
        stand({8.2f, 0.0f, 2.8f}, {8.2f, 1.0f, 6.0f});
    }
    GameObject& body() { return *PlayerManager::MyPlayerMain.get(); }
    Vec3 bodyAt() { return body().transform().position(); }
    bool walkLocked() { return !body().getComponent<game::PlayerBodyController>()->PlayerControllerActive; }

    // The maid, wherever she is, drops her next curse on the floor a metre ahead of the player.
    MaidCurseSystem* dropAhead() {
        // Only the x and z of the forward vector are kept and then normalised again, so the point
        // is a full metre away along the floor.
        const Vec3 ahead = bodyAt() + glm::normalize(Vec3(body().transform().forward().x, 0.0f,
                                                          body().transform().forward().z));
        // The drop lands on the -x side of her by the distance passed in, so she is put 0.5 to the
        // +x side of the target: a player at (8.2, 2.8) facing north gives a target at z 3.8, she
        // stands at x 8.7 and the curse falls at x 8.2.
        maid->transform().setPosition({ahead.x + 0.5f, 0.0f, ahead.z});
        const std::int32_t next = maid->MaidCurseCounter;
        maid->DropMaidCurse(0.5f);
        // The counter is the index of the next curse to drop. If it has not moved on by one,
        // nothing was dropped and the caller gets null, which it must check before use.
        if (maid->MaidCurseCounter != next + 1) return nullptr;
        seconds(1.0); // it falls and settles
        return maid->MaidCurse[static_cast<std::size_t>(next)]->getComponent<MaidCurseSystem>();
    }
    // Walks forward until `done` or for at most `limit` seconds, then stands still.
    template <class F> void walkUntil(F done, double limit = 1.5) {
        // The move input stays held across steps until it is set back to zero, hence the release
        // and the extra step after the loop.
        run("input move 0 1");
        // The condition is tested before each step of 0.02 s, so 1.5 s allows about 75 steps.
        // Running out of time ends the walk silently; callers have to check the condition
        // themselves.
        for (int i = 0; i < static_cast<int>(limit / 0.02) && !done(); ++i) step();
        run("input move 0 0");
        step();
    }
    // True only when both lights are shown, so a false result means that at least one is off, not
    // necessarily both.
    bool lightsShown() { return find(std::string(kCam) + "/Lantern")->activeSelf() && find(std::string(kCam) + "/Flashlight")->activeSelf(); }
    GameObject* countdown() { return find("HUD/Maid Curse Countdown"); }

    MaidSystem* maid = nullptr;
};

TEST_F(MaidCurseTest, ADroppedCurseLiesInactiveUntilThePlayerWalksIntoIt) {
    MaidCurseSystem* curse = dropAhead();
    ASSERT_NE(curse, nullptr);
    GameObject& object = curse->gameObject();
    EXPECT_EQ(object.tag(), "Maid Curse");
    EXPECT_EQ(object.transform().parent(), nullptr) << "no longer carried";
    EXPECT_TRUE(object.activeInHierarchy());
    EXPECT_NEAR(object.transform().position().y, 0.0f, 0.1f) << "on the floor";
    EXPECT_FALSE(curse->CurseActive);
    EXPECT_FALSE(curse->CurseEffect->activeSelf());
    EXPECT_FALSE(countdown()->activeSelf());
    EXPECT_FALSE(curse->MyRigidbody->isKinematic());
    // The timer is still at its full 20 s after the second spent settling: lying on the floor does
    // not use it up.
    EXPECT_FLOAT_EQ(curse->CurseBreakTimer, 20.0f);
}

TEST_F(MaidCurseTest, UnderTheGhostPoisonABumpDoesNothing) {
    MaidCurseSystem* curse = dropAhead();
    ASSERT_NE(curse, nullptr);
    // Only the flag is set, after the drop; no poison object is started, so nothing but the flag
    // can explain the missing effect.
    game::GhostPoisonSystem::GhostPoisonActive = true;
    const Vec3 start = bodyAt();
    const Vec3 lying = curse->transform().position();
    // The curse lies 1 m ahead, so walking 1.4 m has to cross it. The push it receives proves the
    // contact; without that check, the ones after it would also pass for a player who had missed
    // it.
    walkUntil([&] { return engine::mathf::distance(bodyAt(), start) > 1.4f; });
    EXPECT_GT(engine::mathf::distance(curse->transform().position(), lying), 0.05f) << "the walk met it";
    EXPECT_FALSE(curse->CurseActive);
    EXPECT_FALSE(maid->MaidCurseActive);
    EXPECT_FALSE(walkLocked());
    EXPECT_FALSE(countdown()->activeSelf());
    EXPECT_FLOAT_EQ(PlayerManager::PlayerHealth, 100.0f);
}

TEST_F(MaidCurseTest, TheCurseHoldsThePlayerTwentySecondsCallsTheMaidThenBreaksAndSinksAway) {
    MaidCurseSystem* curse = dropAhead();
    ASSERT_NE(curse, nullptr);
    walkUntil([&] { return curse->CurseActive; });
    ASSERT_TRUE(curse->CurseActive) << "the walk met the curse";

    EXPECT_TRUE(maid->MaidCurseActive) << "she is called";
    EXPECT_LT(engine::mathf::distance(maid->CurrentMaidCursePosition, bodyAt()), 0.3f) << "to where the player is";
    // Both positions are compared exactly because they record one moment, while the body may move
    // on a little in the step after contact, which is why the check above allows 0.3.
    EXPECT_EQ(curse->CurrentPlayerPosition, maid->CurrentMaidCursePosition);
    EXPECT_TRUE(walkLocked());
    EXPECT_TRUE(curse->CurseEffect->activeSelf());
    EXPECT_TRUE(countdown()->activeSelf());
    EXPECT_FALSE(lightsShown()) << "the curse takes the player's light";
    EXPECT_TRUE(PlayerManager::MaidCurseKilled);
    EXPECT_FLOAT_EQ(curse->CurseSound->MaxDistance, 10.0f);

    // Held: once the step that carried the player in has died away, walking goes nowhere;
    // looking still works.
    seconds(1.0);
    const Vec3 held = bodyAt();
    // The condition is never true, so the walk input is held for the full 2 s.
    walkUntil([] { return false; }, 2.0);
    EXPECT_LT(engine::mathf::distance(bodyAt(), held), 0.05f);
    run("look 90 0");
    step();
    EXPECT_NEAR(engine::mathf::eulerAngles(body().transform().rotation()).y, 90.0f, 0.5f);
    // The ring is the timer times 5 over 100: 20 s left gives 1.0, a full ring, and 17 s left
    // gives 0.85. Health follows the same clock, so at 17 s it should be about 97.
    EXPECT_NEAR(curse->CurseBreakTimerUI->fillAmount(), curse->CurseBreakTimer * 5.0f / 100.0f, 1e-4f);
    EXPECT_NEAR(PlayerManager::PlayerHealth, 100.0f - (20.0f - curse->CurseBreakTimer), 0.05f)
        << "a point of health for every second held";

    int frames = 0;
    // 1200 steps are 24 s, more than the whole hold, so a curse that never breaks fails the assert
    // below instead of looping forever.
    while (!curse->CurseBreak && frames < 1200) {
        step();
        ++frames;
    }
    ASSERT_TRUE(curse->CurseBreak);
    EXPECT_FALSE(curse->CurseActive);
    EXPECT_NEAR(PlayerManager::PlayerHealth, 80.0f, 0.3f) << "one point a second for 20 s";
    EXPECT_FALSE(walkLocked()) << "walking is free at once";
    EXPECT_FALSE(maid->MaidCurseActive) << "her errand is called off";
    EXPECT_TRUE(curse->CurseBreakSound->IsPlaying());
    EXPECT_FALSE(lightsShown()) << "the light comes back only after the break sound";

    // While it breaks: no longer touchable, sinking, its hum fading.
    const float effectY = curse->CurseEffect->transform().position().y;
    // Height and volume are sampled as the break begins; one second later the effect should be 1
    // unit lower and the hum 0.5 quieter.
    const float hum = curse->CurseSound->volume();
    seconds(1.0);
    EXPECT_FALSE(curse->MyCollider->enabled());
    EXPECT_TRUE(curse->MyRigidbody->isKinematic());
    EXPECT_NEAR(curse->CurseEffect->transform().position().y, effectY - 1.0f, 0.05f);
    EXPECT_NEAR(curse->CurseSound->volume(), hum - 0.5f, 0.05f);
    EXPECT_FALSE(lightsShown());

    // The handle can be asked whether the object still exists, which the raw curse pointer cannot.
    // The ring is fetched now because it is reached through the curse, which is gone after the
    // wait.
    const engine::Handle<GameObject> object(&curse->gameObject());
    engine::UiImage* ring = curse->CurseBreakTimerUI.get();
    seconds(2.0);
    EXPECT_FALSE(object) << "destroyed once its break sound has ended";
    EXPECT_TRUE(lightsShown());
    EXPECT_FALSE(countdown()->activeSelf());
    EXPECT_FLOAT_EQ(ring->fillAmount(), 1.0f);
    EXPECT_NEAR(PlayerManager::PlayerHealth, 80.0f, 0.3f);
}

TEST_F(MaidCurseTest, DyingUnderTheCurseShowsItsIconOnTheGameOverPanel) {
    MaidCurseSystem* curse = dropAhead();
    ASSERT_NE(curse, nullptr);
    // At one point a second, 2 points are used up about 2 s after contact, inside the 2.5 s wait.
    PlayerManager::PlayerHealth = 2.0f;
    walkUntil([&] { return curse->CurseActive; });
    ASSERT_TRUE(curse->CurseActive);
    seconds(2.5);
    EXPECT_LT(PlayerManager::PlayerHealth, 0.0f);
    EXPECT_TRUE(find("HUD/Game Over Panel")->activeSelf());
    EXPECT_TRUE(find("HUD/Game Over Panel/Icons/Maid Curse")->activeSelf());
    EXPECT_FALSE(find("HUD/Game Over Panel/Icons/Maid")->activeSelf());
}

TEST_F(MaidCurseTest, SheDropsHerCursesOneByOneBesideHerUntilTheListIsUsedUp) {
    ASSERT_EQ(maid->MaidCurse.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        GameObject& carried = *maid->MaidCurse[i];
        EXPECT_FALSE(carried.activeSelf()) << "carried asleep";
        EXPECT_EQ(carried.transform().parent()->parent(), &maid->transform());
        // Steps of 0.6 along z, from 2.0 to 4.4, keep the five curses from being dropped on one
        // spot.
        const Vec3 at(8.2f, 0.0f, 2.0f + 0.6f * static_cast<float>(i)); // over the hall's open floor
        maid->transform().setPosition(at);
        maid->DropMaidCurse(0.7f);
        EXPECT_EQ(maid->MaidCurseCounter, static_cast<std::int32_t>(i + 1));
        EXPECT_TRUE(carried.activeSelf());
        EXPECT_EQ(carried.transform().parent(), nullptr);
        // Checked before any step, while the curse is still where it was released: for the first
        // one, she is at (8.2, 0, 2.0) and it is at (7.5, 0.4, 2.0).
        EXPECT_LT(engine::mathf::distance(carried.transform().position(), at + Vec3(-0.7f, 0.4f, 0.0f)), 1e-4f);
    }
    // A sixth call, with the list used up, must leave the counter at 5 and not index past the end.
    maid->DropMaidCurse(0.5f);
    EXPECT_EQ(maid->MaidCurseCounter, 5) << "none left";
    step(30);
    for (const auto& handle : maid->MaidCurse) EXPECT_NEAR(handle->transform().position().y, 0.0f, 0.1f);
}

} // namespace
