// The possessed objects of the house in the real "Game" scene: the event timer, the camera pull
// and release as the player feels them, and each object's own sequence.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/ClipPlayer.h"
#include "engine/animation/TimelinePlayer.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Label.h"
#include "game/enemies/MaidSystem.h"
#include "game/horror/BallToyHorrorAction.h"
#include "game/horror/DollToyHorrorAction.h"
#include "game/horror/DollyHorrorAction.h"
#include "game/horror/HorrorFixture.h"
#include "game/horror/HorseToyHorrorAction.h"
#include "game/horror/MusicBoxHorrorAction.h"
#include "game/horror/OuijaBoardHorrorAction.h"
#include "game/horror/TelephoneHorrorAction.h"
#include "game/horror/TvGlitchHorrorAction.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::MaidSystem;

// Wakes one possessed object at a time and follows its count, checking at each threshold what the
// player sees and hears. A test calls wake() to arm the event and stand by it, then countTo() with
// rising counts, and reads the look lock, the field of view, the sounds and the clips in between.
// Those first two, like the maid's attack flag and the Dolly's flag, are shared by the whole game,
// so one event's effect shows outside its own object. An event ends when its behaviour leaves its
// object, so whatever is checked after that is fetched beforehand. One step() lasts kDt seconds.
constexpr float kDt = 0.02f;

class PossessedObjectsTest : public HorrorFixture {
protected:
    void SetUp() override {
        HorrorFixture::SetUp();
        loadGame(4);
        // Parks the player outside the areas, so no event can count before a test arms it and
        // walks there.
        leave();
        step(3);
    }
    // Steps until the event's timer has reached `count`, or the event has left its object.
    template <class T> void countTo(T* event, float count) {
        // The handle turns null when the behaviour is destroyed, and it is tested before Timer is
        // read. That lets a test ask for the final count, which the timer may never be seen to
        // show. After such a call the caller's raw pointer must not be used.
        const engine::Handle<T> h(event);
        // 1500 frames are 30 s, enough for the longest sequences, which end at 20. A count already
        // passed returns at once without a step. A failed ASSERT here leaves only this helper, and
        // the calling test runs on.
        ASSERT_TRUE(until([&] { return !h || h->Timer >= count; }, 1500)) << "count " << count;
    }
};

// --- the doll toy: the whole of the shared frame ------------------------------------------------

