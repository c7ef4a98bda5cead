// The combination safes in their test room (tests/fixtures/scenes/Safes.json, written by
// tools/house/safes.py): the player stands at the origin facing the blue safe's door, inside its
// trigger volume, with the HUD's dial screens and the action panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/interactables/SafeAudioManager.h"
#include "game/interactables/SafeController.h"
#include "game/interactables/SafeInputManager.h"
#include "game/player/PlayerActionConnection.h"
#include "game/support/GameFixture.h"

namespace {

using game::SafeAudioManager;
using game::SafeController;
using game::SafeInputManager;

const std::string kScreen = "HUD/Safe Screens/Blue Safe Screen";
// Built from kScreen, which must stay above it: strings in one source file are initialised in the
// order they are written.
const std::string kBox = kScreen + "/Dial Box/";

// Works the blue safe through the HUD: tap opens the screen, dial turns and confirms, and the
// results are read from the labels, the sounds and the safe itself.
class SafeTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::ClassState::resetAll();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        auto result = engine::SceneLoader::loadFile(std::filesystem::path(MARROWMERE_FIXTURES_DIR) / "scenes" / "Safes.json");
        ASSERT_TRUE(result.scene) << result.error;
        // The loaded scene is handed over to the manager, so result.scene is empty afterwards.
        engine::SceneManager::setActiveScene(std::move(result.scene));
        step(5); // the aim selects the door; the player's capsule meets the trigger
    }

    SafeController& blue() { return *find("Safes/Blue Safe")->getComponent<SafeController>(); }
    SafeInputManager& input() { return *SafeInputManager::instance.get(); }
    engine::GameObject* screen() { return find(kScreen); }
    // The clicks follow each other with no frame in between, and a count of 0 presses nothing,
    // which dial relies on when the dial already stands on the wanted number.
    void press(const std::string& button, int times = 1) {
        for (int i = 0; i < times; ++i) find(kBox + button)->getComponent<engine::Button>()->invokeClick();
    }
    // Takes "First", "Second" or "Third" and returns the text of that number's label.
    std::string shown(const char* field) {
        return find(kBox + field + std::string(" Number/Value"))->getComponent<engine::Label>()->text();
    }
    engine::AudioSource& sound(const std::string& name) {
        for (auto& s : SafeAudioManager::instance->sounds)
            if (s.name == name) return *s.source.get();
        // A failure recorded this way does not end the function, which still has to return a valid
        // reference; the first sound stands in.
        ADD_FAILURE() << "no sound " << name;
        return *SafeAudioManager::instance->sounds.front().source.get();
    }
    // The player's tap on the action panel while the safe is aimed at.
    void tap() {
        auto* panel = find("HUD/Player Action/Action Panel")->getComponent<game::PlayerActionConnection>();
        // A failure here returns from this helper only, leaving the test to run on with the screen
        // unopened.
        ASSERT_TRUE(panel->SafeBoxActive) << "the aim has not selected the safe";
        panel->PlayerActionActivate();
        step();
    }
    // Dials three numbers from wherever the dial stands, the way a player would.
    void dial(int a, int b, int c) {
        // Upward clicks from the present number, counted round a dial of 16. The remainder of a
        // negative difference is negative in C++, so 16 is added: from 12 to 3 the difference is
        // -9, which gives 7 clicks.
        auto ups = [&](int to) { return ((to - blue().lockNumberInt) % 16 + 16) % 16; };
        press("First Turn", ups(a));
        press("Confirm");
        // The second number is dialled downwards, so the difference is reversed: from 1 to 12 it
        // is (1 - 12 + 16) % 16 = 5 clicks, through 0, 15, 14 and 13.
        press("Second Turn", (blue().lockNumberInt - b + 16) % 16);
        press("Confirm");
        press("Third Turn", ups(c));
        // The third confirmation is the one that has the code compared, within the same call and
        // without a frame.
        press("Confirm");
    }
    // What a straight look from the player's eye meets first.
    std::string looked() {
        const engine::Vec3 eye{0.0f, 1.75f, 0.3f};
        const engine::Vec3 item = find("Safes/Blue Safe/Spawn Target Blue Safe 1/Portal Eyes Spell")->transform().position();
        // Aims at the item inside the safe but reports whatever is met first, so the answer is the
        // door while it is shut and the item once it has swung away. Nothing within 3 units gives
        // an empty string.
        auto hit = engine::Physics::raycast(eye, engine::mathf::normalized(item - eye), 3.0f);
        return hit ? hit->gameObject->name() : "";
    }
};

