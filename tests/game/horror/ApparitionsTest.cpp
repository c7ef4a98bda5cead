// The apparitions in the real "Game" scene: the ceiling zombie, the cursed mirror and the
// ceremony, with the shake, the damage by difficulty, Anna's body and its physics.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameDataManager.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/CeremonyHorrorAction.h"
#include "game/horror/CellingZombieHorrorAction.h"
#include "game/horror/CursedGhostMirrorHorrorAction.h"
#include "game/horror/HorrorActionFrame.h"
#include "game/horror/HorrorFixture.h"
#include "game/playthrough/GameManager.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::MaidSystem;
using game::PlayerManager;

// Seconds per frame, used to turn counted frames into time: ten steps are 0.2 s.
constexpr float kDt = 0.02f;

class ApparitionsTest : public HorrorFixture {
protected:
    // The difficulty is stored before the scene loads, since the game takes its play mode from
    // there. The seed is fixed so that random shakes and spins repeat from run to run.
    void start(const std::string& difficulty, std::uint32_t seed = 8) {
        game::GameDataManager::SetString("Play Mode", difficulty);
        loadGame(seed);
        leave();
        step(3);
    }
    // Steps until the event's timer has reached `count`, or the event is gone.
    template <class T> void countTo(T* event, float count) {
        // The handle turns false when the event is destroyed, so it is tested before the timer is
        // read. The wait also succeeds in that case, and the caller's raw pointer is then
        // dangling.
        const engine::Handle<T> h(event);
        ASSERT_TRUE(until([&] { return !h || h->Timer >= count; }, 1500)) << "count " << count;
    }
};

TEST(ApparitionDamage, TheRateFollowsTheDifficulty) {
    const struct {
        const char* mode;
        float rate;
    } cases[] = {{"Easy", 0.7f}, {"Normal", 1.0f}, {"Hard", 2.0f}, {"Deadly", 3.0f}, {"", 1.0f}, {"deadly", 1.0f}};
    // The last two cases show the fallback: an empty mode and a wrongly cased "deadly" both give
    // the Normal rate of 1.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(game::horror::DamageRate(c.mode), c.rate) << c.mode;
}

