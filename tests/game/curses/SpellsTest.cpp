/*
 * Runs each spell and potion in a small scene of its own and checks its flag, its timing, the
 * objects it switches and its removal at the end. The scene text holds the tools inactive under
 * "Tools", with the objects they act on beside them, and SetUp loads it and runs one frame. A test
 * then starts a tool as the book does and steps to moments just before and just after each
 * expected change. The spells report through static flags, and PlayerToolsActive is shared between
 * them. A tool that moves itself to the scene root must afterwards be looked up without the
 * "Tools/" prefix.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneLoader.h"
#include "engine/render/OutlineHighlight.h"
#include "game/curses/ClockSystem.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/HealthPoisonSystem.h"
#include "game/curses/JohnWakeUpSystem.h"
#include "game/curses/PortalEyesSpellSystem.h"
#include "game/curses/WatchSpellSystem.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// Each tool inactive under a holder, as in the game; the objects they switch stand beside them.
const char* kSpells = R"({"name": "Spells", "objects": [
  {"name": "Horror Actions"},
  {"name": "Maid Camera Sensor"},
  {"name": "Queen"},
  {"name": "Ice", "active": false},
  {"name": "Night Clock", "components": [{"type": "ClockSystem"}]},
  {"name": "Enemies", "components": [{"type": "OutlineHighlight", "enabled": false}],
   "children": [{"name": "Maid", "components": [{"type": "MeshRenderer"}]}]},
  {"name": "Tools", "position": [0, 1, 0], "children": [
    {"name": "Portal Eyes", "active": false, "components": [
      {"type": "BoxCollider", "Size": [0.2, 0.2, 0.2], "IsTrigger": true},
      {"type": "ClipPlayer", "Clips": ["PortalEyesSpellRise"], "PlayAutomatically": false},
      {"type": "PortalEyesSpellSystem", "MyHighlight": "Enemies", "HorrorActions": "Horror Actions",
       "MyBoxCollider": "Tools/Portal Eyes", "MyAnimation": "Tools/Portal Eyes"}],
     "children": [{"name": "Eye"}]},
    {"name": "Ghost Poison", "active": false, "components": [
      {"type": "SphereCollider", "Radius": 0.5, "IsTrigger": true},
      {"type": "CapsuleCollider", "Radius": 0.3, "Height": 1.0, "IsTrigger": true},
      {"type": "ClipPlayer", "Clips": ["GhostPoisonUse"], "PlayAutomatically": false},
      {"type": "GhostPoisonSystem", "MyAnimation": "Tools/Ghost Poison", "HorrorActions": "Horror Actions",
       "MyEffect": "Tools/Ghost Poison/Mist", "MaidCameraSensor": "Maid Camera Sensor",
       "MySphereCollider": "Tools/Ghost Poison", "MyCapsuleCollider": "Tools/Ghost Poison",
       "TheQueenOfCurses": "Queen"}],
     "children": [{"name": "Bottle"}, {"name": "Spill"}, {"name": "Mist", "active": false}]},
    {"name": "Cross Shield", "active": false, "components": [
      {"type": "CrossShieldSpellSystem", "MyEffect": "Tools/Cross Shield/Glow"}],
     "children": [{"name": "Glow"}]},
    {"name": "Watch", "active": false, "components": [
      {"type": "WatchSpellSystem", "MyClockSystem": "Night Clock", "HorrorActions": "Horror Actions",
       "WatchSpellIceUI": "Ice"}]},
    {"name": "Health Poison", "active": false, "components": [
      {"type": "BoxCollider", "Size": [0.2, 0.3, 0.2]},
      {"type": "ClipPlayer", "Clips": ["HealthPoisonUse"], "PlayAutomatically": false},
      {"type": "AudioSource", "Clip": "pickup_chime", "Group": "Effects"},
      {"type": "HealthPoisonSystem", "MyAnimation": "Tools/Health Poison", "MySound": "Tools/Health Poison",
       "MyBoxCollider": "Tools/Health Poison"}],
     "children": [{"name": "Bottle"}]},
    {"name": "John", "active": false, "components": [
      {"type": "JohnWakeUpSystem", "MyEffect": "Tools/John/Light"}],
     "children": [{"name": "Light"}]}
  ]}
]})";

class SpellsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        auto result = engine::SceneLoader::loadText(kSpells, "Spells.json");
        // A fatal failure in SetUp makes the framework skip the test body, so a typing error in
        // the scene text is reported here with the loader's message.
        ASSERT_TRUE(result.scene) << result.error;
        // The scene manager takes over the scene; result.scene must not be used after this.
        engine::SceneManager::setActiveScene(std::move(result.scene));
        // Lets the clock start now. Its start sets 12:00, which would otherwise overwrite the time
        // a test writes into it.
        step();
    }
    // What the book (or the settings panel) does: the start operation, then the object shown.
    void use(const char* tool, const char* op) {
        engine::GameObject* o = find(std::string("Tools/") + tool);
        ASSERT_NE(o, nullptr) << tool;
        bool called = false;
        // The start operation runs while the object is still inactive. The order matters: a tool
        // activated without it puts itself away on its first frame.
        for (const auto& c : o->components())
            if (c->type().findOp(op)) called = c->callOperation(op);
        ASSERT_TRUE(called) << op;
        o->setActive(true);
    }
    void seconds(double s) { step(static_cast<int>(s / 0.02 + 0.5)); }
    // False for a missing object as well as for a hidden one, so tests that mean "destroyed"
    // compare find() with nullptr instead. It looks at the object's own switch and not at those of
    // its parents.
    bool active(const char* path) { return find(path) && find(path)->activeSelf(); }
    engine::OutlineHighlight& highlight() { return *find("Enemies")->getComponent<engine::OutlineHighlight>(); }
};

// The spells on a plain timer: how long they run, when their effect starts to sink, what they raise.
struct Timed {
    const char* tool;
    const char* op;
    // May be the tool itself, as for Portal Eyes, or a child of it, so the path is kept apart from
    // the tool's name.
    const char* effect; // the object that sinks
    bool* flag;
    // Both in seconds from the start. The sink lies inside the duration: 30 and 27 mean that the
    // last three seconds are spent sinking.
    float duration, sinkFrom;
};

TEST_F(SpellsTest, TimedSpellsRaiseTheirFlagSinkTheirEffectAndRemoveThemselves) {
    const Timed cases[] = {
        {"Portal Eyes", "PortalEyesSpellStart", "Tools/Portal Eyes", &PortalEyesSpellSystem::PortalEyesSpellActive,
         30.0f, 27.0f},
        {"Cross Shield", "CrossShieldSpellStart", "Tools/Cross Shield/Glow", &CrossShieldSpellSystem::CrossShieldSpellActive,
         30.0f, 27.0f},
        {"John", "JohnWakeUpStart", "Tools/John/Light", &JohnWakeUpSystem::JohnWakeUpActive, 16.0f, 13.0f},
    };
    for (const Timed& c : cases) {
        SCOPED_TRACE(c.tool);
        use(c.tool, c.op);
        step();
        EXPECT_TRUE(*c.flag);
        EXPECT_TRUE(GameManager::PlayerToolsActive);
        // Taken after the first frame as the height to measure the sink from; the effects do not
        // all start at the same height.
        const float y0 = find(c.effect)->transform().position().y;
        // Stops 0.1 s before the sink, at 26.9 s for a 30 s spell. The next 2 s reach 28.9 s,
        // which is 1.9 s of sinking and so 1.9 units.
        seconds(c.sinkFrom - 0.1f);
        EXPECT_NEAR(find(c.effect)->transform().position().y, y0, 1e-4f) << "still in place before the sink";
        seconds(2.0f);
        EXPECT_NEAR(find(c.effect)->transform().position().y, y0 - 1.9f, 0.05f) << "one unit a second";
        // Reaches 0.3 s before the end: 26.9 + 2.0 + 0.8 = 29.7 s. The 0.4 s below then carry the
        // spell to 30.1 s, so its end is pinned between the two. For the 16 s spell the same sums
        // give 15.7 and 16.1.
        seconds(c.duration - c.sinkFrom - 2.2f);
        ASSERT_NE(find(std::string("Tools/") + c.tool), nullptr) << "alive until the end";
        EXPECT_TRUE(*c.flag);
        seconds(0.4f);
        EXPECT_FALSE(*c.flag);
        EXPECT_FALSE(GameManager::PlayerToolsActive);
        EXPECT_EQ(find(std::string("Tools/") + c.tool), nullptr) << "destroyed at its end";
    }
}

TEST_F(SpellsTest, ASpellObjectShownWithoutItsStartPutsItselfAway) {
    // The operation is left out on purpose; activating the object is not enough to start the
    // spell, and PlayerToolsActive must stay down.
    find("Tools/Cross Shield")->setActive(true);
    step();
    EXPECT_FALSE(active("Tools/Cross Shield"));
    EXPECT_FALSE(GameManager::PlayerToolsActive);
}

TEST_F(SpellsTest, PortalEyesOutlinesTheEnemiesAndRestsTheHorrorEventsWhileItRuns) {
    use("Portal Eyes", "PortalEyesSpellStart");
    step();
    EXPECT_TRUE(highlight().enabled());
    EXPECT_TRUE(highlight().highlighted());
    EXPECT_FALSE(active("Horror Actions"));
    EXPECT_FALSE(PortalEyesSpellSystem::PortalEyesSpellActiveRemote) << "cleared when the spell first runs";
    // The scene text makes this collider a trigger, so finding it solid shows that the running
    // spell changed it.
    EXPECT_FALSE(find("Tools/Portal Eyes")->getComponent<engine::BoxCollider>()->isTrigger());
    // 28 s is one second into the sink that starts at 27 s; the 2.2 s after it pass the end at 30
    // s.
    seconds(28.0);
    EXPECT_TRUE(find("Tools/Portal Eyes")->getComponent<engine::BoxCollider>()->isTrigger()) << "sinking through the floor";
    seconds(2.2);
    EXPECT_FALSE(highlight().enabled());
    EXPECT_FALSE(highlight().highlighted());
    EXPECT_TRUE(active("Horror Actions"));
}

TEST_F(SpellsTest, AnAlertedMaidEndsPortalEyesOnTheNextFrame) {
    use("Portal Eyes", "PortalEyesSpellStart");
    seconds(3.0);
    // The flag has to be raised while the spell runs, because the spell's first frame clears it.
    // At 3 s the timer is far from its 30 s, so nothing but the flag can account for the end.
    PortalEyesSpellSystem::PortalEyesSpellActiveRemote = true; // what the maid does
    step();
    EXPECT_FALSE(PortalEyesSpellSystem::PortalEyesSpellActive);
    EXPECT_FALSE(GameManager::PlayerToolsActive);
    EXPECT_FALSE(highlight().highlighted());
    EXPECT_TRUE(active("Horror Actions"));
    EXPECT_EQ(find("Tools/Portal Eyes"), nullptr);
}

TEST_F(SpellsTest, GhostPoisonProtectsThirtySecondsAfterItsUseAnimation) {
    use("Ghost Poison", "GhostPoisonStart");
    seconds(1.0);
    // Looked up before the poison leaves "Tools"; after the move this path no longer finds it.
    auto* poison = find("Tools/Ghost Poison")->getComponent<GhostPoisonSystem>();
    EXPECT_TRUE(GhostPoisonSystem::GhostPoisonActive);
    EXPECT_FLOAT_EQ(poison->Timer, 0.0f) << "the timer waits for the use animation (1.5 s)";
    EXPECT_FALSE(active("Tools/Ghost Poison/Mist"));
    EXPECT_TRUE(active("Queen"));
    // Now at 2 s, past the 1.5 s animation. The poison has become a root and the Queen, the maid's
    // sensor and the horror events are switched off, so the paths below lose their prefix.
    seconds(1.0);
    EXPECT_TRUE(active("Ghost Poison/Mist")) << "shown where the poison was used, a root now";
    EXPECT_FALSE(active("Queen"));
    EXPECT_FALSE(active("Maid Camera Sensor"));
    EXPECT_FALSE(active("Horror Actions"));
    EXPECT_NE(find("Ghost Poison"), nullptr) << "the poison stays where it was used";
    // Both colliders are triggers in the scene text and turn solid once the poison has been set
    // down.
    EXPECT_FALSE(find("Ghost Poison")->getComponent<engine::SphereCollider>()->isTrigger());
    EXPECT_FALSE(find("Ghost Poison")->getComponent<engine::CapsuleCollider>()->isTrigger());
    // 29.3 s on top of the 2 s already run gives 31.3 s, just short of the end at 31.5 s; 0.4 s
    // more gives 31.7 s.
    seconds(1.5 + 30.0 - 2.0 - 0.2); // 1.5 s animation + 30 s, less a margin
    EXPECT_TRUE(GhostPoisonSystem::GhostPoisonActive);
    seconds(0.4);
    EXPECT_FALSE(GhostPoisonSystem::GhostPoisonActive);
    EXPECT_FALSE(GameManager::PlayerToolsActive);
    EXPECT_TRUE(active("Queen"));
    EXPECT_TRUE(active("Maid Camera Sensor"));
    EXPECT_TRUE(active("Horror Actions"));
    EXPECT_EQ(find("Ghost Poison"), nullptr);
}

TEST_F(SpellsTest, TheMaidTouchingTheGhostPoisonLeavesItAboutFourSeconds) {
    use("Ghost Poison", "GhostPoisonStart");
    step();
    EXPECT_FALSE(GhostPoisonSystem::GhostPoisonFinish) << "cleared when the poison first runs";
    // 10 s into the protection, leaving about 20 s, so an end some four seconds later must come
    // from the flag.
    seconds(1.5 + 10.0);
    GhostPoisonSystem::GhostPoisonFinish = true;
    // The end is pinned between 3.8 s and 4.2 s after the touch.
    seconds(3.8);
    EXPECT_TRUE(GhostPoisonSystem::GhostPoisonActive);
    seconds(0.4);
    EXPECT_FALSE(GhostPoisonSystem::GhostPoisonActive);
    EXPECT_FALSE(GameManager::PlayerToolsActive);
}

TEST_F(SpellsTest, TheWatchAtFiveFiftyEightHoldsTheClockAndTheDrainForSixtyOneSeconds) {
    // The clock already started in SetUp, so this relies on the mode being read while the clock
    // runs. A slower rate would put 6:00 later and leave the health at the end too high.
    GameManager::PlayMode = "Deadly"; // 0.2 game minutes a second; the hour has 59 minutes: 6:00 is 5 s after 5:58
    auto* clock = find("Night Clock")->getComponent<ClockSystem>();
    clock->hours = 5;
    clock->minutes = 58.0f;
    PlayerManager::PlayerHealth = 100.0f;
    use("Watch", "WatchSpellStart");
    // The clock is held before a single frame has run, so the minutes stay at exactly 58 and can
    // be compared without a margin below.
    EXPECT_FALSE(clock->ClockActive);
    step();
    EXPECT_TRUE(active("Ice"));
    EXPECT_FALSE(active("Horror Actions"));
    // Together with the 0.4 s below this brackets the 61 s: still held at 60.8 s, released by 61.2
    // s.
    seconds(60.8);
    EXPECT_EQ(clock->hours, 5);
    EXPECT_FLOAT_EQ(clock->minutes, 58.0f);
    EXPECT_TRUE(active("Ice"));
    seconds(0.4);
    EXPECT_TRUE(clock->ClockActive);
    EXPECT_FALSE(active("Ice"));
    EXPECT_TRUE(active("Horror Actions"));
    EXPECT_FALSE(WatchSpellSystem::WatchSpellActive);
    EXPECT_FALSE(GameManager::PlayerToolsActive);
    EXPECT_EQ(find("Tools/Watch"), nullptr);
    // The clock has run about 0.2 s since its release, so this makes 4.8 s, or 58.96 minutes:
    // still before the turn at 59.
    seconds(4.6);
    EXPECT_EQ(clock->hours, 5);
    EXPECT_FLOAT_EQ(PlayerManager::PlayerHealth, 100.0f) << "no drain before 6:00";
    // About 10.2 s after the release, of which 5.2 s lie past six, hence close to 95 with a margin
    // of half a point.
    seconds(5.4);
    EXPECT_EQ(clock->hours, 6);
    EXPECT_NEAR(PlayerManager::PlayerHealth, 95.0f, 0.5f) << "a point a second from 6:00 on";
}

TEST_F(SpellsTest, HealthPoisonHealsToExactlyAHundredThenPlaysOut) {
    PlayerManager::PlayerHealth = 2.0f;
    use("Health Poison", "HealthPoisonStart");
    // Checked before a frame has run: the healing comes with the start itself and does not wait
    // for the animation.
    EXPECT_EQ(PlayerManager::PlayerHealth, 100.0f);
    EXPECT_TRUE(GameManager::PlayerToolsActive);
    EXPECT_TRUE(find("Tools/Health Poison")->getComponent<engine::BoxCollider>()->isTrigger());
    // Half of the 1.2 s animation, so the potion must still be there with its flag up.
    seconds(0.6);
    EXPECT_TRUE(HealthPoisonSystem::HealthPoisonActive) << "the drinking animation runs";
    EXPECT_NE(find("Tools/Health Poison"), nullptr);
    seconds(8.0); // the animation (1.2 s) and the sound are over
    EXPECT_FALSE(HealthPoisonSystem::HealthPoisonActive);
    EXPECT_FALSE(GameManager::PlayerToolsActive);
    // Looked for at the root and under "Tools", so a potion that merely moved would not pass as
    // destroyed.
    EXPECT_EQ(find("Health Poison"), nullptr);
    EXPECT_EQ(find("Tools/Health Poison"), nullptr);
}

} // namespace