// Follows the opening along its timeline, counted in frames of 0.02 s from the last confirmation.
// The 45, 10 and 20 steps add up to 55 and 75 frames.
TEST_F(SafeTest, TheRightCodeOpensTheDoorInOnePointFiveSecondsAndShowsWhatIsInside) {
    // The solution is set by the test, with 0 and 15 in it so that both ends of the dial are used.
    blue().safeSolutionNum1 = 3;
    blue().safeSolutionNum2 = 0;
    blue().safeSolutionNum3 = 15;
    EXPECT_EQ(looked(), "Door Pivot");
    tap();
    ASSERT_TRUE(screen()->activeSelf());
    dial(3, 0, 15);
    EXPECT_EQ(shown("First") + shown("Second") + shown("Third"), "3015");
    EXPECT_FALSE(screen()->activeSelf());
    EXPECT_EQ(find("Safes/Blue Safe/Door Pivot")->tag(), "Untagged") << "no longer aimable";
    EXPECT_TRUE(sound("BoltUnlock").IsPlaying());
    auto* anim = find("Safes/Blue Safe/Door Pivot")->getComponent<engine::Animator>();

    step(45); // 0.9 s: still waiting for the bolt
    EXPECT_TRUE(anim->currentStateInfo().isName("SafeDoorClosed"));
    step(10); // 1.1 s: the door state runs, the handle spins
    EXPECT_TRUE(anim->currentStateInfo().isName("SafeDoorOpen"));
    EXPECT_TRUE(sound("HandleSpin").IsPlaying());
    EXPECT_FALSE(sound("SafeDoorOpen").IsPlaying());
    EXPECT_FALSE(find("Room/Opened Chime")->getComponent<engine::AudioSource>()->IsPlaying());
    step(20); // 1.5 s
    EXPECT_TRUE(sound("SafeDoorOpen").IsPlaying());
    EXPECT_TRUE(find("Room/Opened Chime")->getComponent<engine::AudioSource>()->IsPlaying()) << "safeOpened raised";

    // Bounded to 200 frames, so an animation that never ends fails the check below instead of
    // hanging the test.
    for (int i = 0; i < 200 && !anim->stateEnded("SafeDoorOpen"); ++i) step();
    EXPECT_TRUE(anim->stateEnded("SafeDoorOpen"));
    EXPECT_EQ(looked(), "Portal Eyes Spell") << "the door has swung out of the way";
    input().triggerInteractKey = true; // a tap still held: the screen stays gone for good
    step(5);
    EXPECT_FALSE(screen()->activeSelf());
}

// The solution is replaced before each attempt, and every failed attempt must leave the safe ready
// for the next one.
TEST_F(SafeTest, AWrongCodeRattlesAndStartsOverAndNumbersAreComparedOneByOne) {
    struct Case {
        int solution[3];
        int dialled[3];
    };
    // 1-12-3 and 11-2-3 join to the same digits; 4-5-7 is just wrong.
    for (const Case& c : {Case{{11, 2, 3}, {1, 12, 3}}, Case{{1, 12, 3}, {11, 2, 3}}, Case{{4, 5, 6}, {4, 5, 7}}}) {
        SCOPED_TRACE(std::to_string(c.dialled[0]) + "-" + std::to_string(c.dialled[1]) + "-" + std::to_string(c.dialled[2]));
        blue().safeSolutionNum1 = c.solution[0];
        blue().safeSolutionNum2 = c.solution[1];
        blue().safeSolutionNum3 = c.solution[2];
        tap();
        dial(c.dialled[0], c.dialled[1], c.dialled[2]);
        EXPECT_TRUE(sound("LockRattle").IsPlaying());
        EXPECT_TRUE(screen()->activeSelf()) << "a wrong check keeps the screen";
        EXPECT_EQ(shown("First") + shown("Second") + shown("Third"), "000");
        EXPECT_TRUE(blue().firstNumber);
        // The dial itself goes back to 0 along with the labels, so the next case counts its clicks
        // from there.
        EXPECT_EQ(blue().lockNumberInt, 0);
        EXPECT_TRUE(find(kBox + "First Turn")->getComponent<engine::Button>()->Interactable);
        EXPECT_FALSE(find(kBox + "Third Turn")->getComponent<engine::Button>()->Interactable);
        const engine::Quat rest = find("Safes/Blue Safe/Door Pivot/Dial Mount/Dial")->transform().localRotation();
        // The absolute value is needed because a quaternion and its negative describe the same
        // rotation; a result near 1 means that the dial is back in its rest pose.
        EXPECT_GT(std::abs(engine::mathf::dot(rest, engine::mathf::euler(90.0f, 0.0f, 0.0f))), 0.999f);
        // 100 frames are 2 seconds, longer than the 1.5 seconds a right code needs, so a door
        // opening late would be noticed.
        step(100);
        EXPECT_FALSE(blue().opened());
        EXPECT_EQ(find("Safes/Blue Safe/Door Pivot")->tag(), "Safe Box");
    }
    // No tap comes first, because the screen is still up after the last wrong try. The solution is
    // still 4-5-6 from the last case.
    dial(4, 5, 6);
    // 80 frames are 1.6 seconds, just past the moment at which the door starts to open.
    step(80);
    EXPECT_TRUE(blue().opened());
    EXPECT_TRUE(sound("SafeDoorOpen").IsPlaying());
}

