/*
 * Loads the real "Game" scene with physics and runs the book's tools in it, to check the wiring
 * that small test scenes cannot show. Tests pick a tool by its page number, call its start
 * operation while the object is still inactive, then activate it and let frames pass. Results are
 * read from the static flags of the spell classes, from the manager's tool handles and from scene
 * objects found by path. The last two tests also need physics, for the volume around the doll and
 * the trigger of the Gate.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/OutlineHighlight.h"
#include "game/core/GameDataManager.h"
#include "game/curses/CrossShieldSpellSystem.h"
#include "game/curses/GhostPoisonSystem.h"
#include "game/curses/HealthPoisonSystem.h"
#include "game/curses/PortalEyesSpellSystem.h"
#include "game/curses/VoodooWhisperCurseSystem.h"
#include "game/curses/WatchSpellSystem.h"
#include "game/interactables/Door_Interaction.h"
#include "game/player/MouseLook.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "support/GameFixture.h"

using namespace game;

namespace {

// The tools as the "Game" scene holds them (content/scenes/Game.json), started the way the book
// starts them: the page's operation, then the object shown.
class GameToolsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Added after the base SetUp, which provides engine_, and before the scene is loaded, so
        // that the scene's bodies and triggers come up with physics present.
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        // Not the first game: no tutorial, which would hold the game paused.
        GameDataManager::SetString("Game First Run", "Done");
        GameDataManager::SetString("Setting First Run", "Done");
        load("Game");
        step();
        manager = find("Game Manager")->getComponent<GameManager>();
    }
    // Yields null once the tool has been destroyed, which the tests use as proof of its removal; a
    // page outside the list throws from at().
    engine::GameObject* tool(int page) { return manager->PlayerTools.at(std::size_t(page)).get(); }
    void use(int page, const char* op) {
        engine::GameObject* t = tool(page);
        ASSERT_NE(t, nullptr) << "page " << page;
        // The operation is looked up by name on each component, since the page number does not
        // tell which component type carries it. The flag makes a misspelt name fail here instead
        // of leaving a tool that was shown but never started.
        bool called = false;
        for (const auto& c : t->components())
            if (c->type().findOp(op)) called = c->callOperation(op);
        ASSERT_TRUE(called) << op;
        t->setActive(true);
    }
    void seconds(double s) { step(static_cast<int>(s / 0.02 + 0.5)); }
    void teleport(engine::Vec3 p) {
        engine::GameObject* body = PlayerManager::MyPlayer.get();
        body->transform().setPosition(p);
        // Without this the body would keep the speed it had, such as that of a fall, and drift
        // away from the new place.
        if (auto* rb = body->getComponent<engine::Rigidbody>()) rb->setVelocity(engine::Vec3(0.0f));
    }
    GameManager* manager = nullptr;
};

TEST_F(GameToolsTest, EveryPageHasItsToolWaitingUnderThePlayer) {
    ASSERT_EQ(manager->PlayerTools.size(), 9u);
    engine::GameObject* holder = find("Player/PlayerJoystick/PlayerTools_Joystick/PlayerTools");
    ASSERT_NE(holder, nullptr);
    for (int page = 0; page <= 8; ++page) {
        SCOPED_TRACE(page);
        ASSERT_NE(tool(page), nullptr);
        EXPECT_FALSE(tool(page)->activeSelf());
        EXPECT_EQ(tool(page)->transform().parent(), &holder->transform());
    }
    EXPECT_TRUE(tool(0)->components().empty()) << "page 0 carries no spell";
    const auto* highlight = find("Enemies")->getComponent<engine::OutlineHighlight>();
    ASSERT_NE(highlight, nullptr);
    EXPECT_FALSE(highlight->enabled());
}

struct PageRun {
    int page;
    const char* op;
    bool* flag;
    // Half a second or so longer than the tool's own time: Ghost Poison needs 1.5 s of animation
    // plus 30 s, so 32.0; the Watch holds for 61 s, so 61.5.
    double runs; // s until the tool has cleared up after itself
};

TEST_F(GameToolsTest, EachSpellAndPotionRunsAndClearsUpAfterItself) {
    const PageRun pages[] = {
        {1, "PortalEyesSpellStart", &PortalEyesSpellSystem::PortalEyesSpellActive, 30.5},
        {2, "GhostPoisonStart", &GhostPoisonSystem::GhostPoisonActive, 32.0},
        {3, "CrossShieldSpellStart", &CrossShieldSpellSystem::CrossShieldSpellActive, 30.5},
        {4, "WatchSpellStart", &WatchSpellSystem::WatchSpellActive, 61.5},
        {5, "HealthPoisonStart", &HealthPoisonSystem::HealthPoisonActive, 10.0},
    };
    // The tools run one after another in the same scene and share PlayerToolsActive, so each must
    // have lowered it before the next one starts.
    for (const PageRun& p : pages) {
        SCOPED_TRACE(p.op);
        use(p.page, p.op);
        step();
        EXPECT_TRUE(*p.flag);
        EXPECT_TRUE(GameManager::PlayerToolsActive);
        seconds(p.runs);
        EXPECT_FALSE(*p.flag);
        EXPECT_FALSE(GameManager::PlayerToolsActive);
        EXPECT_EQ(tool(p.page), nullptr) << "destroyed";
    }
    EXPECT_FALSE(find("HUD/Watch Spell Ice")->activeSelf());
}

TEST_F(GameToolsTest, TheWhisperDollIsSetDownAtThePlayersFeetAndHidesThePlayerThere) {
    // Half a second of frames follows each move, so that physics has settled the body and noticed
    // which volumes it stands in.
    teleport({3.0f, 1.15f, 10.5f});
    seconds(0.5);
    use(6, "VoodooWhisperCurseStart");
    seconds(0.5);
    engine::GameObject* doll = tool(6);
    ASSERT_NE(doll, nullptr);
    EXPECT_EQ(doll->transform().parent(), nullptr) << "no longer follows the player";
    const engine::Vec3 at = doll->transform().position();
    EXPECT_NEAR(at.y, 0.0f, 0.1f) << "on the floor";
    // Height is left out of both points, so this measures the distance along the floor alone.
    EXPECT_LT(engine::mathf::distance(engine::Vec3(at.x, 0, at.z), engine::Vec3(3.0f, 0, 10.5f)), 1.0f);
    EXPECT_TRUE(doll->getComponent<VoodooWhisperCurseSystem>()->Active) << "the player stands in its volume";
    // 3.5 units from where the doll was set down, far enough to leave its volume.
    teleport({3.0f, 1.15f, 7.0f});
    seconds(0.5);
    EXPECT_FALSE(doll->getComponent<VoodooWhisperCurseSystem>()->Active);
}

TEST_F(GameToolsTest, TheGateSequenceCarriesThePlayerBeforeTheGateWhoseTriggerEndsTheNight) {
    manager->StarterTimerRandom = 0.0f; // the enemies are out long before the Gate
    teleport({3.9f, 1.15f, 12.0f});
    seconds(0.5);
    ASSERT_TRUE(manager->StarterFinish);
    ASSERT_TRUE(find("Enemies/Maid")->activeSelf());
    auto* door = find("House/Ground Floor/Doors/Red Door/Door Pivot")->getComponent<Door_Interaction>();
    use(8, "TheGateOfCursesStart");
    // Twelve seconds lie between two steps of the sequence: the door opened at 5 s and the eyes
    // appeared at 10 s, while the controls return at 20 s.
    seconds(12.0);
    EXPECT_TRUE(door->open);
    EXPECT_TRUE(door->locked);
    EXPECT_TRUE(find("HUD/Player Eyes")->activeSelf());
    EXPECT_FALSE(find("HUD/Joystick UI")->activeSelf());
    EXPECT_FALSE(MouseLook::PlayerControllerActive);
    // 21 s in total, one second past the end of the sequence, so the body has its final place and
    // the controls are back.
    seconds(9.0);
    const engine::Vec3 body = PlayerManager::MyPlayer->transform().position();
    const engine::Vec3 target = find("The Gate of Curses/Player Target Position")->transform().position();
    EXPECT_LT(engine::mathf::distance(body, target), 0.05f) << "carried before the Gate";
    EXPECT_GT(body.x, 7.0f) << "inside the Gate room";
    EXPECT_FLOAT_EQ(PlayerManager::MyPlayerCamera->FieldOfView, 60.0f);
    EXPECT_TRUE(find("The Gate of Curses")->activeSelf());
    EXPECT_TRUE(find("HUD/Joystick UI")->activeSelf());
    EXPECT_FALSE(find("HUD/Player Eyes")->activeSelf());
    EXPECT_TRUE(MouseLook::PlayerControllerActive);
    for (const char* enemy : {"Enemies/Maid", "Enemies/Girl Ghost", "Enemies/Kotil", "Enemies/Merged Bodies"})
        EXPECT_FALSE(find(enemy)->activeSelf()) << enemy;

    // The player walks into the Gate.
    teleport({9.3f, 1.15f, 12.0f});
    EXPECT_TRUE(stepUntilScene("End", 400));
}

} // namespace