TEST_F(ApparitionsTest, TheDeadlyCeilingZombieHurtsThreePointsASecondFromCountThreeUntilItIsGone) {
    start("Deadly");
    ASSERT_EQ(game::GameManager::PlayMode, "Deadly");
    auto* zombie = wake<game::CellingZombieHorrorAction>("Ceiling Zombie");
    ASSERT_NE(zombie, nullptr);
    GameObject* head = zombie->HeadMesh.get();
    EXPECT_FALSE(head->activeSelf()) << "hidden until count 3";
    // Stops one frame short of count 3, so that health is read before the first harm and the
    // single step below must switch everything on.
    countTo(zombie, 3.0f - kDt);
    EXPECT_GT(angleToward(zombie->HeadNeck->transform().position()), 30.0f) << "the player looks down the corridor";
    const float before = PlayerManager::PlayerHealth;
    EXPECT_FLOAT_EQ(before, 100.0f);
    step();
    EXPECT_TRUE(head->activeSelf());
    EXPECT_TRUE(zombie->ScreamAudioSource->activeSelf());
    EXPECT_TRUE(zombie->ScreamAudioSource->getComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(lookLocked()) << "the shake locks the look";
    // The rest position is in local space, like the head's position it is compared with; the shake
    // is an offset from it no longer than shakeAmount.
    const Vec3 rest = zombie->originalPos;
    EXPECT_GT(glm::length(head->transform().localPosition() - rest), 1e-4f) << "the head shakes";
    EXPECT_LE(glm::length(head->transform().localPosition() - rest), zombie->shakeAmount + 1e-4f);
    countTo(zombie, 8.9f);
    // Onto its face, give or take the shake (0.05 units at a little under a metre).
    EXPECT_LT(angleToward(zombie->HeadNeck->transform().position()), 8.0f) << "the view is dragged onto its face";
    countTo(zombie, 9.0f);
    EXPECT_FALSE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    EXPECT_TRUE(zombie->EndEffect->activeSelf());
    // Handles are taken while everything still exists. From here on the objects are destroyed one
    // after the other, and neither the raw head pointer nor the zombie's own fields can be used to
    // find out when.
    engine::Handle<GameObject> root = zombie->MyParent;
    engine::Handle<GameObject> headHandle = head;
    ASSERT_TRUE(until([&] { return !headHandle; }, 20));
    EXPECT_TRUE(root) << "the head goes first (9.1), the root at 9.4";
    ASSERT_TRUE(until([&] { return !root; }, 20));
    EXPECT_EQ(eventObject("Ceiling Zombie"), nullptr);
    // 3.2 s of real time at double count, 3 points a second.
    EXPECT_NEAR(before - PlayerManager::PlayerHealth, 3.2f * 3.0f, 0.1f);
    const float after = PlayerManager::PlayerHealth;
    seconds(1.0);
    EXPECT_FLOAT_EQ(PlayerManager::PlayerHealth, after) << "no more harm once it has gone";
    // Comparing the whole array also shows that no other event was marked as done along the way.
    EXPECT_EQ(run("horror")["done"], engine::Json::array({"Ceiling Zombie Area"}));
}

TEST_F(ApparitionsTest, WithNoShakeTheZombieShowsAndHurtsButTheCameraStaysFree) {
    start("Normal");
    auto* zombie = wake<game::CellingZombieHorrorAction>("Ceiling Zombie");
    ASSERT_NE(zombie, nullptr);
    // Set after waking but before count 3, when the shake would begin. Showing the head and
    // harming the player must not depend on it, while the look lock and the narrowed view must.
    zombie->shakeDuration = 0.0f;
    countTo(zombie, 4.0f);
    EXPECT_TRUE(zombie->HeadMesh->activeSelf());
    EXPECT_LT(PlayerManager::PlayerHealth, 100.0f);
    EXPECT_FALSE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    EXPECT_EQ(zombie->HeadMesh->transform().localPosition(), zombie->originalPos) << "at rest";
}

TEST_F(ApparitionsTest, TheMirrorsGhostComesOutStillThenShakesFacesThePlayerAndDropsItsJaw) {
    start("Normal");
    auto* mirror = wake<game::CursedGhostMirrorHorrorAction>("Cursed Mirror");
    ASSERT_NE(mirror, nullptr);
    countTo(mirror, 3.05f);
    engine::ClipPlayer* clip = mirror->MyAnimation.get();
    ASSERT_TRUE(clip->IsPlaying());
    EXPECT_TRUE(mirror->HeadMesh->activeSelf());
    EXPECT_TRUE(mirror->EventAudioSource->activeSelf());
    EXPECT_TRUE(mirror->ScreamAudioSource->activeSelf());
    const Vec3 jawRest = mirror->HeadJaw->transform().localPosition();
    // Remembered to prove that the shake's remaining time does not run down while the clip plays.
    float shake = mirror->shakeDuration;
    int clipFrames = 0;
    // The cap of 200 frames, 4 s, only keeps a clip that never stops from hanging the test; about
    // 80 frames are expected.
    while (clip->IsPlaying() && clipFrames < 200) {
        const Vec3 was = mirror->camTransform->transform().localPosition();
        step();
        ++clipFrames;
        // The frame on which the clip stops is counted but not checked, because the conditions
        // below hold only while it plays.
        if (!clip->IsPlaying()) break;
        EXPECT_FALSE(lookLocked()) << "no look lock while the clip plays";
        // The rest position follows the clip (taken each frame before the clip moves the head on).
        EXPECT_EQ(mirror->originalPos, was);
        EXPECT_EQ(mirror->shakeDuration, shake) << "nothing shakes";
    }
    EXPECT_NEAR(clipFrames * kDt, 1.6f, 0.05f);
    EXPECT_EQ(mirror->HeadJaw->transform().localPosition(), jawRest);
    // One more frame, as the shake and its look lock start after the clip has ended.
    step();
    EXPECT_TRUE(lookLocked());
    const float jaw0 = mirror->HeadJaw->transform().localPosition().y;
    shake = mirror->shakeDuration;
    step(10);
    // Ten frames are 0.2 s, so the jaw sinks by 0.07 x 0.2 = 0.014 units. It is measured from
    // jaw0, taken after the shaking began, and not from the rest position.
    EXPECT_NEAR(mirror->HeadJaw->transform().localPosition().y - jaw0, -0.07f * 10 * kDt, 1e-4f)
        << "0.07 units a second of shaking";
    EXPECT_NEAR(shake - mirror->shakeDuration, 10 * kDt, 1e-4f);
    const Vec3 to = glm::normalize(camera().transform().position() - mirror->HeadNeck->transform().position());
    // Both vectors have length 1, so the dot product is the cosine of the angle between them;
    // 0.999 allows about 2.6 degrees.
    EXPECT_GT(glm::dot(mirror->HeadNeck->transform().forward(), to), 0.999f) << "the ghost looks at the player";
    engine::Handle<GameObject> root = mirror->MyParent;
    ASSERT_TRUE(until([&] { return !root; }, 400));
    EXPECT_FALSE(lookLocked());
}

// --- the ceremony -------------------------------------------------------------------------------

class CeremonyTest : public ApparitionsTest {
protected:
    // Returns null if the event cannot be woken. ASSERT cannot be used in a function that returns
    // a value, so the failure is only recorded here and each test asserts the pointer again.
    game::CeremonyHorrorAction* ceremony() {
        start("Normal");
        auto* c = wake<game::CeremonyHorrorAction>("Ceremony");
        EXPECT_NE(c, nullptr);
        return c;
    }
};

TEST_F(CeremonyTest, AnnasBodyFallsIsCaughtLiftedTwoUnitsAndLeftSpinning) {
    game::CeremonyHorrorAction* c = ceremony();
    ASSERT_NE(c, nullptr);
    GameObject* anna = c->AnnaHorror.get();
    const float h = anna->transform().localPosition().y;
    // The target height is fixed from where the body hangs at the start, before it falls, and not
    // from where it is caught.
    EXPECT_FLOAT_EQ(c->AnnaHorrorYMoveUp, h + 2.0f);
    EXPECT_FALSE(anna->activeSelf());
    EXPECT_FALSE(c->CeremonyEffects->activeSelf());
    step();
    EXPECT_TRUE(c->Action) << "the room's presence area sees the player";
    countTo(c, 2.05f);
    EXPECT_TRUE(anna->activeSelf());
    EXPECT_TRUE(c->CeremonyEffects->activeSelf());
    EXPECT_TRUE(c->ScreamAudioSource->IsPlaying());
    EXPECT_TRUE(lookLocked());
    ASSERT_TRUE(until([&] { return c->CeremonyStart; }, 100)) << "the body falls into the circle";
    EXPECT_LT(anna->transform().localPosition().y, h) << "it fell";
    EXPECT_TRUE(c->HitAudioSource->IsPlaying());
    EXPECT_TRUE(c->CeremonyAudioSource->IsPlaying());
    // Gravity and constraints are checked a frame after CeremonyStart is first seen, which gives
    // the ceremony an update in which to take hold of the body.
    step();
    EXPECT_FALSE(c->AnnaHorrorRigidbody->useGravity());
    EXPECT_EQ(c->AnnaHorrorRigidbody->constraints(), engine::Rigidbody::FreezeAll);
    // Lifted along its own forward axis (which points up) until above h + 2.
    ASSERT_TRUE(until([&] { return anna->transform().localPosition().y > c->AnnaHorrorYMoveUp; }, 400));
    // Read from the body and not taken as h + 2, because the last frame of lifting may carry it
    // slightly past that height.
    const float top = anna->transform().localPosition().y;
    step(2);
    const engine::Quat r0 = anna->transform().rotation();
    const float spun0 = c->AnnaHorrorRotationTimer;
    step(10);
    EXPECT_NEAR(anna->transform().localPosition().y, top, 1e-3f) << "it stays at the top and spins";
    EXPECT_NEAR(c->AnnaHorrorRotationTimer - spun0, 10 * kDt, 1e-4f);
    EXPECT_EQ(c->AnnaHorrorRandomRotation, Vec3(50.0f, 50.0f, 50.0f)) << "the first 10 s at 50 a second";
    // The absolute value is needed because a quaternion and its negative are the same rotation.
    // Below 0.999 means a turn of more than about 5 degrees.
    EXPECT_LT(std::abs(glm::dot(anna->transform().rotation(), r0)), 0.999f);
    countTo(c, 12.0f);
    EXPECT_FALSE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    // Waits for the next spin period: the timer has started again near 0 and the rotation is no
    // longer the initial 50 on each axis. Asking for both avoids stopping in the first period,
    // whose timer was also below 1 at its start.
    ASSERT_TRUE(until([&] { return c->AnnaHorrorRotationTimer < 1.0f && c->AnnaHorrorRandomRotation != Vec3(50.0f); }, 700));
    // The new rotation is random, so only its range is checked, from -70 to 70 on each axis.
    for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(c->AnnaHorrorRandomRotation[k]), 70.0f);
    EXPECT_TRUE(c->enabled()) << "the ceremony never ends by itself";
}