TEST_F(PossessedObjectsTest, TheDollToyPullsTheViewOntoItsFaceAndGivesItBackAtCountFive) {
    auto* doll = wake<game::DollToyHorrorAction>("Doll Toy");
    ASSERT_NE(doll, nullptr);
    run("look -60 0"); // away from the doll, toward the cot
    // The object outlives its behaviour, so it is kept here to ask at count 6 whether the
    // component is gone.
    GameObject* event = &doll->gameObject();
    const Vec3 neck = doll->HeadNeck->transform().position();
    EXPECT_EQ(doll->MyPlayerManager.get(), game::PlayerManager::MyPlayerManager.get());

    countTo(doll, 2.9f);
    EXPECT_FALSE(doll->ActionAnimationFinished);
    EXPECT_FALSE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);

    // The first frame of the pull: locked, 30 degrees a second narrower, a fifth of the way round.
    countTo(doll, 3.0f - kDt);
    // Measured one frame before the threshold, so that the single step below is the first frame of
    // the pull and can be compared with it.
    const float before = angleToward(neck);
    ASSERT_GT(before, 5.0f) << "the player looks somewhat away";
    step();
    ASSERT_GE(doll->Timer, 3.0f);
    EXPECT_TRUE(doll->ActionAnimationFinished);
    EXPECT_TRUE(doll->MyAnimation->IsPlaying()) << "the doll's clip runs";
    EXPECT_TRUE(lookLocked());
    // One frame narrows the view by 30 x 0.02 = 0.6 degrees, from 60 to 59.4.
    EXPECT_NEAR(camera().FieldOfView, 60.0f - 30.0f * kDt, 1e-3f);
    // A slerp by 10 x 0.02 = 0.2 leaves four fifths of the angle: 50 degrees off would become 40.
    EXPECT_NEAR(angleToward(neck), before * (1.0f - 10.0f * kDt), 0.15f) << "slerp by 10 x dt";

    // The +dt phase: the count runs double, so 3 to 5.2 lasts 1.1 s.
    const double start = engine::Time::time();
    const float fovAt3 = camera().FieldOfView;
    countTo(doll, 5.0f - kDt);
    // The count gains 0.04 a frame here, so going from 3 to 5 takes about one second and the view
    // ends near 30 degrees. The elapsed time is measured rather than assumed, because countTo
    // stops on a whole frame.
    EXPECT_NEAR(camera().FieldOfView, fovAt3 - 30.0f * static_cast<float>(engine::Time::time() - start), 0.7f);
    EXPECT_LT(angleToward(neck), 1.0f) << "the face is in the middle of the view";
    // The order inside that frame matters: were the pull applied after the release, the view would
    // stay locked and narrower than 60.
    step(); // count 5: pulled and released in one frame, the release last
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    EXPECT_FALSE(lookLocked());
    countTo(doll, 5.2f);
    EXPECT_NEAR(engine::Time::time() - start, 1.1f, 0.05f);

    countTo(doll, 6.0f - kDt);
    EXPECT_FALSE(lookLocked()) << "released every frame from 5 on";
    countTo(doll, 6.0f);
    // Asked through the object, since `doll` no longer points at a live component.
    EXPECT_EQ(event->getComponent<game::DollToyHorrorAction>(), nullptr) << "the behaviour has left";
    EXPECT_NE(eventObject("Doll Toy"), nullptr) << "its object stays";
    EXPECT_NE(find("House/Upper Floor/Nursery/Horror Props/Doll Toy/Head Neck/Head"), nullptr) << "and the doll";
    EXPECT_EQ(run("horror")["done"], engine::Json::array({"Doll Toy"}));
}

TEST_F(PossessedObjectsTest, LeavingBeforeThreeSecondsThrowsTheCountAwayAfterwardsTheDollRunsToItsEnd) {
    auto* doll = wake<game::DollToyHorrorAction>("Doll Toy");
    ASSERT_NE(doll, nullptr);
    // Just short of 3, the count at which the doll commits itself to its sequence.
    countTo(doll, 2.9f);
    leave();
    step(2);
    EXPECT_EQ(doll->Timer, 0.0f);
    seconds(2.0);
    // Two seconds away add nothing: the count does not run while the player is outside.
    EXPECT_EQ(doll->Timer, 0.0f);
    EXPECT_FALSE(doll->ActionAnimationFinished);
    EXPECT_FALSE(lookLocked());

    standAt(spot("Doll Toy"));
    // Past 3 the sequence is committed, so this time leaving must not reset it.
    countTo(doll, 3.1f);
    leave();
    step(2);
    EXPECT_GT(doll->Timer, 3.1f) << "committed: the count goes on without the player";
    EXPECT_TRUE(doll->ActionAnimationFinished);
    countTo(doll, 4.9f);
    // The pull still holds the look although the player now stands in the corridor, so the release
    // at 5 has to reach the player there too.
    EXPECT_TRUE(lookLocked());
    countTo(doll, 5.0f);
    EXPECT_FALSE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
}

