/*
 * Exercises the game-over panel inside the full game scene. Showing the panel freezes time, and
 * hiding it restores time and raises a static resume request that the game manager consumes on the
 * next frame. The tests toggle the panel directly, then reach it through the player's death and
 * leave by its restart and menu buttons. Player health and the resume request are static, so they
 * are not tied to one loaded scene.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/Button.h"
#include "game/core/GameDataManager.h"
#include "game/player/PlayerManager.h"
#include "game/playthrough/GameManager.h"
#include "support/GameFixture.h"

using game::GameManager;

namespace {

// The game-over panel of the real "Game" scene.
class GameOverTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Added before the scene loads, so physics is present when the scene's objects are
        // created.
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
        game::GameDataManager::SetString("Setting First Run", "Done");
        game::GameDataManager::SetString("Game First Run", "Done"); // no tutorial pause
        game::GameDataManager::SetFloat("Game Sound", 0.9f);
        load("Game");
        step();
        panel = find("HUD/Game Over Panel");
        ASSERT_NE(panel, nullptr);
    }
    engine::GameObject* panel = nullptr;
};

TEST_F(GameOverTest, ShownFreezesTheGameAndHiddenResumesItOnTheNextFrame) {
    ASSERT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    panel->setActive(true);
    // No step lies between, so the freeze happens within the activation itself.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    step(5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "nothing resumes while the panel is up";
    EXPECT_FALSE(GameManager::ResumeRemote);

    // Volume and the action controls are put in a wrong state on purpose, so the checks after the
    // next step show that the resume restored them.
    engine::AudioSystem::setMasterVolume(0.0f);
    find("HUD/Player Action")->setActive(false);
    panel->setActive(false);
    // Hiding the panel raises the request and restarts time at once; the rest of the resume waits
    // for the next frame.
    EXPECT_TRUE(GameManager::ResumeRemote);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    step();
    EXPECT_FALSE(GameManager::ResumeRemote) << "the game manager took the request";
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.9f) << "its resume button re-applied the settings";
    EXPECT_TRUE(find("HUD/Player Action")->activeSelf());
}

TEST_F(GameOverTest, DyingShowsThePanelAndItsButtonsRestartOrLeave) {
    // Both values are set before the step, so the frame that notices the death also knows which
    // icon to show.
    game::PlayerManager::MaidKilled = true;
    game::PlayerManager::PlayerHealth = -1.0f;
    step();
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(find("HUD/Game Over Panel/Icons/Maid")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);

    // The new game opens its tutorial paused; a stale resume request would run it at once.
    game::GameDataManager::SetString("Game First Run", "");
    find("HUD/Game Over Panel/Restart Button")->getComponent<engine::Button>()->invokeClick();
    EXPECT_TRUE(find("HUD/Loading Panel")->activeSelf());
    // The reloaded scene has the same name as the old one, so the name cannot show that the load
    // is done. The marker exists only in the old scene and vanishes with it; the wait is capped at
    // 50 frames.
    engine::SceneManager::activeScene()->createObject("Old Game Marker");
    for (int i = 0; i < 50 && find("Old Game Marker"); ++i) step();
    ASSERT_EQ(find("Old Game Marker"), nullptr);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
    step(2);
    EXPECT_TRUE(find("HUD/Tutorial")->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << "unloading the shown panel is no resume request";

    game::PlayerManager::PlayerHealth = -1.0f;
    step();
    find("HUD/Game Over Panel/Menu Button")->getComponent<engine::Button>()->invokeClick();
    EXPECT_TRUE(stepUntilScene("Menu"));
}

} // namespace
