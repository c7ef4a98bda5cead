// How the maid finds the player in the real house: coming too close, the lantern in her face, her
// eyes; how she loses the player again; and the spells that blind her or rest the horror events.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/PortalEyesSpellSystem.h"
#include "game/curses/WatchSpellSystem.h"
#include "game/player/PlayerActionSystem.h"
#include "enemies/MaidFixture.h"

namespace {

using engine::Vec3;
using game::PlayerManager;
using Branch = game::MaidSystem::Branch;

class MaidSensesTest : public MaidFixture {
protected:
    engine::GameObject& horrorActions() { return *find("House/Horror Actions"); }
    // Starts the spell of a page the way the book does: its operation, then its object shown.
    void useTool(int page, const char* op) {
        engine::GameObject* t = manager->PlayerTools.at(static_cast<std::size_t>(page)).get();
        ASSERT_NE(t, nullptr);
        bool called = false;
        for (const auto& c : t->components())
            if (c->type().findOp(op)) called = c->callOperation(op);
        ASSERT_TRUE(called) << op;
        t->setActive(true);
    }
    // She idles in the west corridor facing west, the player behind her in the hall facing her,
    // the lantern off (its light on her would give the player away).
    void behindHer(float distance) {
        PlayerManager::MyPlayerManager->FlashlightOff();
        keepIdling();
        placeMaid({3.0f, 0.0f, 6.75f}, -90.0f);
        standAt({3.0f + distance, 0.0f, 6.75f}, -90.0f);
        step(3);
    }
};

TEST_F(MaidSensesTest, WalkingUpBehindHerSheAttacksTheMomentThePlayerIsWithinFourUnits) {
    for (std::uint32_t seed : {3u, 9u, 21u}) {
        SCOPED_TRACE(seed);
        startGame(seed);
        behindHer(6.0f);
        ASSERT_FALSE(MaidSystem::MaidAttacking);
        ASSERT_TRUE(horrorActions().activeSelf());
        walk(1.0f);
        ASSERT_TRUE(until([&] { return maid->PlayerMaidTempDistance < MaidSystem::kProximity; }, 3.0));
        // In that very frame: no alert pause, whether or not she sees the player.
        EXPECT_TRUE(MaidSystem::MaidAttacking);
        EXPECT_FALSE(sees()) << "she faces away";
        EXPECT_EQ(maid->MaidTimer_Attack, 0.0f) << "no freeze";
        EXPECT_FALSE(horrorActions().activeSelf()) << "the horror events rest";
        EXPECT_TRUE(maid->HoldsHorrorActionsOff());
        EXPECT_TRUE(maid->PlayerLocalAlert) << "she heard the player";
        EXPECT_LT(glm::distance(maid->PlayerLocalAlertPosition, bodyAt()), 0.1f);
        walk(0.0f);
        step();
        EXPECT_TRUE(branch() == Branch::AttackPursuit || branch() == Branch::AttackStrike) << state();
        EXPECT_TRUE(maid->PlayerLocalAlert) << "kept for after the attack";
    }
}

TEST_F(MaidSensesTest, AHiddenPlayerCloseBehindHerGoesUnnoticed) {
    startGame(4);
    behindHer(8.0f);
    // Hidden (the body, its collider and camera switched off, as a hiding place does), then as
    // close behind her as before.
    PlayerManager::MyPlayerManager->PlayerDisable();
    standAt({6.5f, 0.0f, 6.75f}, -90.0f);
    step(100);
    EXPECT_NEAR(maid->PlayerMaidTempDistance, std::sqrt(3.5f * 3.5f + 1.65f * 1.65f), 0.2f);
    EXPECT_FALSE(MaidSystem::MaidAttacking);
    EXPECT_FALSE(maid->PlayerLocalAlert);
    EXPECT_FALSE(sees());
    EXPECT_TRUE(horrorActions().activeSelf());
    EXPECT_EQ(branch(), Branch::PatrolIdle);
}

TEST_F(MaidSensesTest, TheLanternOnHerGivesThePlayerAwayWhereverSheLooks) {
    struct Case {
        const char* what;
        bool lantern, aimAtHer;
        bool alerted;
    };
    const Case cases[] = {{"lantern on, aim on her", true, true, true},
                          {"lantern off, aim on her", false, true, false},
                          {"lantern on, aim at the floor", true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startGame(6);
        behindHer(6.0f); // outside her sight cone, beyond her hearing, within the aim's 7 units
        if (c.lantern) PlayerManager::MyPlayerManager->FlashlightOn();
        else PlayerManager::MyPlayerManager->FlashlightOff();
        if (c.aimAtHer) run("aim Enemies/Maid");
        else run("look -90 80");
        step(3);
        EXPECT_EQ(game::PlayerActionSystem::MaidCameraSensor, c.aimAtHer);
        EXPECT_EQ(sees(), c.alerted);
        EXPECT_FALSE(maid->MaidSensorDetect->InView) << "not through her eyes";
        EXPECT_EQ(branch() == Branch::AlertPause, c.alerted) << state();
    }
}

// Her eyes keep their last answer while the player is outside their cone: she is turned toward the
// player's new place for a frame, so that they look (through the walls) and let go.
TEST_F(MaidSensesTest, SheLosesThePlayerOnlyUnseenAndBeyondTenUnitsThenSearchesWhereThePlayerWas) {
    const auto glance = [this] {
        const Vec3 d = bodyAt() - maidAt();
        maidObject->transform().setRotation(engine::mathf::euler(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
        step();
        EXPECT_FALSE(maid->MaidSensorDetect->InView);
    };
    for (std::uint32_t seed : {5u, 17u}) {
        SCOPED_TRACE(seed);
        startGame(seed, "Easy");
        game::PlayerManager::GodMode = true;
        PlayerManager::MyPlayerManager->FlashlightOff();
        // She sees the player down the corridor, freezes, then comes.
        placeMaid({1.0f, 0.0f, 6.75f}, 90.0f);
        keepIdling();
        standAt({7.5f, 0.0f, 6.75f}, -90.0f);
        ASSERT_TRUE(until([&] { return MaidSystem::MaidAttacking; }, 3.0));
        maid->MaidRandom_AttackMovementType = 0; // she walks after the player
        EXPECT_TRUE(sees());

        // Up on the gallery, out of her sight (the floor between) but within ten units: the attack
        // goes on.
        standAt({8.5f, 3.0f, 6.75f}, 0.0f);
        glance();
        ASSERT_LT(cameraDistance(), 10.0f);
        seconds(2.5);
        EXPECT_LT(cameraDistance(), 10.0f);
        EXPECT_FALSE(sees());
        EXPECT_TRUE(MaidSystem::MaidAttacking);
        EXPECT_EQ(branch(), Branch::AttackPursuit);

        // The far corner of the kitchen, sixteen units from her: lost once her eyes let go, two
        // seconds after she last saw the player.
        placeMaid({1.0f, 0.0f, 6.75f}, 90.0f);
        maid->MaidSensorDetect->PlayerAlert = true; // as if she had seen the player a moment ago
        maid->MaidSensorDetect->CoolDownTimer = 0.0f;
        const Vec3 hideout(15.4f, 0.0f, 13.0f);
        standAt(hideout, 180.0f);
        glance();
        int frames = 1, unseenFar = 0;
        for (; frames < 200 && MaidSystem::MaidAttacking; ++frames) {
            // Her eyes may let go after her decision of the frame: she gives up in the next.
            unseenFar = !sees() && cameraDistance() > 10.0f ? unseenFar + 1 : 0;
            ASSERT_LE(unseenFar, 1) << "frame " << frames;
            step();
        }
        ASSERT_FALSE(MaidSystem::MaidAttacking) << (sees() ? "seeing, " : "") << cameraDistance();
        EXPECT_EQ(branch(), Branch::AttackPursuit) << "the frame she gave up";
        EXPECT_NEAR(frames * 0.02, 2.0, 0.05) << "as soon as her eyes let go";
        EXPECT_GT(cameraDistance(), 10.0f);
        EXPECT_TRUE(maid->MaidAttackingPlaceCheck);
        EXPECT_LT(glm::distance(maid->MaidAttackingPlaceCheckLocation, bodyAt()), 0.1f) << "where the player was";
        step();
        EXPECT_EQ(branch(), Branch::SearchErrand);
        EXPECT_TRUE(maid->MaidAnimator->getBool("Walk"));
        EXPECT_TRUE(maid->MaidAttackParticle->activeSelf());

        // Seen on the way (down the east corridor, toward the kitchen door): alerted again.
        ASSERT_TRUE(until([&] { return maidAt().x > 10.8f && maidAt().z > 6.0f && maidAt().z < 7.5f; }, 30.0))
            << state();
        EXPECT_EQ(branch(), Branch::SearchErrand);
        standAt({15.6f, 0.0f, 6.75f}, -90.0f);
        ASSERT_TRUE(until([&] { return branch() != Branch::SearchErrand; }, 0.5));
        EXPECT_EQ(branch(), Branch::AlertPause);
        EXPECT_TRUE(sees());
        EXPECT_FALSE(maid->MaidAttackingPlaceCheck);
        game::PlayerManager::GodMode = false;
    }
}

TEST_F(MaidSensesTest, ThePortalEyesEndTheMomentSheIsAlerted) {
    startGame(22);
    PlayerManager::MyPlayerManager->FlashlightOff();
    keepIdling();
    placeMaid({1.0f, 0.0f, 6.75f}, 90.0f);
    standAt({14.0f, 0.0f, 11.0f}, 0.0f); // the kitchen: out of her sight
    step();
    useTool(1, "PortalEyesSpellStart");
    seconds(1.0);
    ASSERT_TRUE(game::PortalEyesSpellSystem::PortalEyesSpellActive);
    EXPECT_FALSE(horrorActions().activeSelf()) << "the spell rests the horror events";
    standAt({7.5f, 0.0f, 6.75f}, -90.0f); // down the corridor, in her sight
    ASSERT_TRUE(until([&] { return sees(); }, 0.5));
    seconds(0.1);
    EXPECT_FALSE(game::PortalEyesSpellSystem::PortalEyesSpellActive);
    EXPECT_TRUE(horrorActions().activeSelf()) << "woken again as the spell ends";
}

// The poison switches her eyes off: a maid who saw the player a moment ago sees nothing while it
// holds, so she can lose the player.
TEST_F(MaidSensesTest, TheGhostPoisonBlindsHer) {
    startGame(23);
    game::PlayerManager::GodMode = true;
    PlayerManager::MyPlayerManager->FlashlightOff();
    keepIdling();
    placeMaid({1.0f, 0.0f, 6.75f}, 90.0f);
    standAt({7.5f, 0.0f, 6.75f}, -90.0f);
    ASSERT_TRUE(until([&] { return MaidSystem::MaidAttacking; }, 3.0));
    useTool(2, "GhostPoisonStart");
    ASSERT_TRUE(until([&] { return !maid->MaidSensorDetect->gameObject().activeInHierarchy(); }, 5.0))
        << "after its use animation";
    step();
    EXPECT_FALSE(sees()) << "her eyes are shut";
    EXPECT_FALSE(maid->MaidSensorDetect->InView);
    // Off she goes to where the player was, once the player is far.
    placeMaid({1.0f, 0.0f, 6.75f}, 90.0f);
    standAt({15.4f, 0.0f, 13.0f}, 180.0f);
    step(3);
    EXPECT_FALSE(MaidSystem::MaidAttacking);
    EXPECT_TRUE(maid->MaidAttackingPlaceCheck);
    game::PlayerManager::GodMode = false;
}

// The horror events rest while she is close to the player; she wakes them when the player is gone,
// but never while a spell that rests them itself still holds.
TEST_F(MaidSensesTest, SheWakesOnlyTheHorrorEventsSheHerselfPutToRest) {
    startGame(24);
    game::PlayerManager::GodMode = true;
    PlayerManager::MyPlayerManager->FlashlightOff();
    keepIdling();
    placeMaid({3.0f, 0.0f, 6.75f}, -90.0f);
    const auto near = [&] { standAt({5.5f, 0.0f, 6.75f}, -90.0f); step(2); };
    const auto away = [&] {
        standAt({14.0f, 0.0f, 11.0f}, 0.0f);
        placeMaid({3.0f, 0.0f, 6.75f}, -90.0f);
        keepIdling();
        MaidSystem::MaidAttacking = false;
        maid->MaidSensorDetect->PlayerAlert = maid->MaidSensorDetect->InView = false;
        maid->PlayerLocalAlert = false; // what she heard: she would go and look
        step(2);
    };
    near();
    EXPECT_FALSE(horrorActions().activeSelf());
    away();
    EXPECT_TRUE(horrorActions().activeSelf()) << "hers to wake";

    // Resting by her when the Watch spell begins: the spell's now, not hers to wake.
    near();
    useTool(4, "WatchSpellStart");
    step();
    ASSERT_TRUE(game::WatchSpellSystem::WatchSpellActive);
    away();
    EXPECT_FALSE(horrorActions().activeSelf()) << "the spell still holds";
    EXPECT_FALSE(maid->HoldsHorrorActionsOff());
    // Close to her again and away again while the spell holds: still the spell's.
    near();
    away();
    EXPECT_FALSE(horrorActions().activeSelf());
    ASSERT_TRUE(until([] { return !game::WatchSpellSystem::WatchSpellActive; }, 65.0));
    step();
    EXPECT_TRUE(horrorActions().activeSelf()) << "woken by the spell's end";
    game::PlayerManager::GodMode = false;
}

} // namespace
