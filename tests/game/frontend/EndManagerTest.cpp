/*
 * Plays the end scene from the running ending through to the credits and on to the menu. The tests
 * load the scene, step it at 50 frames a second and read which objects are active, along with the
 * static time scale and master volume. They also cover the stored mark for a finished difficulty
 * and what losing focus or pausing does to time and sound.
 */
#include <gtest/gtest.h>

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderAnimation.h"
#include "engine/ui/Button.h"
#include "game/core/GameDataManager.h"
#include "support/GameFixture.h"

using game::GameDataManager;

namespace {

class EndTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::registerRenderAnimatedProperties(); // the clip fades lights and the sky
    }
    void loadEnd() {
        load("End");
        step();
    }
    // Reads the object's own flag, so a hidden parent does not count. A missing path records a
    // failure and returns false, which keeps a mistyped path from passing an EXPECT_FALSE.
    bool shown(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeSelf();
    }
};

TEST_F(EndTest, TheEndingPlaysThenTheCreditsStay) {
    engine::Time::setTimeScale(0.0f); // as the game left it
    // Time and sound both start at zero, so the values of 1 below can only come from loading and
    // starting the scene.
    engine::AudioSystem::setMasterVolume(0.0f);
    loadEnd();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    EXPECT_TRUE(shown("Ending"));
    EXPECT_TRUE(shown("Canvas/Ending Captions"));
    EXPECT_FALSE(shown("Canvas/Credits"));
    EXPECT_FALSE(shown("Canvas/Loading Panel"));
    engine::ClipPlayer* clip = find("Ending")->getComponent<engine::ClipPlayer>();
    ASSERT_TRUE(clip->IsPlaying());

    step(50 * 10); // 10 s in: still the ending
    EXPECT_TRUE(clip->IsPlaying());
    EXPECT_FALSE(shown("Canvas/Credits"));
    // The 10 s already played plus at most 1500 more frames, 30 s, give the 40 s limit named in
    // the message.
    int frames = 0;
    while (clip->IsPlaying() && frames < 50 * 30) step(), ++frames;
    ASSERT_FALSE(clip->IsPlaying()) << "the ending lasts well under 40 s";
    // The switch to the credits is checked one frame after the clip has stopped.
    step();
    EXPECT_TRUE(shown("Canvas/Credits"));
    EXPECT_FALSE(shown("Ending"));
    EXPECT_FALSE(shown("Canvas/Ending Captions"));
    find("Ending")->setActive(true); // the credits hold from then on
    step();
    EXPECT_FALSE(shown("Ending"));
}

TEST_F(EndTest, MenuButtonMarksThePlayedDifficultyFinished) {
    GameDataManager::SetString("Play Mode", "Deadly");
    loadEnd();
    find("Canvas/Credits/Menu Button")->getComponent<engine::Button>()->invokeClick();
    EXPECT_EQ(GameDataManager::GetString("Deadly State"), "Done");
    EXPECT_EQ(GameDataManager::GetString("Hard State"), "");
    EXPECT_TRUE(shown("Canvas/Loading Panel"));
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    ASSERT_TRUE(stepUntilScene("Menu"));
    // The menu gets a frame to start and set its marks before they are read.
    step();
    EXPECT_TRUE(shown("Canvas/Difficulty Panel/Deadly Button/Deadly Done"));
    EXPECT_FALSE(shown("Canvas/Difficulty Panel/Easy Button/Easy Done"));
}

TEST_F(EndTest, FocusAndPauseSilenceAndStopTheEndingThenRestoreFullLevels) {
    // A stored level other than 1 tells full volume apart from a return to the player's setting.
    GameDataManager::SetFloat("Game Sound", 0.3f);
    loadEnd();
    // The two signals have opposite senses: focus stops on false, pause stops on true. Each row
    // holds the value that stops and the one that resumes, so one loop body serves both.
    const struct {
        void (engine::Engine::*notify)(bool);
        bool stop, go;
    } events[] = {{&engine::Engine::notifyFocus, false, true}, {&engine::Engine::notifyPause, true, false}};
    for (const auto& e : events) {
        (engine_.get()->*e.notify)(e.stop);
        step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
        EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
        (engine_.get()->*e.notify)(e.go);
        step();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f) << "full volume, not the stored game sound";
    }
}

} // namespace