TEST_F(PossessedObjectsTest, WhileTheMaidAttacksThePullHoldsTheViewAndTheCountRunsSingle) {
    auto* doll = wake<game::DollToyHorrorAction>("Doll Toy");
    ASSERT_NE(doll, nullptr);
    countTo(doll, 3.6f);
    MaidSystem::MaidAttacking = true;
    // One frame with the flag set comes before the readings, so that they are taken from the held
    // state and not from the last frame of the pull.
    step();
    const engine::Quat rotation = camera().transform().rotation();
    const float fov = camera().FieldOfView, count = doll->Timer;
    step(10);
    EXPECT_TRUE(lookLocked());
    EXPECT_FLOAT_EQ(camera().FieldOfView, fov);
    // A quaternion and its negative are the same rotation, hence the absolute value. The bound
    // allows a turn of about half a degree.
    EXPECT_GT(std::abs(glm::dot(camera().transform().rotation(), rotation)), 0.99999f) << "not turned";
    // Ten frames add 0.2 instead of the 0.4 of the doubled count: the pull's own share stops with
    // the pull, the phase's share does not.
    EXPECT_NEAR(doll->Timer - count, 10 * kDt, 1e-3f) << "only the phase's own +dt";
    MaidSystem::MaidAttacking = false;
    step(3);
    // Once the attack is over the pull takes up again from the view it held.
    EXPECT_LT(camera().FieldOfView, fov);
}

TEST_F(PossessedObjectsTest, AViewAlreadyNarrowerThanTheFloorIsNotNarrowedAndTheReleaseGivesBackSixty) {
    auto* doll = wake<game::DollToyHorrorAction>("Doll Toy");
    ASSERT_NE(doll, nullptr);
    countTo(doll, 2.5f);
    // Set before the pull begins at 3, so the pull meets a view that is already below its floor
    // and must neither narrow it further nor widen it.
    camera().FieldOfView = 15.0f;
    countTo(doll, 4.5f);
    EXPECT_FLOAT_EQ(camera().FieldOfView, 15.0f);
    countTo(doll, 5.0f);
    // The release writes a fixed 60 and does not restore the 15 found at the start.
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
}

// --- the others, each its own table --------------------------------------------------------------

TEST_F(PossessedObjectsTest, DollyTurnsItsHeadToThePlayerAfterItsNeckBreaksAndHoldsTheTelevisionMeanwhile) {
    // Cleared first, so that finding it set below can only be the Dolly's doing.
    game::TvGlitchHorrorAction::DollyHorrorActionActivity = false;
    auto* dolly = wake<game::DollyHorrorAction>("Dolly");
    ASSERT_NE(dolly, nullptr);
    step();
    EXPECT_TRUE(game::TvGlitchHorrorAction::DollyHorrorActionActivity) << "the player is by the doll";
    countTo(dolly, 3.1f);
    EXPECT_TRUE(dolly->EventAudioSource->IsPlaying());
    EXPECT_TRUE(lookLocked());
    countTo(dolly, 5.3f);
    EXPECT_TRUE(dolly->BoneBreakAudioSource->IsPlaying());
    // The head is checked once the neck clip has ended, with one more step for the turn toward the
    // player. The wait is at most 100 frames, or 2 s.
    ASSERT_TRUE(until([&] { return !dolly->MyAnimation->IsPlaying(); }, 100));
    step();
    const Vec3 to = camera().transform().position() - dolly->HeadNeck->transform().position();
    // A dot product above 0.999 means the face points within about 2.6 degrees of the camera.
    EXPECT_GT(glm::dot(dolly->HeadNeck->transform().forward(), glm::normalize(to)), 0.999f) << "it looks at the player";
    countTo(dolly, 8.0f);
    EXPECT_FALSE(lookLocked());
    GameObject* event = &dolly->gameObject();
    countTo(dolly, 9.9f);
    EXPECT_TRUE(game::TvGlitchHorrorAction::DollyHorrorActionActivity);
    // The look was given back by count 8, but the flag has to last until the behaviour leaves at
    // 10, or the television could start its count while the Dolly still plays.
    countTo(dolly, 10.0f);
    EXPECT_EQ(event->getComponent<game::DollyHorrorAction>(), nullptr);
    EXPECT_FALSE(game::TvGlitchHorrorAction::DollyHorrorActionActivity) << "cleared when the Dolly ends";
}