TEST_F(SafeTest, EachNumberStartsWhereTheDialStandsAndTheSecondCountsDown) {
    tap();
    press("Second Turn"); // not the field being dialled: only the click
    EXPECT_EQ(blue().lockNumberInt, 0);
    press("First Turn", 3);
    EXPECT_EQ(shown("First"), "3");
    // Confirming moves on to the next number without turning the dial, so the second one begins at
    // 3.
    press("Confirm");
    EXPECT_EQ(shown("Second"), "3");
    // White marks the number being dialled and grey the ones that are not.
    EXPECT_EQ(find(kBox + "Second Number/Value")->getComponent<engine::Label>()->Color, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(find(kBox + "First Number/Value")->getComponent<engine::Label>()->Color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    press("Second Turn", 2);
    EXPECT_EQ(shown("Second"), "1");
    // From 1 the two clicks go to 0 and then to 15.
    press("Second Turn", 2);
    EXPECT_EQ(shown("Second"), "15") << "0 wraps to 15 going down";
    press("Confirm");
    EXPECT_EQ(shown("Third"), "15");
    press("Third Turn");
    EXPECT_EQ(shown("Third"), "0") << "15 wraps to 0 going up";
}

TEST_F(SafeTest, TheInteractSoundPlaysOncePerOpeningAndClosingKeepsTheDial) {
    const double clip = sound("InteractSound").clip()->length();
    // The wait below is 30 frames, or 0.6 seconds. A clip longer than that would still be playing
    // and make the check for silence meaningless.
    ASSERT_LT(clip, 0.4);
    tap();
    ASSERT_TRUE(screen()->activeSelf());
    EXPECT_TRUE(sound("InteractSound").IsPlaying());
    ASSERT_TRUE(input().triggerInteractKey) << "held until the aim leaves or the screen closes";
    step(30); // the trigger keeps asking every frame
    EXPECT_FALSE(sound("InteractSound").IsPlaying()) << "started only when the screen opened";

    press("First Turn", 2);
    press("Close");
    step();
    EXPECT_FALSE(screen()->activeSelf());
    EXPECT_FALSE(input().triggerInteractKey);
    step(3); // the aim still rests on the safe: the panel lifts the close request again
    tap();
    EXPECT_TRUE(screen()->activeSelf());
    EXPECT_TRUE(sound("InteractSound").IsPlaying()) << "a new opening sounds again";
    // Closing did not reset the entry: the two clicks made before it are still on the dial, and
    // the first number is still being entered.
    EXPECT_EQ(shown("First"), "2");
    EXPECT_TRUE(blue().firstNumber);

    // Looking away closes the screen at once and keeps the dial as it stands.
    find("Player/PlayerJoystick")->transform().setRotation(engine::mathf::euler(0.0f, 180.0f, 0.0f));
    step(2);
    EXPECT_FALSE(screen()->activeSelf());
    EXPECT_EQ(blue().lockNumberInt, 2);
    EXPECT_TRUE(blue().firstNumber);
}

// Covers both ends of a shared instance's life: a second manager must not replace the first, and
// the handles must not outlive the scene.
TEST_F(SafeTest, TheSharedManagersAreOneEachAndReadMissingOnceTheirSceneIsGone) {
    ASSERT_TRUE(SafeInputManager::instance);
    ASSERT_TRUE(SafeAudioManager::instance);
    // A second screen object brought in later gives way to the first.
    engine::Scene* scene = engine::SceneManager::activeScene();
    engine::GameObject* extra = scene->createObject("Extra Safe Input");
    extra->addComponent<SafeInputManager>();
    step();
    // The whole extra object is gone after one frame, not just its component.
    EXPECT_EQ(find("Extra Safe Input"), nullptr);
    EXPECT_EQ(SafeInputManager::instance.get(), find("HUD/Safe Screens")->getComponent<SafeInputManager>());

    // Making another scene active drops the safes' scene, and after one frame both handles must
    // test as false instead of pointing at destroyed objects.
    engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Elsewhere"));
    step();
    EXPECT_FALSE(SafeInputManager::instance);
    EXPECT_FALSE(SafeAudioManager::instance);
}

} // namespace
