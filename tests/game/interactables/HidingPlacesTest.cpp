// The wardrobes, beds and curtains of the house in the real "Game" scene, used the way a player
// uses them: stand in front, look, tap the action button (the console's look, tap action, hide).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/ClipPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/enemies/MaidSystem.h"
#include "game/interactables/Bed_Interaction.h"
#include "game/interactables/Curtain_Interaction.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/Wardrobe_Interaction.h"
#include "game/localization/LocalizationManager.h"
#include "game/player/PlayerActionConnection.h"
#include "game/player/PlayerBodyController.h"
#include "game/player/PlayerManager.h"
#include "game/support/GameSceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using game::Bed_Interaction;
using game::Curtain_Interaction;
using game::Door_Interaction;
using game::MaidSystem;
using game::PlayerManager;
using game::Wardrobe_Interaction;

// Serves both to find the panel's component and, with an icon name appended, to find the icon that
// shows what is selected.
constexpr const char* kPanel = "HUD/Player Action/Action Panel";

// Drives the hiding places through the aim, the console commands and the frame step. The tests
// then read the public state of the interactions and of the action panel.
class HidingPlacesTest : public GameSceneFixture {
protected:
    // The true argument brings in components on inactive objects too, so a hiding place that is
    // switched off would still be counted.
    template <class T> std::vector<T*> all() {
        return engine::SceneManager::activeScene()->findObjectsOfType<T>(true);
    }
    // Dereferences both lookups unchecked, so it needs a loaded game scene that holds the panel.
    game::PlayerActionConnection& panel() { return *find(kPanel)->getComponent<game::PlayerActionConnection>(); }
    GameObject& playerMain() { return *PlayerManager::MyPlayerMain.get(); }

    // Frames until `done` holds, at most `limit`; the frames it took.
    template <class F> int framesUntil(F done, int limit = 200) {
        // The condition is tested before each step, so one that already holds returns 0 without
        // running a frame. Reaching the limit is not a failure here: the limit itself is returned,
        // and the caller must check the count or the state. At 0.02 s a frame, the default 200
        // frames are 4 seconds.
        int n = 0;
        while (!done() && n < limit) {
            step();
            ++n;
        }
        return n;
    }
    // Aims at a door leaf, taps it and waits until the door is at rest. A failed assertion in here
    // leaves only this helper, which is why callers assert the door's open state afterwards.
    void tapDoor(GameObject& leaf) {
        lookAt(leaf.getComponent<engine::Collider>()->bounds().center());
        ASSERT_EQ(panel().MyDoor.get(), &leaf) << leaf.path();
        run("tap action");
        // Without this frame the door would still be at rest in its old state, and the wait below
        // would end at once with 0 frames.
        step(); // the door takes the request
        // The leaf carries the collider that the aim meets, while the behaviour sits on its
        // parent, the pivot.
        auto* door = leaf.transform().parent()->gameObject().getComponent<Door_Interaction>();
        // At rest means two things together: the state that was asked for has been taken over into
        // OpenBackup, and the swing has ended.
        framesUntil([door] { return door->open == door->OpenBackup && !door->moving(); });
        lookAway();
    }
    // Whether a ray across the spot where the body stood meets anything tagged "Player".
    bool rayMeetsPlayer(const Vec3& body) {
        // Starts 0.6 to one side and runs 1.2 back along x, so the ray ends 0.6 beyond the spot
        // and is centred on it.
        const Vec3 from = body + Vec3(0.6f, 0.0f, 0.0f);
        // All hits are examined, not just the first, so furniture between the start and the body
        // cannot hide the player from the check.
        for (const auto& hit : engine::Physics::raycastAll(from, Vec3(-1.0f, 0.0f, 0.0f), 1.2f))
            if (hit.gameObject->compareTag("Player")) return true;
        return false;
    }
};