TEST_F(PossessedObjectsTest, TheTelevisionWaitsWhileTheDollyFlagIsSetThenDrawsTheViewOntoTheGlitch) {
    // Set before waking, so that the check below shows the television's own start clearing it.
    game::TvGlitchHorrorAction::DollyHorrorActionActivity = true;
    auto* tv = wake<game::TvGlitchHorrorAction>("Television");
    ASSERT_NE(tv, nullptr);
    EXPECT_FALSE(game::TvGlitchHorrorAction::DollyHorrorActionActivity) << "its start clears the flag";
    EXPECT_FALSE(tv->MyMesh->activeSelf());
    // Lets the count grow first, so the zeros in the loop prove a reset and not a count that never
    // began.
    seconds(1.0);
    // As if the player stood in the Dolly's volume each frame: the count below 3 is thrown away.
    for (int i = 0; i < 100; ++i) {
        game::TvGlitchHorrorAction::DollyHorrorActionActivity = true;
        step();
        ASSERT_EQ(tv->Timer, 0.0f);
    }
    // With the flag down the count starts again from zero and needs its full three seconds.
    game::TvGlitchHorrorAction::DollyHorrorActionActivity = false;
    countTo(tv, 3.05f);
    EXPECT_TRUE(tv->MyMesh->activeSelf());
    EXPECT_TRUE(tv->EventAudioSource->activeSelf());
    EXPECT_TRUE(tv->GlitchAudioSource->activeSelf());
    EXPECT_TRUE(tv->GlitchAudioSource->getComponent<engine::AudioSource>()->IsPlaying()) << "sounds when shown";
    EXPECT_TRUE(lookLocked());
    const float fov = camera().FieldOfView;
    step();
    // 25 x 0.02 = 0.5 degrees for the one frame, a slower pull than the doll's 30 a second.
    EXPECT_NEAR(camera().FieldOfView, fov - 25.0f * kDt, 1e-3f) << "25 degrees a second";
    GameObject* event = &tv->gameObject();
    countTo(tv, 9.9f);
    EXPECT_LT(angleToward(tv->MyMesh->transform().position()), 1.0f);
    // The last frame has to unlock the look and restore the view as well as remove the behaviour,
    // for nothing is left afterwards to do it.
    countTo(tv, 10.0f);
    EXPECT_EQ(event->getComponent<game::TvGlitchHorrorAction>(), nullptr);
    EXPECT_FLOAT_EQ(camera().FieldOfView, 60.0f);
    EXPECT_FALSE(lookLocked());
    EXPECT_TRUE(find("House/Ground Floor/Living Room/Horror Props/Television/Set/Glitch Picture")->activeSelf())
        << "the picture stays on";
}

TEST_F(PossessedObjectsTest, TheRockingHorseRocksOnceAndGivesTheLookBackFromCountFiveWithoutTouchingTheView) {
    auto* horse = wake<game::HorseToyHorrorAction>("Rocking Horse");
    ASSERT_NE(horse, nullptr);
    countTo(horse, 3.05f);
    EXPECT_TRUE(horse->MyAnimation->IsPlaying());
    EXPECT_TRUE(horse->HorseMoveSound->IsPlaying());
    EXPECT_FALSE(lookLocked()) << "it never takes the view";
    // The lock and the narrow view are set by the test, so any change to either must come from the
    // horse.
    game::MouseLook::PlayerControllerActive = false; // someone else's lock
    camera().FieldOfView = 45.0f;
    countTo(horse, 4.95f);
    EXPECT_TRUE(lookLocked());
    countTo(horse, 5.0f);
    EXPECT_FALSE(lookLocked()) << "the horse unlocks the look anyway";
    // Unlike the doll's release, this one leaves the field of view alone: 45 stays 45.
    EXPECT_FLOAT_EQ(camera().FieldOfView, 45.0f);
    GameObject* event = &horse->gameObject();
    // Fetched while the horse can still be read; the sound is checked after its behaviour has
    // left.
    engine::AudioSource* creak = horse->HorseMoveSound.get();
    countTo(horse, 7.0f);
    EXPECT_EQ(event->getComponent<game::HorseToyHorrorAction>(), nullptr);
    EXPECT_FALSE(creak->IsPlaying());
}

