// The player's strikes at the maid in the real "Game" scene: a tap on the screen while she attacks
// sprays blood where the tap's ray meets her and sticks a mark to the nearest part of her body.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/BloodEffect.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiModule.h"
#include "game/player/PlayerAttackEffect.h"
#include "game/player/Player_RenderDepth.h"
#include "enemies/MaidFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::PlayerAttackEffect;
using game::PlayerManager;

constexpr Vec3 kHall(8.0f, 0.0f, 3.0f);

class PlayerAttackEffectTest : public MaidFixture {
protected:
    void SetUp() override {
        MaidFixture::SetUp();
        startGame(41);
        PlayerManager::GodMode = true;
        PlayerManager::MyPlayerManager->FlashlightOff();
        effect = find("Player")->getComponent<PlayerAttackEffect>();
        ASSERT_NE(effect, nullptr);
    }
    void TearDown() override {
        PlayerManager::GodMode = false;
        MaidFixture::TearDown();
    }
    // The player in the hall facing west; she stands `gap` units in front, facing the player.
    void faceHer(float gap) {
        standAt(kHall, -90.0f);
        keepIdling();
        placeMaid(kHall + Vec3(-gap, 0.0f, 0.0f), 90.0f);
        step(3);
    }
    // Taps the screen where `world` shows (the console's tap: down now, up a frame later).
    void tapAt(const Vec3& world) {
        const Vec3 p = PlayerManager::MyPlayerCamera->worldToScreenPoint(world);
        engine::UiModule::current()->tap(1, {p.x, p.y});
        step(2);
    }
    Vec3 chest() { return find("Enemies/Maid/Hips/Spine/Chest")->transform().position(); }
    std::vector<GameObject*> named(const std::string& name) {
        return engine::SceneManager::activeScene()->findAllByName(name);
    }
    int sprays() {
        int n = 0;
        for (const auto& s : effect->BloodFX) n += static_cast<int>(named(s).size());
        return n;
    }
    // Every mark and the object it sticks to.
    std::vector<GameObject*> marks() { return named(effect->BloodAttach); }

    PlayerAttackEffect* effect = nullptr;
};

TEST_F(PlayerAttackEffectTest, ATapOnHerWhileSheAttacksSpraysBloodAndMarksHerBody) {
    faceHer(1.6f); // close enough that she attacks
    ASSERT_TRUE(MaidSystem::MaidAttacking);
    ASSERT_EQ(sprays(), 0);
    tapAt(chest());
    ASSERT_EQ(named("BloodSpray1").size(), 1u);
    GameObject& spray = *named("BloodSpray1")[0];
    EXPECT_EQ(effect->effectIdx, 1);
    // At the wound on her front, turned so that it sprays back toward the player (its +X).
    EXPECT_LT(glm::distance(spray.transform().position(), chest()), 0.45f);
    EXPECT_GT(glm::dot(spray.transform().right(), Vec3(1.0f, 0.0f, 0.0f)), 0.99f) << "toward the player, east";
    EXPECT_NE(spray.getComponent<engine::BloodEffect>(), nullptr);

    ASSERT_EQ(marks().size(), 1u);
    GameObject& mark = *marks()[0];
    engine::Transform* part = mark.transform().parent();
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->isChildOf(maidObject->transform())) << "stuck to her: " << part->gameObject().path();
    EXPECT_GE(mark.transform().localScale().x, 1.0f - 1e-4f);
    EXPECT_LE(mark.transform().localScale().x, 3.0f + 1e-4f);
    EXPECT_GT(glm::dot(mark.transform().up(), Vec3(1.0f, 0.0f, 0.0f)), 0.9f) << "lying on her front";

    // It rides with that part of her.
    const Vec3 offset = mark.transform().position() - part->position();
    placeMaid(kHall + Vec3(-1.9f, 0.0f, 0.8f), 90.0f);
    step(2);
    EXPECT_LT(glm::distance(mark.transform().position() - part->position(), offset), 0.2f);
}

TEST_F(PlayerAttackEffectTest, TheSpraysAreUsedInTurnAndGoAfterTwentySecondsTheMarksStay) {
    faceHer(1.6f);
    const std::vector<std::string> expected = {"BloodSpray1", "BloodSpray2", "BloodSpray3", "BloodSpray1"};
    std::vector<std::string> used;
    for (int i = 0; i < 4; ++i) {
        std::vector<std::size_t> before;
        for (const auto& s : effect->BloodFX) before.push_back(named(s).size());
        tapAt(chest() + Vec3(0.0f, 0.05f * static_cast<float>(i), 0.0f));
        for (std::size_t k = 0; k < effect->BloodFX.size(); ++k)
            if (named(effect->BloodFX[k]).size() > before[k]) used.push_back(effect->BloodFX[k]);
    }
    EXPECT_EQ(used, expected) << "the fourth tap uses the first spray again";
    EXPECT_EQ(marks().size(), 4u);
    seconds(19.5);
    EXPECT_EQ(sprays(), 4);
    seconds(1.0);
    EXPECT_EQ(sprays(), 0) << "the sprays are taken away";
    EXPECT_EQ(marks().size(), 4u) << "the marks stay";

    effect->InfiniteDecal = true;
    tapAt(chest());
    seconds(21.0);
    EXPECT_EQ(sprays(), 1) << "kept";
}