// Takes each wardrobe through one full cycle: shut, one door open, both open, maid attacking,
// going in, hidden, coming out. Each pass leaves the wardrobe shut and the maid flag cleared, so
// the next one starts from the same state.
TEST_F(HidingPlacesTest, EveryWardrobeTakesThePlayerOnlyThroughBothOpenDoorsAndShutsItselfAroundThem) {
    for (std::uint32_t seed : {3u, 8u}) {
        SCOPED_TRACE(seed);
        loadGame(seed);
        const auto wardrobes = all<Wardrobe_Interaction>();
        ASSERT_EQ(wardrobes.size(), 3u) << "one in each bedroom";
        for (Wardrobe_Interaction* w : wardrobes) {
            GameObject& root = w->gameObject();
            SCOPED_TRACE(root.path());
            ASSERT_EQ(root.tag(), "Wardrobe");
            ASSERT_EQ(w->MyDoors.size(), 2u);
            // The order in MyDoors matters: index 0 is taken as the left door and index 1 as the
            // right, matching the pivots tapped by path further down.
            Door_Interaction& left = *w->MyDoors[0];
            Door_Interaction& right = *w->MyDoors[1];
            // Given in the wardrobe's own space and transformed, so the same numbers work
            // whichever way the wardrobe faces in its room.
            const Vec3 inside = root.transform().transformPoint({-0.3f, 1.2f, 0.0f}); // behind the left door
            stand(root.transform().transformPoint({0.0f, 0.0f, 1.3f}), inside);

            EXPECT_FALSE(w->WardrobeActive);
            EXPECT_FALSE(w->MyCollider->enabled()) << "shut: no inside volume to aim at";
            EXPECT_EQ(panel().MyWardrobe.get(), nullptr);
            // refused gives back the reason as text, so a non-empty string means that the command
            // was turned down.
            EXPECT_NE(refused("hide"), "");

            tapDoor(*find(root.path() + "/Door Pivot Left/Door Leaf"));
            ASSERT_TRUE(left.open);
            // The same aim as at the start now passes through the left doorway. The right door is
            // still shut, so the inside volume must stay off.
            lookAt(inside);
            EXPECT_FALSE(w->WardrobeActive) << "one door open is not enough";
            EXPECT_FALSE(w->MyCollider->enabled());
            EXPECT_EQ(panel().MyWardrobe.get(), nullptr) << "the look through the open door meets no volume";

            tapDoor(*find(root.path() + "/Door Pivot Right/Door Leaf"));
            ASSERT_TRUE(right.open);
            lookAt(inside);
            EXPECT_TRUE(w->WardrobeActive);
            EXPECT_TRUE(w->MyCollider->enabled());
            EXPECT_EQ(panel().MyWardrobe.get(), &root);
            EXPECT_TRUE(find(std::string(kPanel) + "/Wardrobe Icon")->activeSelf());

            // The maid attacking closes the way in; the selection stays, the tap is refused.
            MaidSystem::MaidAttacking = true;
            // The flag is read during a frame, so the way in closes only after this step.
            step();
            EXPECT_FALSE(w->WardrobeActive);
            EXPECT_FALSE(w->MyCollider->enabled());
            EXPECT_NE(refused("hide"), "");
            // One more frame gives a wrongly accepted request the chance to act before
            // PlayerInside is read.
            step();
            EXPECT_FALSE(w->PlayerInside);
            MaidSystem::MaidAttacking = false;
            step();
            // The inside volume was switched off and on again, so the aim leaves and returns to
            // make a fresh selection before the real attempt.
            lookAway();
            lookAt(inside);

            // Noted before the body is switched off. It is where the rays look for the player, and
            // where the player must stand again after coming out.
            const Vec3 body = playerMain().transform().position();
            const engine::Json answer = run("hide");
            EXPECT_EQ(answer["action"], "go in");
            EXPECT_EQ(answer["place"], root.path());
            // The command only places the request; the wardrobe acts on it in this frame.
            // PlayerInside turns true at the start of the move, while PlayerInside_Action stays
            // true until the clip is over.
            step();
            EXPECT_TRUE(w->PlayerInside);
            EXPECT_TRUE(w->PlayerInside_Action);
            EXPECT_TRUE(left.open && left.locked && right.open && right.locked) << "held open for the way in";
            const int goFrames = framesUntil([w] { return !w->PlayerInside_Action; });
            // The tolerance allows roughly 45 to 55 frames: 50 frames of 0.02 s make the full
            // second.
            EXPECT_NEAR(goFrames * 0.02, 1.0, 0.1) << "the length of the \"Go\" clip";

            // Hidden: no body, no collider to touch or see, the hiding camera instead.
            EXPECT_FALSE(playerMain().activeSelf());
            EXPECT_FALSE(find("HUD/Player Action")->activeSelf());
            EXPECT_FALSE(find("HUD/Joystick UI")->activeSelf());
            EXPECT_FALSE(find("HUD/Crosshair")->activeSelf());
            EXPECT_TRUE(w->CinematicCamera->activeSelf());
            EXPECT_FALSE(rayMeetsPlayer(body));
            EXPECT_TRUE(find(w->CinematicCamera->path() + "/Hiding Controls/Leave Button")->activeInHierarchy());
            // 0.6 s is 30 frames. The doors were held open during the clip and begin to close only
            // when it is over.
            seconds(0.6); // the doors swing shut
            EXPECT_FALSE(left.open || right.open);
            EXPECT_TRUE(left.locked && right.locked) << "the player cannot open them from inside";
            EXPECT_FALSE(w->WardrobeActive);
            // Checks the real rotation against the shut pose, because the open flag alone would
            // not show that the swing had finished.
            EXPECT_LE(engine::mathf::angle(left.transform().rotation(), left.originRotation), 0.1f);

            // Out again with the hidden player's own button, through the action panel; the maid
            // attacking does not keep the player in.
            MaidSystem::MaidAttacking = true;
            step();
            find(w->CinematicCamera->path() + "/Hiding Controls/Leave Button")->getComponent<engine::Button>()->invokeClick();
            // The click raises the request at once, before any frame has run; the step below is
            // what carries it out.
            EXPECT_TRUE(w->PlayerActionActivate);
            EXPECT_TRUE(find("HUD/Action Sounds/Wardrobe Back")->getComponent<engine::AudioSource>()->IsPlaying());
            step();
            // Turns false as the way out begins, not when it ends, so the wait below has to watch
            // PlayerInside_Action instead.
            EXPECT_FALSE(w->PlayerInside);
            EXPECT_TRUE(left.open && right.open) << "opened for the way out";
            const int backFrames = framesUntil([w] { return !w->PlayerInside_Action; });
            EXPECT_NEAR(backFrames * 0.02, 1.1, 0.1) << "the length of the \"Back\" clip";
            MaidSystem::MaidAttacking = false;
            EXPECT_TRUE(playerMain().activeSelf());
            EXPECT_TRUE(find("HUD/Player Action")->activeSelf());
            EXPECT_TRUE(find("HUD/Crosshair")->activeSelf());
            EXPECT_FALSE(w->CinematicCamera->activeSelf());
            EXPECT_LT(engine::mathf::distance(w->CinematicCamera->transform().position(),
                                              w->CinematicCamera_TransformPosition),
                      1e-4f)
                << "put back in its rest pose";
            // No extra time is given here: open and locked must already be cleared in the frame in
            // which the clip ends, although the leaves may still be swinging.
            EXPECT_FALSE(left.open || right.open) << "the doors close behind the player";
            EXPECT_FALSE(left.locked || right.locked);
            EXPECT_LT(engine::mathf::distance(playerMain().transform().position(), body), 0.05f);
            // The body has only just been switched on again, so it gets two frames before the ray
            // looks for it.
            step(2);
            EXPECT_TRUE(rayMeetsPlayer(body));

            // Entering again needs both doors opened again.
            seconds(0.6);
            lookAway();
            lookAt(inside);
            EXPECT_FALSE(w->WardrobeActive);
            EXPECT_NE(refused("hide"), "");
        }
    }
}