TEST_F(PossessedObjectsTest, OneSecondByTheMusicBoxIsEnoughItPlaysFromCountThreeToTwenty) {
    auto* box = wake<game::MusicBoxHorrorAction>("Music Box");
    ASSERT_NE(box, nullptr);
    // The doll needs 3 to commit itself, the music box 1, so walking away here must not reset the
    // count.
    countTo(box, 1.0f);
    leave();
    step(2);
    EXPECT_GT(box->Timer, 1.0f) << "committed after one second";
    countTo(box, 3.05f);
    EXPECT_TRUE(box->HorrorActionSound->IsPlaying());
    engine::ClipPlayer* clip = box->HorrorActionAnimation.get();
    ASSERT_TRUE(clip->IsPlaying());
    const float t0 = clip->time();
    step(20);
    // 20 frames must move the clip on by 0.4 s. A play request that restarted it would hold its
    // time near zero.
    EXPECT_NEAR(clip->time() - t0, 20 * kDt, 1e-3f) << "asked to play every frame, it plays on";
    GameObject* event = &box->gameObject();
    countTo(box, 19.9f);
    EXPECT_TRUE(clip->IsPlaying());
    countTo(box, 20.1f);
    EXPECT_EQ(event->getComponent<game::MusicBoxHorrorAction>(), nullptr);
    EXPECT_FALSE(clip->IsPlaying());
    // Looked up by path, because `box` cannot be read any more.
    EXPECT_FALSE(find("House/Upper Floor/Nursery/Horror Props/Music Box/Tune")->getComponent<engine::AudioSource>()->IsPlaying());
}

TEST_F(PossessedObjectsTest, TheOuijaBoardPullsTheViewOntoItsPointerThenThePointerScrapesUntilTwenty) {
    auto* board = wake<game::OuijaBoardHorrorAction>("Ouija Board");
    ASSERT_NE(board, nullptr);
    // The local position is compared, so the difference is the pointer's own movement on the
    // board.
    const Vec3 rest = board->HeadNeck->transform().localPosition();
    countTo(board, 3.05f);
    EXPECT_TRUE(board->EventAudioSource->IsPlaying());
    EXPECT_TRUE(lookLocked());
    countTo(board, 5.3f);
    EXPECT_TRUE(board->FlechaAudioSource->IsPlaying());
    EXPECT_GT(glm::length(board->HeadNeck->transform().localPosition() - rest), 0.01f) << "the pointer moves";
    countTo(board, 11.9f);
    EXPECT_TRUE(lookLocked());
    // The look is given back at 12 while the event runs on to 20, so the player may turn away
    // during the scraping.
    countTo(board, 12.0f);
    EXPECT_FALSE(lookLocked());
    GameObject* event = &board->gameObject();
    engine::AudioSource* scrape = board->FlechaAudioSource.get();
    countTo(board, 19.9f);
    EXPECT_TRUE(board->EventAudioSource->IsPlaying() || scrape->IsPlaying());
    countTo(board, 20.0f);
    EXPECT_EQ(event->getComponent<game::OuijaBoardHorrorAction>(), nullptr);
    EXPECT_FALSE(scrape->IsPlaying());
}

// --- the ball -----------------------------------------------------------------------------------