TEST_F(CeremonyTest, AnAttackDuringThePullReleasesTheCameraAtOnceAndTheCountGoesOn) {
    game::CeremonyHorrorAction* c = ceremony();
    ASSERT_NE(c, nullptr);
    countTo(c, 3.0f);
    EXPECT_TRUE(lookLocked());
    EXPECT_LT(camera().FieldOfView, 60.0f);
    // Static, so it stands for an attack without any maid nearby, and it stays set until it is
    // cleared below.
    MaidSystem::MaidAttacking = true;
    const float count = c->Timer;
    step();
    EXPECT_FALSE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    step(9);
    // The step above and these nine make ten frames, so the count must gain 0.2: the camera is
    // released, but the timer neither stops nor runs at double speed.
    EXPECT_NEAR(c->Timer - count, 10 * kDt, 1e-3f) << "the phase's own +dt";
    MaidSystem::MaidAttacking = false;
    step();
    // The release was not final: one frame after the attack ends, the pull takes the look again.
    EXPECT_TRUE(lookLocked());
}

TEST_F(CeremonyTest, ABodyThatNeverReachesTheCircleLiesWhereItFellWithNoChantAndNoSpin) {
    game::CeremonyHorrorAction* c = ceremony();
    ASSERT_NE(c, nullptr);
    // The circle's own volume taken away: nothing catches the body.
    c->gameObject().getComponent<engine::Collider>()->setEnabled(false);
    countTo(c, 2.05f);
    // Time for the body to land and settle, so that the second of watching that follows starts
    // from rest.
    seconds(3.0);
    EXPECT_FALSE(c->CeremonyStart);
    EXPECT_FALSE(c->CeremonyAudioSource->IsPlaying());
    // Catching the body is what turns gravity off, so it must still be on here.
    EXPECT_TRUE(c->AnnaHorrorRigidbody->useGravity());
    const engine::Quat r0 = c->AnnaHorror->transform().rotation();
    const float y0 = c->AnnaHorror->transform().localPosition().y;
    seconds(1.0);
    // Close to 1 means hardly any turn: 0.9999 allows less than 2 degrees over the whole second.
    EXPECT_GT(std::abs(glm::dot(c->AnnaHorror->transform().rotation(), r0)), 0.9999f) << "no spin";
    EXPECT_NEAR(c->AnnaHorror->transform().localPosition().y, y0, 0.01f) << "it lies on the floor";
    EXPECT_EQ(c->AnnaHorrorRotationTimer, 0.0f);
}

} // namespace
