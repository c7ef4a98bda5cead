/*
 * Runs the Gate sequence in a small scene and checks each step against the sequence's own timer:
 * room at 3 s, door at 5 s, eyes at 10 s, Gate at 17 s, end at 20 s. SetUp loads the scene,
 * registers the body and camera with PlayerManager and starts the sequence as the book does. The
 * tests then run frames until ShowEffectTimer reaches a moment just before or just after a step.
 * The sequence deactivates its own object at the end, which also stops the frame loop.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/Camera.h"
#include "game/curses/TheGateOfCursesSystem.h"
#include "game/interactables/Door_Interaction.h"
#include "game/player/PlayerManager.h"
#include "support/GameFixture.h"

using game::Door_Interaction;
using game::PlayerManager;
using game::TheGateOfCursesSystem;

namespace {

// The sequence's parts without the rest of the game: a body with its camera under a rig, the
// red door, the room, the eyes, the Gate with its target point, circle and sounds.
const char* kGate = R"({"name": "Gate", "objects": [
  {"name": "Rig", "children": [
    {"name": "Body", "position": [0, 1, 0], "children": [
      {"name": "Camera", "position": [0, 0.6, 0], "components": [{"type": "Camera", "FieldOfView": 60}]}]}]},
  {"name": "Red Door", "components": [{"type": "Door_Interaction"}]},
  {"name": "Room", "active": false},
  {"name": "Circle", "position": [5, 1.6, 3]},
  {"name": "Controls"},
  {"name": "Maid"},
  {"name": "Book Button"},
  {"name": "Eyes", "components": [{"type": "ClipPlayer", "Clips": ["PlayerEyesOpen"], "PlayAutomatically": false}],
   "children": [{"name": "Top Lid"}, {"name": "Bottom Lid"}]},
  {"name": "Tools", "children": [
    {"name": "Gate Tool", "active": false, "components": [{"type": "TheGateOfCursesSystem",
      "Effect": "Tools/Gate Tool/Effect", "TheGateOfCursesRoom": "Room", "HypnosisCircle": "Circle",
      "MyRedDoor": "Red Door", "PlayerEyes": "Eyes", "PlayerDisableObjects": ["Controls"],
      "EnemiesObjects": ["Maid"], "DisableObjects": ["Book Button"],
      "TheGateOfCurses_Sound": "Gate/Sound", "TheGateOfCursesActive_Sound": "Gate/Active Sound",
      "TheGateOfCurses": "Gate", "TheGateOfCurses_PlayerTargetPosition": "Gate/Target",
      "TheGateOfCurses_HypnosisCircle": "Gate/Circle"}],
     "children": [{"name": "Effect"}]}]},
  {"name": "Gate", "position": [10, 0, 0], "children": [
    {"name": "Target", "position": [-2, 1, 0], "rotation": [0, 90, 0]},
    {"name": "Circle", "position": [0, 1.6, 0]},
    {"name": "Sound", "components": [{"type": "AudioSource", "Clip": "drone", "Loop": true}]},
    {"name": "Active Sound", "components": [{"type": "AudioSource", "Clip": "stinger"}]}]}
]})";

class GateTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto result = engine::SceneLoader::loadText(kGate, "Gate.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        // The scene has no PlayerManager, so the static player and camera are filled in by hand.
        // This must happen before the sequence starts, as it moves that body and turns that
        // camera.
        PlayerManager::MyPlayer = find("Rig/Body");
        PlayerManager::MyPlayerCamera = find("Rig/Body/Camera")->getComponent<engine::Camera>();
        step();
        camera = PlayerManager::MyPlayerCamera.get();
        // Found while the tool still sits under "Tools". The start call makes it a root, after
        // which this path fails and its child is reached as "Gate Tool/Effect".
        gate = find("Tools/Gate Tool")->getComponent<TheGateOfCursesSystem>();
        door = find("Red Door")->getComponent<Door_Interaction>();
        // What the book does on its last page.
        gate->TheGateOfCursesStart();
        gate->gameObject().setActive(true);
    }
    // Frames of `dt` until the sequence's timer reaches `t`.
    void until(float t, double dt = 0.02) {
        while (gate->gameObject().activeSelf() && gate->ShowEffectTimer < t) engine_->frame(dt);
    }
    bool active(const char* path) { return find(path) && find(path)->activeSelf(); }
    // Degrees between where the camera looks and the direction to `path`.
    float offAim(const char* path) {
        // The vector runs from the camera to the object, both in world space, so 0 degrees means
        // looking straight at it.
        const engine::Vec3 to = find(path)->transform().position() - camera->transform().position();
        return engine::mathf::angle(camera->transform().forward(), to);
    }

    engine::Camera* camera = nullptr;
    // Still valid after the end, because the sequence switches its object off and does not destroy
    // it; tests go on reading the timer through it.
    TheGateOfCursesSystem* gate = nullptr;
    Door_Interaction* door = nullptr;
};

TEST_F(GateTest, TheSequenceRunsOnItsTimerFromTheRoomToTheGate) {
    EXPECT_EQ(gate->gameObject().transform().parent(), nullptr) << "a root once started";
    step();
    EXPECT_FALSE(active("Gate")) << "hidden when the sequence first runs";
    EXPECT_FALSE(active("Eyes"));
    // Stops at the first frame at or past 2.9, so with 0.02 s frames it overshoots by less than
    // one frame and stays clear of the step at 3 s.
    until(2.9f);
    EXPECT_FALSE(active("Room"));
    EXPECT_FALSE(active("Gate Tool/Effect"));
    until(3.05f);
    EXPECT_TRUE(active("Room"));
    EXPECT_TRUE(active("Gate Tool/Effect"));

    until(4.95f);
    EXPECT_FALSE(door->open) << "the door stays as the book left it until 5 s";
    EXPECT_FALSE(door->locked);
    EXPECT_TRUE(active("Maid"));
    until(5.05f);
    EXPECT_TRUE(door->open);
    EXPECT_TRUE(door->locked);
    EXPECT_FALSE(active("Maid"));
    EXPECT_FALSE(active("Controls"));
    door->open = false; // the player cannot close it: the next frame opens it again
    step();
    EXPECT_TRUE(door->open);

    until(9.0f);
    EXPECT_LT(offAim("Circle"), 2.0f) << "turned to the hypnosis circle";
    // Narrowing starts at 5 s and takes 8 degrees a second: 4 s give 32, so 28 remain. One frame
    // is 0.16 degrees, which the margin of 0.2 covers.
    EXPECT_NEAR(camera->FieldOfView, 60.0f - 8.0f * 4.0f, 0.2f);
    until(10.05f);
    EXPECT_TRUE(active("Eyes"));
    EXPECT_TRUE(find("Eyes")->getComponent<engine::ClipPlayer>()->IsPlaying());
    // From 60 to 10 takes 50 / 8 = 6.25 s, so the narrowing ends near 11.25 s. It stops with the
    // first value below 10, at most 0.16 under it, hence the lower bound of 9.8.
    until(11.5f);
    EXPECT_LT(camera->FieldOfView, 10.0f);
    EXPECT_GT(camera->FieldOfView, 9.8f) << "it stops narrowing once below 10";

    until(16.95f);
    EXPECT_FALSE(active("Gate"));
    until(17.05f);
    EXPECT_TRUE(active("Gate"));
    // The Gate stands at x = 10 and its target 2 units before it at height 1, which gives this
    // point in world space.
    const engine::Vec3 target(8.0f, 1.0f, 0.0f);
    EXPECT_NEAR(engine::mathf::distance(find("Rig/Body")->transform().position(), target), 0.0f, 1e-3f);
    EXPECT_EQ(find("Rig/Target")->transform().parent(), find("Rig/Body")->transform().parent())
        << "the target rides beside the body meanwhile";

    // The last step falls on the same frame that reaches 20 s, so the timer can stand at most
    // about one 0.02 s frame past it.
    until(20.0f);
    EXPECT_FALSE(gate->gameObject().activeSelf()) << "the last step ends the sequence";
    EXPECT_LT(gate->ShowEffectTimer, 20.03f);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60.0f);
    EXPECT_TRUE(find("Gate/Sound")->getComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_TRUE(find("Gate/Active Sound")->getComponent<engine::AudioSource>()->IsPlaying());
    EXPECT_NE(find("Gate/Target"), nullptr) << "back under the Gate";
    EXPECT_TRUE(active("Controls"));
    EXPECT_FALSE(active("Book Button"));
    EXPECT_FALSE(active("Maid")) << "the enemies stay gone";
    EXPECT_LT(offAim("Gate/Circle"), 5.0f);
}

TEST_F(GateTest, AtTenFramesASecondThePlayerIsStillCarriedAboutTwentyTimesAndTheEndRunsOnce) {
    const engine::Vec3 target(8.0f, 1.0f, 0.0f);
    int placed = 0;
    // Stays at -1 if the sequence never ends, so the lower bound of 20 below fails instead of
    // passing unnoticed. The limit of 25 s in the loop keeps such a run from going on forever.
    float endedAt = -1.0f;
    while (gate->gameObject().activeSelf() && gate->ShowEffectTimer < 25.0f) {
        // Walk away every frame: only the sequence brings the body back.
        find("Rig/Body")->transform().setPosition({-5.0f, 1.0f, -5.0f});
        engine_->frame(0.1);
        // The body was moved away just before the frame, so each count is a placement made by that
        // frame. About twenty of them at 0.1 s amount to two seconds of carrying.
        if (engine::mathf::distance(find("Rig/Body")->transform().position(), target) < 1e-3f) ++placed;
        if (!gate->gameObject().activeSelf()) endedAt = gate->ShowEffectTimer;
    }
    EXPECT_GE(placed, 19);
    EXPECT_LE(placed, 21);
    EXPECT_GE(endedAt, 20.0f);
    EXPECT_LT(endedAt, 20.1f) << "on the first frame at or after 20 s";
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60.0f);
    // With the object inactive these ten frames must leave the timer alone; one more run of the
    // last step would show as a later time.
    step(10);
    EXPECT_FLOAT_EQ(gate->ShowEffectTimer, endedAt) << "nothing more runs after the end";
}

TEST_F(GateTest, TheFieldOfViewIsSixtyAfterTheSequenceWhateverItWasBefore) {
    // A value other than 60 tells a fixed final value from a restored one: restoring would give 85
    // here.
    camera->FieldOfView = 85.0f;
    // The timer never gets to 25; the loop ends when the sequence switches itself off at 20 s.
    until(25.0f);
    EXPECT_FLOAT_EQ(camera->FieldOfView, 60.0f);
}

} // namespace