class BallToyTest : public PossessedObjectsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(BallToyTest, TheBallKnocksOnWhatItMeetsUnlessThePlayerTouchedItFirst) {
    const bool playerFirst = GetParam();
    arm("Ball Toy");
    standAt(spot("Ball Toy"));
    GameObject* ball = eventObject("Ball Toy");
    ASSERT_TRUE(until([&] { return ball->activeSelf(); }, 100));
    auto* toy = ball->getComponent<game::BallToyHorrorAction>();
    // Taken off its bounce and held in the air in the middle of the room, then brought down: onto
    // the player first, or straight onto the floor.
    ball->getComponent<engine::ClipPlayer>()->setEnabled(false);
    // The room's floor is at height 3, so 5.2 is well clear of it. With the clip switched off the
    // ball stays where the test puts it.
    ball->transform().setPosition({12.5f, 5.2f, 11.0f});
    step(20); // the knock on the shelf it started from dies away
    EXPECT_FALSE(toy->MyAudioSource->IsPlaying()) << "nothing met in mid-air";
    EXPECT_FALSE(toy->Finish);
    if (playerFirst) {
        // As in leave(), the height given is 1.15 above the feet: 4.3 puts them at 3.15, just over
        // the floor and straight below the ball.
        run("teleport 12.5 4.3 11.0");
        step(3);
        EXPECT_TRUE(toy->Finish);
        // The player goes away before the ball comes down, so the next thing it meets is the floor
        // in both variants.
        leave();
        step(3);
    }
    ball->transform().setPosition({12.5f, 3.05f, 11.0f});
    step(3);
    EXPECT_EQ(toy->MyAudioSource->IsPlaying(), !playerFirst);
    // Meeting the floor does not set Finish; the player's touch does, and from then on the knock
    // stays silent.
    EXPECT_EQ(toy->Finish, playerFirst);
    // The behaviour leaves in both variants, whether it knocked or not; 300 frames give it 6 s.
    ASSERT_TRUE(until([&] { return ball->getComponent<game::BallToyHorrorAction>() == nullptr; }, 300));
    EXPECT_TRUE(ball->activeSelf()) << "the ball stays where it is";
}