// Follows the same cycle as the wardrobe test, with two differences: a bed has no doors to open
// first, and an attack blocks the way out as well as the way in.
TEST_F(HidingPlacesTest, EveryBedHidesThePlayerUnderItAndTheMaidsAttackHoldsThemWhereTheyAre) {
    for (std::uint32_t seed : {3u, 8u}) {
        SCOPED_TRACE(seed);
        loadGame(seed);
        const auto beds = all<Bed_Interaction>();
        ASSERT_EQ(beds.size(), 3u) << "one in each bedroom";
        for (Bed_Interaction* b : beds) {
            GameObject& root = b->gameObject();
            SCOPED_TRACE(root.path());
            ASSERT_EQ(root.tag(), "Bed");
            // Beside the side the player slides under from.
            engine::Transform& rig = b->CinematicCamera->transform().parent()->gameObject().transform();
            const Vec3 top = root.transform().transformPoint({0.0f, 0.5f, 0.3f});
            stand(rig.position() + rig.forward() * 0.8f, top);
            EXPECT_EQ(panel().MyBed.get(), &root);
            EXPECT_TRUE(find(std::string(kPanel) + "/Bed Icon")->activeSelf());

            MaidSystem::MaidAttacking = true;
            step();
            // An attack makes the bed inactive, and that is what turns the command down even
            // though the player still stands in the right place.
            EXPECT_FALSE(b->BedActive);
            EXPECT_NE(refused("hide"), "") << "no way in while the maid attacks";
            step();
            EXPECT_FALSE(b->PlayerInside);
            MaidSystem::MaidAttacking = false;
            step();
            lookAway();
            lookAt(top);

            const Vec3 body = playerMain().transform().position();
            EXPECT_EQ(run("hide")["action"], "go in");
            EXPECT_TRUE(find("HUD/Action Sounds/Bed Go")->getComponent<engine::AudioSource>()->IsPlaying());
            // Both halves are needed. No frame has run since the command, so PlayerInside_Action
            // is still false, and waiting for that alone would return 0 frames.
            const int goFrames = framesUntil([b] { return b->PlayerInside && !b->PlayerInside_Action; });
            EXPECT_NEAR(goFrames * 0.02, 1.2, 0.1) << "the length of the \"Go\" clip";
            EXPECT_FALSE(playerMain().activeSelf());
            EXPECT_TRUE(b->CinematicCamera->activeSelf());
            EXPECT_FALSE(rayMeetsPlayer(body));
            // Under the frame, lower than its underside, looking out past its edge.
            const Vec3 eyeUnder = b->CinematicCamera->transform().position();
            // Compared with the height of the bed's own origin, so the limit holds whatever floor
            // the bedroom is on.
            EXPECT_LT(eyeUnder.y - root.transform().position().y, 0.3f);

            MaidSystem::MaidAttacking = true;
            step();
            EXPECT_NE(refused("hide"), "") << "no way out either while she attacks";
            // Five more frames show that the refused command left no request behind that would
            // bring the player out later.
            step(5);
            EXPECT_TRUE(b->PlayerInside);
            EXPECT_FALSE(playerMain().activeSelf());
            MaidSystem::MaidAttacking = false;
            step();

            // The same command works both ways: the answer is "come out" because the player is
            // inside, where the first call said "go in".
            EXPECT_EQ(run("hide")["action"], "come out");
            // PlayerInside is still true when the wait begins, so it cannot end before the bed has
            // taken the request.
            const int backFrames = framesUntil([b] { return !b->PlayerInside && !b->PlayerInside_Action; });
            EXPECT_NEAR(backFrames * 0.02, 1.1, 0.1) << "the length of the \"Back\" clip";
            EXPECT_TRUE(playerMain().activeSelf());
            EXPECT_FALSE(b->CinematicCamera->activeSelf());
            EXPECT_TRUE(find("HUD/Crosshair")->activeSelf());
            step(2);
            EXPECT_TRUE(rayMeetsPlayer(body));
        }
    }
}

