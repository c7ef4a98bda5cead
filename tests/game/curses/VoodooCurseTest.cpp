/*
 * Tests two cursed-doll components in a small physics scene built from JSON. SetUp loads the scene
 * with both dolls inactive; each test then places one doll, moves the player or the ghost by hand,
 * and steps fixed frames of 0.02 s before reading the result. Placing takes a doll out from under
 * Tools, so lookups use a Tools path before it and a root path after it. The player is noticed
 * through trigger contacts, while the breaker wakes by its distance from the ghost.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/physics/PhysicsModule.h"
#include "game/curses/VoodooCurseBreakerSystem.h"
#include "game/curses/VoodooWhisperCurseSystem.h"
#include "support/GameFixture.h"

using game::VoodooCurseBreakerSystem;
using game::VoodooWhisperCurseSystem;

namespace {

// Both dolls inactive under the player's tools, a kinematic "Player" capsule moved by hand and
// a ghost stand-in; physics runs, so the volumes report real contacts.
const char* kDolls = R"({"name": "Dolls", "objects": [
  {"name": "Player", "tag": "Player", "position": [0, 1, -20], "components": [
     {"type": "Rigidbody", "IsKinematic": true, "UseGravity": false},
     {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.8}]},
  {"name": "Ghost", "position": [100, 1, 0]},
  {"name": "Tools", "children": [
    {"name": "Whisper", "active": false, "position": [0, 1, 0], "components": [
       {"type": "BoxCollider", "Size": [3, 2, 3], "IsTrigger": true},
       {"type": "AudioSource", "Clip": "drone", "Loop": true},
       {"type": "VoodooWhisperCurseSystem", "Effect": "Tools/Whisper/Effect", "MyAudio": "Tools/Whisper",
        "MyEffectAudio": "Tools/Whisper/Burst"}],
     "children": [{"name": "Effect"},
                  {"name": "Burst", "components": [{"type": "AudioSource", "Clip": "stinger", "Loop": true}]}]},
    {"name": "Breaker", "active": false, "position": [40, 1, 0], "components": [
       {"type": "BoxCollider", "Size": [3, 2, 3], "IsTrigger": true},
       {"type": "AudioSource", "Clip": "drone", "Loop": true},
       {"type": "ClipPlayer", "Clips": ["VoodooDollWake"], "PlayAutomatically": false},
       {"type": "VoodooCurseBreakerSystem", "TheQueenOfCurses_Ghost": "Ghost", "MyAnimation": "Tools/Breaker",
        "Effect": "Tools/Breaker/Effect", "MyAudio": "Tools/Breaker"}],
     "children": [{"name": "Effect"}, {"name": "Doll"}]}
  ]}
]})";

class VoodooTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The physics module goes in before the scene is loaded and stepped, so the first frame
        // already runs with it. If loading fails, the ASSERT below makes gtest skip the test body.
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        auto result = engine::SceneLoader::loadText(kDolls, "Dolls.json");
        ASSERT_TRUE(result.scene) << result.error;
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step();
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame: 2.1 s gives 105 frames even if
    // the division lands just below 105.
    void seconds(double s) { step(static_cast<int>(s / 0.02 + 0.5)); }
    // Writes the position directly, then runs three frames so that physics can report the new
    // contacts and the doll can react before the caller looks.
    void put(const char* who, engine::Vec3 where) {
        find(who)->transform().setPosition(where);
        step(3);
    }
    // The start call is made while the doll is still inactive; activation and one frame follow.
    // The lookup needs the doll still under Tools, so a test calls this once and keeps the
    // returned reference.
    VoodooWhisperCurseSystem& placeWhisper() {
        engine::GameObject* o = find("Tools/Whisper");
        auto* w = o->getComponent<VoodooWhisperCurseSystem>();
        w->VoodooWhisperCurseStart();
        o->setActive(true);
        step();
        return *w;
    }
    VoodooCurseBreakerSystem& placeBreaker() {
        engine::GameObject* o = find("Tools/Breaker");
        auto* b = o->getComponent<VoodooCurseBreakerSystem>();
        b->VoodooCurseBreakerStart();
        o->setActive(true);
        step();
        return *b;
    }
    bool playing(const char* path) { return find(path)->getComponent<engine::AudioSource>()->IsPlaying(); }
    bool shown(const char* path) { return find(path)->activeSelf(); }
};

TEST_F(VoodooTest, TheWhisperDollShowsItsBurstOnceWhenPlacedThenWaitsForThePlayer) {
    VoodooWhisperCurseSystem& w = placeWhisper();
    EXPECT_NE(find("Whisper"), nullptr) << "set down as a root";
    EXPECT_TRUE(shown("Whisper/Effect"));
    EXPECT_TRUE(playing("Whisper/Burst"));
    EXPECT_GE(w.ShowEffectTimerEnd, 0.0f);
    EXPECT_LE(w.ShowEffectTimerEnd, 10.0f);
    seconds(2.1);
    EXPECT_FALSE(shown("Whisper/Effect")) << "a burst lasts 2 s";
    EXPECT_FALSE(playing("Whisper/Burst"));
    // No player inside: no bursts however long.
    bool burst = false;
    // 750 frames are 15 s, longer than the 10 s limit checked on the timer above, so a burst that
    // did not need the player would show up here.
    for (int i = 0; i < 750 && !burst; ++i) {
        step();
        burst = shown("Whisper/Effect");
    }
    EXPECT_FALSE(burst);
    EXPECT_FALSE(w.Active);
}

TEST_F(VoodooTest, InsideTheWhisperVolumeThePlayerIsHiddenAndLeavingSilencesItAtOnce) {
    VoodooWhisperCurseSystem& w = placeWhisper();
    seconds(2.1);
    put("Player", {0, 1, 0.5f});
    EXPECT_TRUE(w.Active);
    EXPECT_TRUE(playing("Whisper"));
    // Bursts come at most 10 s apart while the player stays.
    bool burst = false;
    // 520 frames are 10.4 s, just over the longest gap. The loop stops at the first frame that
    // shows the effect, which leaves the rest of that burst for the checks after the player has
    // left.
    for (int i = 0; i < 520 && !burst; ++i) {
        step();
        burst = shown("Whisper/Effect");
    }
    ASSERT_TRUE(burst);
    EXPECT_TRUE(w.Active) << "staying keeps it raised";
    put("Player", {0, 1, -20});
    EXPECT_FALSE(w.Active);
    EXPECT_FALSE(playing("Whisper")) << "the whisper stops on leaving";
    EXPECT_TRUE(shown("Whisper/Effect")) << "the burst already shown runs its 2 s";
    seconds(2.1);
    EXPECT_FALSE(shown("Whisper/Effect"));
    // And back in again.
    put("Player", {0.5f, 1, 0});
    EXPECT_TRUE(w.Active);
    EXPECT_TRUE(playing("Whisper"));
}

TEST_F(VoodooTest, TheBreakerWakesAtFiveUnitsNotFivePointOneAndStaysAwake) {
    VoodooCurseBreakerSystem& b = placeBreaker();
    EXPECT_TRUE(shown("Breaker/Effect")) << "shown once when set down";
    // The breaker stands at x 40 with the same y and z, so 45.1 is 5.1 units away and 45.0 is 5, a
    // distance that must already count as near.
    put("Ghost", {45.1f, 1, 0});
    seconds(1.0);
    EXPECT_FALSE(b.Active);
    put("Ghost", {45.0f, 1, 0});
    EXPECT_TRUE(b.Active);
    EXPECT_TRUE(find("Breaker")->getComponent<engine::ClipPlayer>()->IsPlaying());
    put("Ghost", {100, 1, 0});
    seconds(12.0);
    EXPECT_TRUE(b.Active) << "for the rest of the game";
}

TEST_F(VoodooTest, WithNoQueenTheBreakerNeverWakesButStillHumsForThePlayer) {
    VoodooCurseBreakerSystem& b = placeBreaker();
    // Clearing the handle after placing leaves the breaker no ghost to measure against. The 12 s
    // wait below also outlasts the effect shown on placing, so the effect must be hidden by then.
    b.TheQueenOfCurses_Ghost.reset();
    put("Player", {40, 1, 0.5f});
    EXPECT_TRUE(playing("Breaker"));
    seconds(12.0);
    EXPECT_FALSE(b.Active);
    EXPECT_FALSE(shown("Breaker/Effect")) << "no bursts while asleep";
    put("Player", {40, 1, -20});
    EXPECT_FALSE(playing("Breaker"));
}

} // namespace