INSTANTIATE_TEST_SUITE_P(WhoFirst, BallToyTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PlayerFirst" : "FloorFirst"; });

TEST_F(PossessedObjectsTest, TheBallBouncesOffTheToyShelfKnockingAndLeavesAfterFiveSeconds) {
    arm("Ball Toy");
    standAt(spot("Ball Toy"));
    GameObject* ball = eventObject("Ball Toy");
    ASSERT_TRUE(until([&] { return ball->activeSelf(); }, 100));
    const float y0 = ball->transform().position().y;
    engine::AudioSource* knock = ball->getComponent<engine::AudioSource>();
    int knocks = 0, frames = 0;
    bool was = false;
    // Ends when the behaviour leaves the ball; the 400 frames (8 s) merely keep a ball that never
    // finishes from hanging the test.
    for (; frames < 400 && ball->getComponent<game::BallToyHorrorAction>(); ++frames) {
        step();
        const bool now = knock->IsPlaying();
        // Counts the starts of the sound, not the frames it lasts: off, on, on, off, on gives 2.
        // Knocks that run into each other count as one, so the total is a lower bound.
        knocks += now && !was;
        was = now;
    }
    EXPECT_GE(knocks, 2) << "the shelf and the floor, at least";
    EXPECT_LT(ball->transform().position().y, y0 - 0.9f) << "it came down from the shelf";
    // 5.2 s are 260 frames, and the tolerance allows 5 either way.
    EXPECT_NEAR(frames * kDt, 5.2f, 0.1f) << "the behaviour leaves 5.2 s after it started";
}

// --- the telephone ------------------------------------------------------------------------------

class TelephoneTest : public PossessedObjectsTest {
protected:
    game::TelephoneHorrorAction* ringing() {
        auto* phone = wake<game::TelephoneHorrorAction>("Telephone");
        // EXPECT does not stop the test, so callers check the returned pointer again before they
        // use it.
        EXPECT_NE(phone, nullptr);
        step(2);
        return phone;
    }
    // The telephone reacts to what the player aims at, so the aim gets two frames to settle before
    // the action key is tapped, and one more lets the tap arrive.
    void tap() {
        run("aim " + quoted(std::string(kContainer) + "/Telephone"));
        step(2);
        run("tap action");
        step();
    }
    // Takes the name of one of two objects, the handset on its cradle or the lifted one; answering
    // swaps which of them is active.
    GameObject* handset(const std::string& which) {
        return find("House/Ground Floor/Hall/Horror Props/Telephone Table/Telephone/" + which);
    }
};

TEST_F(TelephoneTest, ItRingsUntilAnsweredThenTheCallPlaysOnceHoweverOftenItIsTapped) {
    game::TelephoneHorrorAction* phone = ringing();
    ASSERT_NE(phone, nullptr);
    engine::AudioSource* audio = phone->TelephoneAudio.get();
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_EQ(audio->clip(), engine::AudioClipLibrary::get("horror/telephone_ring"));
    EXPECT_TRUE(audio->Loop);
    EXPECT_TRUE(handset("Handset")->activeSelf());
    EXPECT_FALSE(handset("Handset Lifted")->activeSelf());

    tap();
    EXPECT_TRUE(phone->StartSpeech);
    EXPECT_FALSE(phone->StartRing);
    // The tap is used up once the call begins, so it cannot trigger a second one.
    EXPECT_FALSE(phone->PlayerActionActivate);
    EXPECT_FALSE(audio->IsPlaying()) << "the ring stops";
    EXPECT_FALSE(audio->Loop);
    engine::TimelinePlayer* call = phone->MyTimeline.get();
    EXPECT_TRUE(call->IsPlaying());
    EXPECT_FALSE(handset("Handset")->activeSelf()) << "off its cradle";
    EXPECT_TRUE(handset("Handset Lifted")->activeSelf());
    EXPECT_FALSE(find("House/Ground Floor/Hall/Horror Props/Telephone Table/Candle/Light")->activeSelf())
        << "the candle by it goes out";
    seconds(2.0);
    EXPECT_EQ(find("HUD/Subtitles/Text")->getComponent<engine::Label>()->Text,
              "You answered. No one has answered this telephone in forty years.");

    // Taken about two seconds into the call: a restart would throw the time back below this value.
    const double t = call->time();
    tap();
    step();
    EXPECT_GT(call->time(), t) << "the second tap does not start the call again";
    EXPECT_FALSE(audio->IsPlaying());
    EXPECT_FALSE(phone->PlayerActionActivate);
}

TEST_F(TelephoneTest, WithoutATimelineTheSpeechPlaysOnceAndALockedTelephoneKeepsTheTapPending) {
    game::TelephoneHorrorAction* phone = ringing();
    ASSERT_NE(phone, nullptr);
    // Without the timeline the answer takes the other path, a speech clip on the telephone's own
    // audio source.
    phone->TimelineActive = false;
    phone->locked = true;
    tap();
    step(3);
    EXPECT_TRUE(phone->PlayerActionActivate) << "pending while locked";
    EXPECT_FALSE(phone->StartSpeech);
    EXPECT_TRUE(phone->TelephoneAudio->IsPlaying()) << "still ringing";
    phone->locked = false;
    // No new tap is made: the one kept pending is carried out in the first frame after unlocking.
    step();
    EXPECT_TRUE(phone->StartSpeech);
    engine::AudioSource* audio = phone->TelephoneAudio.get();
    // The same source that rang now holds the speech, and its loop is off so that the speech ends
    // by itself.
    EXPECT_EQ(audio->clip(), engine::AudioClipLibrary::get("horror/telephone/english/01"));
    EXPECT_FALSE(audio->Loop);
    EXPECT_TRUE(audio->IsPlaying());
    EXPECT_FALSE(phone->MyTimeline->IsPlaying());
    seconds(1.0);
    // A second of speech has been heard, so a restart by the next tap would show as a smaller
    // time.
    const float heard = audio->time();
    tap();
    step();
    EXPECT_GT(audio->time(), heard) << "spoken once: the second tap does not start it again";
}

} // namespace