// Collects the hiding cameras of both kinds, switches the language once, and then checks the leave
// button under each of them.
TEST_F(HidingPlacesTest, TheWayOutOfEveryHidingPlaceSpeaksThePlayersLanguage) {
    loadGame(2);
    std::vector<GameObject*> cameras;
    for (auto* w : all<Wardrobe_Interaction>()) cameras.push_back(w->CinematicCamera.get());
    for (auto* b : all<Bed_Interaction>()) cameras.push_back(b->CinematicCamera.get());
    // Three wardrobes and three beds. The exact count keeps the loop below from passing on an
    // empty or shortened list.
    ASSERT_EQ(cameras.size(), 6u);
    find("Localization Manager")->getComponent<game::LocalizationManager>()->French();
    step(2);
    for (GameObject* cam : cameras) {
        SCOPED_TRACE(cam->path());
        GameObject* text = find(cam->path() + "/Hiding Controls/Leave Button/Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getComponent<engine::Label>()->text(), "Se cacher");
        const auto& onClick = find(cam->path() + "/Hiding Controls/Leave Button")->getComponent<engine::Button>()->OnClick;
        // Exactly one listener: a second one would raise the request twice on a single click.
        ASSERT_EQ(onClick.size(), 1u);
        EXPECT_EQ(onClick[0].Target.get(), find(kPanel)) << "the action button's tap";
    }
}

// Covers two separate refusals: a command with an extra word after it, and a correct command with
// nothing selected.
TEST_F(HidingPlacesTest, TheHideCommandNeedsAHidingPlaceInFrontOfThePlayer) {
    loadGame(5);
    EXPECT_NE(refused("hide now"), "");
    lookAway();
    const std::string why = refused("hide");
    // Only a part of the message is compared, so the rest of its wording can change freely.
    EXPECT_NE(why.find("no hiding place"), std::string::npos) << why;
}

// Open is the state asked for and flips on every tap, OpenBackup is the state last drawn, and
// Active is false while a draw is running. The test follows these three and measures the cloth
// itself.
TEST_F(HidingPlacesTest, EveryCurtainDrawsShutAndOpenAndTwoTapsDuringOneDrawCancelOut) {
    loadGame(4);
    const auto curtains = all<Curtain_Interaction>();
    // A lower bound, so that curtains can be added to the house without changing the test.
    ASSERT_GE(curtains.size(), 17u) << "one on every window recess";
    for (Curtain_Interaction* c : curtains) {
        GameObject& root = c->gameObject();
        SCOPED_TRACE(root.path());
        GameObject& leftPanel = *find(root.path() + "/Curtain Left");
        // Drawing stretches the panel along its local x axis, so this scale tells how far it is
        // drawn: 0.38 when open, 0.845 when shut.
        const auto width = [&leftPanel] { return leftPanel.transform().localScale().x; };
        EXPECT_TRUE(c->Open) << "drawn open at the start";
        const Vec3 floor = root.transform().position() + root.transform().forward() * 1.4f;
        stand(floor, leftPanel.getComponent<engine::Collider>()->bounds().center());
        // The selection is the panel that was aimed at, not the curtain's root, unlike the
        // wardrobes and beds, where the root itself is selected.
        ASSERT_EQ(panel().MyCurtain.get(), &leftPanel);
        EXPECT_TRUE(find(std::string(kPanel) + "/Curtain Icon")->activeSelf());

        run("tap action");
        // Read before any frame has run: the tap flips Open at once, and the drawing follows
        // later.
        EXPECT_FALSE(c->Open);
        step(2); // the clip starts in the next frame, and is playing in the one after
        EXPECT_FALSE(c->Active) << "drawing";
        seconds(1.3);
        EXPECT_TRUE(c->Active);
        EXPECT_NEAR(width(), 0.845f, 1e-3f) << "drawn shut";

        // Two taps while it draws open again: it ends open, and no second draw follows.
        step(); // the aim selects the panel again after the tap
        run("tap action");
        step(3);
        // Makes sure that the draw is still running. Were it over, the two taps below would start
        // draws of their own and prove nothing about cancelling.
        ASSERT_FALSE(c->Active);
        // The first tap took Open from false to true and started the draw. This one makes it false
        // and the next makes it true again, so when the draw ends the wish equals what was drawn.
        run("tap action");
        step();
        run("tap action");
        EXPECT_TRUE(c->Open);
        seconds(1.3);
        EXPECT_TRUE(c->Active);
        // Equal values mean that nothing is left to draw, which is why no second draw follows.
        EXPECT_EQ(c->OpenBackup, c->Open);
        EXPECT_NEAR(width(), 0.38f, 1e-3f) << "open, as the first of the three taps left it";
    }
}

} // namespace
