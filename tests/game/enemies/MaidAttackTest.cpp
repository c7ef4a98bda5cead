// The maid's reach in the real house: what touching her costs on each difficulty, the pull on the
// player's view, the spells that make her recoil or end early, her curses underfoot and the hiding
// places that stay shut while she attacks.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/Wardrobe_Interaction.h"
#include "game/player/MouseLook.h"
#include "enemies/MaidFixture.h"

namespace {

using engine::Vec3;
using game::PlayerManager;
using Branch = game::MaidSystem::Branch;

constexpr Vec3 kHall(8.0f, 0.0f, 3.0f);

class MaidAttackTest : public MaidFixture {
protected:
    // The player in the middle of the hall facing west (-x), the lantern off; she stands `gap`
    // units in front, facing the player.
    void faceToFace(float gap) {
        PlayerManager::MyPlayerManager->FlashlightOff();
        standAt(kHall, -90.0f);
        keepIdling();
        placeMaid(kHall + Vec3(-gap, 0.0f, 0.0f), 90.0f);
    }
    engine::GameObject* tool(const std::string& name) {
        return find("Player/PlayerJoystick/PlayerTools_Joystick/PlayerTools/" + name);
    }
    void startTool(const std::string& name, const char* op) {
        engine::GameObject* t = tool(name);
        ASSERT_NE(t, nullptr) << name;
        bool called = false;
        for (const auto& c : t->components())
            if (c->type().findOp(op)) called = c->callOperation(op);
        ASSERT_TRUE(called) << op;
        t->setActive(true);
    }
    bool gameOver() { return find("HUD/Game Over Panel")->activeSelf(); }
    engine::Transform& view() { return PlayerManager::MyPlayerCamera->transform(); }
    float angleToHerEyes() {
        const Vec3 eyes = maid->MaidSensorDetect->transform().position();
        return engine::mathf::angle(view().forward(), eyes - view().position());
    }
};

TEST_F(MaidAttackTest, StayingInHerReachCostsHealthAtTheRateOfTheDifficulty) {
    struct Case {
        const char* difficulty;
        float perSecond;
    };
    for (const Case c : {Case{"Easy", 2.0f}, Case{"Normal", 4.0f}, Case{"Hard", 8.0f}, Case{"Deadly", 16.0f},
                         Case{"Other", 4.0f}}) {
        SCOPED_TRACE(c.difficulty);
        startGame(31, c.difficulty);
        faceToFace(0.9f);
        ASSERT_TRUE(until([&] { return maid->MaidAttackingStart; }, 0.2)) << "in her reach";
        EXPECT_TRUE(maid->PlayerAlertPause);
        const float before = PlayerManager::PlayerHealth;
        seconds(2.0);
        EXPECT_NEAR(before - PlayerManager::PlayerHealth, 2.0f * c.perSecond, c.perSecond * 0.03f);
        EXPECT_TRUE(PlayerManager::MaidKilled);
        EXPECT_TRUE(MaidSystem::MaidAttacking);
        EXPECT_EQ(branch(), Branch::AttackStrike);
        const bool hyper = maid->MaidRandom_AttackType == 1;
        EXPECT_TRUE(maid->MaidAnimator->getBool(hyper ? "Hyper Attack" : "Attack") ||
                    maid->MaidAnimator->getBool("Attack Claw"));
    }
}

// From full health, 6.25 s of contact on "Deadly"; her pull on the view lasts the first second.
TEST_F(MaidAttackTest, OnDeadlyHerTouchKillsInSixAndAQuarterSecondsAndPullsTheViewForOne) {
    for (std::uint32_t seed : {32u, 33u, 34u}) {
        SCOPED_TRACE(seed);
        startGame(seed, "Deadly");
        faceToFace(0.9f);
        run("look -30 10"); // looking past her, a little down
        step();
        const float startAngle = angleToHerEyes();
        ASSERT_GT(startAngle, 20.0f);
        ASSERT_EQ(PlayerManager::PlayerHealth, 100.0f);
        int frames = 0;
        engine::Quat afterPull{};
        float pulledAngle = startAngle, drift = 0.0f;
        for (; frames < 500 && !gameOver(); ++frames) {
            step();
            // Her eyes move as she claws: the view follows them closely, not exactly.
            if (frames < 50) pulledAngle = std::min(pulledAngle, angleToHerEyes());
            if (frames == 52) {
                afterPull = view().rotation();
                EXPECT_FALSE(game::MouseLook::MaidAttacking) << "the view is the player's again";
            }
            if (frames > 52) drift = std::max(drift, engine::mathf::angle(afterPull, view().rotation()));
        }
        ASSERT_TRUE(gameOver());
        EXPECT_NEAR(frames * 0.02, 6.25, 0.03) << "from the first touch";
        EXPECT_LT(PlayerManager::PlayerHealth, 0.0f);
        EXPECT_TRUE(find("HUD/Game Over Panel/Icons/Maid")->activeSelf()) << "her icon";
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_LT(pulledAngle, 5.0f) << "dragged onto her eyes within the second (from " << startAngle << ")";
        EXPECT_LT(drift, 0.5f) << "and left there";
    }
}

// The cross shield and John's wake-up keep her touch harmless; their volumes make her recoil and
// face the player until the recoil has played.
TEST_F(MaidAttackTest, TheCrossShieldAndJohnsWakeUpMakeHerRecoilHarmlessly) {
    struct Case {
        const char* tool;
        const char* op;
        bool* active;
        bool MaidSystem::* started;
    };
    const Case cases[] = {
        {"Cross Shield Spell Tool", "CrossShieldSpellStart", &game::CrossShieldSpellSystem::CrossShieldSpellActive,
         &MaidSystem::CrossShieldSpellStart},
        {"John Wake Up Tool", "JohnWakeUpStart", &game::JohnWakeUpSystem::JohnWakeUpActive, &MaidSystem::JohnWakeUpStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        startGame(35);
        faceToFace(3.0f);
        startTool(c.tool, c.op);
        step();
        ASSERT_TRUE(*c.active);
        maid->MaidRandom_AttackMovementType = 0;
        MaidSystem::MaidAttacking = true; // she comes for the player
        bool recoiled = false, reached = false, faced = true;
        Vec3 farthest = maidAt();
        for (int i = 0; i < 5 * 50; ++i) {
            step();
            reached = reached || maid->MaidAttackingStart;
            if (maid->*c.started) {
                recoiled = recoiled || animation() == "Hit Back";
                if (animation() == "Hit Back" && maid->MaidAnimator->currentNormalisedTime() > 0.7f) {
                    const Vec3 toPlayer = bodyAt() - maidAt();
                    faced = faced && glm::dot(maidObject->transform().forward(),
                                              glm::normalize(Vec3(toPlayer.x, 0.0f, toPlayer.z))) > 0.9f;
                }
            }
            if (glm::distance(maidAt(), kHall) > glm::distance(farthest, kHall)) farthest = maidAt();
        }
        EXPECT_EQ(PlayerManager::PlayerHealth, 100.0f) << "no harm";
        EXPECT_FALSE(PlayerManager::MaidKilled);
        EXPECT_FALSE(reached) << "her touch does not count";
        EXPECT_TRUE(recoiled) << "she played the hit-back";
        EXPECT_TRUE(faced) << "facing the player while she recoils";
        // The spell runs out, maybe mid-recoil: she comes for the player again, on her feet.
        while (!(maid->*c.started)) step();
        *c.active = false;
        const float gap = glm::distance(maidAt(), bodyAt());
        seconds(2.0);
        EXPECT_NE(branch(), Branch::AttackHitBack);
        EXPECT_NE(animation(), "Hit Back");
        EXPECT_TRUE(maid->MaidAttackingStart || glm::distance(maidAt(), bodyAt()) < gap - 0.5f) << state();
    }
}

TEST_F(MaidAttackTest, TheGhostPoisonsObjectTouchingHerEndsThePoisonEarly) {
    startGame(36);
    PlayerManager::GodMode = true;
    faceToFace(6.0f);
    startTool("Ghost Poison Tool", "GhostPoisonStart");
    engine::GameObject* poison = tool("Ghost Poison Tool");
    auto* system = poison->getComponent<game::GhostPoisonSystem>();
    ASSERT_TRUE(until([&] { return system->MyAnimation && !system->MyAnimation->IsPlaying(); }, 5.0));
    seconds(0.5);
    ASSERT_EQ(poison->transform().parent(), nullptr) << "set down at the player's feet";
    EXPECT_LT(system->Timer, 26.0f);
    // She walks over it.
    const Vec3 where = poison->getComponent<engine::SphereCollider>()->bounds().center();
    placeMaid({where.x - 1.0f, 0.0f, where.z}, 90.0f);
    maid->MaidAttackingPlaceCheck = true; // an errand past it
    maid->MaidAttackingPlaceCheckLocation = {where.x + 1.5f, 0.0f, where.z};
    ASSERT_TRUE(until([] { return game::GhostPoisonSystem::GhostPoisonFinish; }, 3.0));
    EXPECT_GE(system->Timer, 26.0f) << "cut short";
    ASSERT_TRUE(until([] { return !game::GhostPoisonSystem::GhostPoisonActive; }, 4.2));
    PlayerManager::GodMode = false;
}

TEST_F(MaidAttackTest, UnderThePoisonThePlayerSlipsOutOfHerReachUnnoticedAndSheStrikesAtNothing) {
    startGame(37);
    PlayerManager::GodMode = true;
    faceToFace(0.9f);
    ASSERT_TRUE(until([&] { return maid->MaidAttackingStart; }, 0.2));
    startTool("Ghost Poison Tool", "GhostPoisonStart");
    ASSERT_TRUE(until([] { return game::GhostPoisonSystem::GhostPoisonActive; }, 1.0));
    standAt(kHall + Vec3(2.5f, 0.0f, 2.5f), -90.0f); // out of her reach
    seconds(0.5);
    EXPECT_TRUE(maid->MaidAttackingStart) << "the leave is ignored";
    EXPECT_TRUE(maid->PlayerAlertPause);
    EXPECT_EQ(branch(), Branch::AttackStrike);
    // Far away: she gives up (her eyes are shut by the poison), which clears her reach but not
    // the pause of her patrol.
    standAt({14.0f, 0.0f, 11.0f}, 0.0f);
    ASSERT_TRUE(until([] { return !MaidSystem::MaidAttacking; }, 3.0));
    EXPECT_FALSE(maid->MaidAttackingStart);
    EXPECT_TRUE(maid->PlayerAlertPause);
    maid->MaidAttackingPlaceCheck = false; // no search: see what her patrol does
    step();
    EXPECT_EQ(branch(), Branch::PatrolPaused);
    PlayerManager::GodMode = false;
}

TEST_F(MaidAttackTest, HerOwnCursesNeverTripHer) {
    startGame(38);
    PlayerManager::MyPlayerManager->PlayerDisable();
    placeMaid(kHall, 90.0f);
    keepIdling();
    engine::GameObject& curse = *maid->MaidCurse[0];
    curse.transform().setParent(nullptr, true);
    curse.transform().setPosition(kHall + Vec3(0.6f, 0.3f, 0.0f)); // in her reach (she faces +x)
    curse.setActive(true);
    maid->MaidCurseCounter = 1;
    seconds(0.5);
    auto* body = maid->MaidCollider.get();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isTrigger()) << "her body, not her reach";
    EXPECT_TRUE(engine::Physics::isCollisionIgnored(*body, *curse.getComponent<engine::Collider>()));
}

// Her attack shuts every hiding place: the wardrobe beside the player stays closed to the player.
TEST_F(MaidAttackTest, NoWardrobeTakesThePlayerInWhileSheAttacks) {
    startGame(39);
    PlayerManager::GodMode = true;
    PlayerManager::MyPlayerManager->FlashlightOff();
    auto* wardrobe = find("House/Upper Floor/Master Bedroom/Furniture/Wardrobe")->getComponent<game::Wardrobe_Interaction>();
    ASSERT_NE(wardrobe, nullptr);
    for (auto& door : wardrobe->MyDoors) door->open = true;
    engine::Transform& w = wardrobe->transform();
    const Vec3 front = w.transformPoint({0.0f, 0.0f, 1.3f});
    const Vec3 inside = w.transformPoint({0.0f, 1.2f, 0.0f});
    stand({front.x, 3.0f, front.z}, inside);
    seconds(1.0); // the doors swing open
    ASSERT_TRUE(wardrobe->WardrobeActive);
    // She comes into the bedroom behind the player.
    keepIdling();
    const Vec3 behind = w.transformPoint({0.0f, 0.0f, 4.0f});
    placeMaid({behind.x, 3.0f, behind.z}, 0.0f);
    ASSERT_TRUE(until([] { return MaidSystem::MaidAttacking; }, 1.0));
    step();
    EXPECT_FALSE(wardrobe->WardrobeActive);
    EXPECT_EQ(refused("hide"), "the maid is attacking");
    step(5);
    EXPECT_FALSE(wardrobe->PlayerInside);
    EXPECT_TRUE(PlayerManager::MyPlayerMain->activeSelf()) << "still out in the room with her";
    PlayerManager::GodMode = false;
}

} // namespace