TEST_F(PlayerAttackEffectTest, NoBloodUnlessSheAttacksAndTheTapReachesHer) {
    // She stands six units away, facing away: no attack.
    standAt(kHall, -90.0f);
    keepIdling();
    placeMaid(kHall + Vec3(-6.0f, 0.0f, 0.0f), -90.0f);
    step(3);
    ASSERT_FALSE(MaidSystem::MaidAttacking);
    tapAt(chest());
    EXPECT_EQ(sprays(), 0);
    EXPECT_EQ(marks().size(), 0u);

    // Attacking, but a wall stands between: she is in the west corridor behind the hall's wall.
    placeMaid({3.0f, 0.0f, 6.75f}, 90.0f);
    standAt({7.0f, 0.0f, 4.5f}, -60.0f);
    step(3);
    MaidSystem::MaidAttacking = true;
    const Vec3 eye = PlayerManager::MyPlayerCamera->transform().position();
    const auto hit = engine::Physics::raycast(eye, chest() - eye);
    ASSERT_TRUE(hit);
    ASSERT_FALSE(hit->gameObject->compareTag("Maid")) << "the wall is first";
    tapAt(chest());
    EXPECT_EQ(sprays(), 0);
    EXPECT_EQ(marks().size(), 0u);

    // A tap that meets nothing of hers makes nothing either.
    faceHer(1.6f);
    tapAt(chest() + Vec3(0.0f, 2.5f, 0.0f)); // the ceiling above her
    EXPECT_EQ(sprays(), 0);
}

TEST_F(PlayerAttackEffectTest, TheNearestPartIsFoundAmongTheDescendantsWithinAHundredUnits) {
    engine::Scene& s = *engine::SceneManager::activeScene();
    GameObject* root = s.createObject("Body");
    GameObject* arm = s.createObject("Arm", &root->transform());
    GameObject* hand = s.createObject("Hand", &arm->transform());
    root->transform().setPosition({200.0f, 0.0f, 0.0f});
    arm->transform().setPosition({201.0f, 0.0f, 0.0f});
    hand->transform().setPosition({202.0f, 0.0f, 0.0f});
    EXPECT_EQ(PlayerAttackEffect::GetNearestObject(root, {202.2f, 0.0f, 0.0f}), hand);
    EXPECT_EQ(PlayerAttackEffect::GetNearestObject(root, {200.9f, 0.0f, 0.0f}), arm);
    EXPECT_EQ(PlayerAttackEffect::GetNearestObject(root, {199.0f, 0.0f, 0.0f}), root);
    EXPECT_EQ(PlayerAttackEffect::GetNearestObject(root, {0.0f, 0.0f, 0.0f}), nullptr) << "all beyond 100";
    EXPECT_EQ(PlayerAttackEffect::GetNearestObject(nullptr, {0.0f, 0.0f, 0.0f}), nullptr);
    EXPECT_NEAR(PlayerAttackEffect::CalculateAngle({0, 0, 0}, {-1, 0, 0}), 90.0f, 1e-3f);
    EXPECT_NEAR(PlayerAttackEffect::CalculateAngle({0, 0, 0}, {1, 0, 0}), 270.0f, 1e-3f);
}

TEST_F(PlayerAttackEffectTest, ThePlayerCameraKeepsTheDepthImageWhileTheBehaviourIsOn) {
    engine::Camera& camera = *PlayerManager::MyPlayerCamera;
    auto* depth = camera.gameObject().getComponent<game::Player_RenderDepth>();
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(camera.DepthTextureMode & engine::CameraDepthTexture::Depth);
    EXPECT_EQ(depth->defaultMode, engine::CameraDepthTexture::None);
    depth->setEnabled(false);
    EXPECT_EQ(camera.DepthTextureMode, engine::CameraDepthTexture::None);
    camera.DepthTextureMode = engine::CameraDepthTexture::DepthNormals;
    depth->setEnabled(true);
    EXPECT_EQ(camera.DepthTextureMode, engine::CameraDepthTexture::DepthNormals | engine::CameraDepthTexture::Depth);
    depth->setEnabled(false);
    EXPECT_EQ(camera.DepthTextureMode, engine::CameraDepthTexture::DepthNormals);
}

} // namespace
