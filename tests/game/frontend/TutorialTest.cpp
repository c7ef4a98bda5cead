/*
 * Walks the tutorial of the Game scene by invoking its Next and Back buttons and reads back which
 * page and control are visible, then builds a few small front-end components in bare scenes of
 * their own. Three things decide how the tutorial behaves: the first-run keys in GameDataManager,
 * the time scale at the moment it opens, and the page it is on. Keys and time scale must therefore
 * be set before the scene is loaded or the tutorial activated. Time scale and master volume are
 * static state, so the tests compare them before and after closing to tell who paused the game.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/ClickTutorialGone.h"
#include "game/frontend/Starter.h"
#include "game/frontend/TutorialSystem.h"
#include "support/GameFixture.h"

using game::GameDataManager;
using game::TutorialSystem;

namespace {

constexpr const char* kTutorial = "HUD/Tutorial";
constexpr const char* kPages = "HUD/Tutorial/Pages/";

// The first-run tutorial of the real "Game" scene, driven through its buttons.
class TutorialTest : public GameFixture {
protected:
    // The module is added after the base set-up and before any scene is loaded, so the Game
    // scene's objects find physics in place.
    void SetUp() override {
        GameFixture::SetUp();
        engine_->addModule(std::make_unique<engine::PhysicsModule>());
    }
    void loadGame() {
        load("Game");
        step();
    }
    void next() { press("Next Button"); }
    void previous() { press("Back Button"); }
    void press(const std::string& name) {
        engine::GameObject* b = find(std::string(kTutorial) + "/" + name);
        ASSERT_NE(b, nullptr) << name;
        b->getComponent<engine::Button>()->invokeClick();
    }
    // Looks at the whole chain of parents, so a page left active inside a closed tutorial counts
    // as not shown.
    bool shown(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }
    // The one main page shown, and the one controls page shown ("" for none).
    std::string page() {
        // Names of pages shown together are joined, as in "The Night+The Book", so comparing with
        // a single name also proves the other pages hidden.
        std::string out;
        for (const char* name : {"The Night", "The Book", "Controls"})
            if (shown(std::string(kPages) + name)) out += (out.empty() ? "" : "+") + std::string(name);
        return out;
    }
    // Gives the number of the active control, 0 for none and -1 for more than one. It uses the
    // object's own flag, not its parents', so it still answers 1 while the Controls page is
    // hidden, which the reopening test relies on.
    int control() {
        int out = 0;
        for (int i = 1; i <= 7; ++i)
            if (find(std::string(kPages) + "Controls/Control " + std::to_string(i))->activeSelf()) out = out ? -1 : i;
        return out;
    }
    TutorialSystem& tutorial() { return *find(kTutorial)->getComponent<TutorialSystem>(); }
    static float timeScale() { return engine::Time::timeScale(); }
};

TEST_F(TutorialTest, TheFirstGameWalksThePagesAndEndsWithTheLastControlNotBackwards) {
    loadGame();
    ASSERT_TRUE(shown(kTutorial));
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f);
    EXPECT_TRUE(tutorial().AutoPause) << "it paused the game itself";
    EXPECT_EQ(page(), "The Night");

    previous();
    EXPECT_TRUE(shown(kTutorial)) << "the first game's tutorial cannot be left backwards";
    EXPECT_EQ(page(), "The Night");

    next();
    EXPECT_EQ(page(), "The Book");
    next();
    EXPECT_EQ(page(), "Controls");
    EXPECT_EQ(control(), 1);
    previous();
    EXPECT_EQ(page(), "The Book") << "from the first control page Back goes to the page before";
    next();
    // The first press goes from The Book to control 1, the second to control 2.
    next();
    EXPECT_EQ(control(), 2) << "the first Next on the controls page already turns to the second control";
    EXPECT_TRUE(tutorial().PlayerControlsActive);
    previous();
    EXPECT_EQ(control(), 1);
    EXPECT_FALSE(tutorial().PlayerControlsActive);
    // Starts at 2 because the Back above returned to control 1; the loop ends on control 7, still
    // open.
    for (int i = 2; i <= 7; ++i) {
        next();
        EXPECT_EQ(control(), i);
    }

    // Something resuming the game under the tutorial is undone the next frame.
    engine::Time::setTimeScale(1.0f);
    // A single frame is enough for the tutorial to force the scale back to 0.
    step();
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(GameDataManager::GetString("Tutorial First Run"), "");

    // Next on control 7 closes the tutorial, and only now is the key written; it was still empty
    // just above.
    next();
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    EXPECT_EQ(GameDataManager::GetString("Tutorial First Run"), "Done");
    step(5);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f) << "the game runs";
}

TEST_F(TutorialTest, OnceSeenItCanBeClosedFromItsFirstPageAndResumesTheGameItPaused) {
    // This key alone does not keep the tutorial from opening. It changes what Back does on the
    // first page: here it closes, where without the key it does nothing.
    GameDataManager::SetString("Tutorial First Run", "Done");
    loadGame(); // the first game still opens it
    ASSERT_TRUE(shown(kTutorial));
    next();
    previous();
    EXPECT_TRUE(shown(kTutorial)) << "back to the first page";
    previous();
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
}

TEST_F(TutorialTest, OpenedOverAPausedGameItLeavesTheGamePausedAndStartsAtItsFirstPage) {
    // With all three keys stored, loading the scene leaves the tutorial closed and the game
    // running.
    for (const char* key : {"Game First Run", "Setting First Run", "Tutorial First Run"})
        GameDataManager::SetString(key, "Done");
    loadGame();
    ASSERT_FALSE(shown(kTutorial)) << "a later game opens no tutorial";
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Has to come before the activation: finding the scale already 0, the tutorial leaves
    // AutoPause false and so does not resume the game when it closes.
    engine::Time::setTimeScale(0.0f); // the pause panel, say
    find(kTutorial)->setActive(true);
    EXPECT_FALSE(tutorial().AutoPause);
    EXPECT_EQ(page(), "The Night");
    EXPECT_EQ(control(), 1);
    // Nine presses run through it all: one to The Book, one to control 1, six to control 7, and
    // one to close.
    for (int i = 0; i < 9; ++i) next();
    EXPECT_FALSE(shown(kTutorial));
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);

    // Opened again it starts over.
    find(kTutorial)->setActive(true);
    EXPECT_EQ(page(), "The Night");
    EXPECT_EQ(control(), 1);
}

// The small parts, built here rather than loaded: a tutorial with no controls page, the one-time
// hints, the fade-in overlay.
class FrontEndPartsTest : public GameFixture {};

TEST_F(FrontEndPartsTest, ATutorialWithoutAControlsPageKeepsItsLastPageOnNext) {
    auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Pages"));
    engine::GameObject* panel = s.createObject("Panel");
    // Kept inactive until its fields are filled, so the tutorial never becomes active with an
    // empty page list.
    panel->setActive(false);
    engine::GameObject* a = s.createObject("A", &panel->transform());
    engine::GameObject* b = s.createObject("B", &panel->transform());
    auto* t = panel->addComponent<TutorialSystem>();
    t->Tutorial = panel;
    t->Tutorial_Parts = {a, b};
    panel->setActive(true);
    step();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    // The first press turns from A to B; the other two must neither run past the end of the list
    // nor close the panel.
    for (int i = 0; i < 3; ++i) {
        t->Next();
        EXPECT_TRUE(b->activeSelf());
        EXPECT_FALSE(a->activeSelf());
        EXPECT_TRUE(panel->activeSelf());
    }
    // The scale is static and not part of this scene, so it is set back to 1 for whatever runs
    // next.
    engine::Time::setTimeScale(1.0f);
}

TEST_F(FrontEndPartsTest, AOneTimeHintShowsUntilTappedOnceAndNeverAgain) {
    // The stored key is the hint's Name with "Action" appended: "Book Hint" gives "Book
    // HintAction".
    GameDataManager::SetString("Book HintAction", "Done");
    auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Hints"));
    engine::GameObject* seen = s.createObject("Seen Hint");
    engine::GameObject* fresh = s.createObject("Fresh Hint");
    auto* seenHint = s.createObject("Seen")->addComponent<game::ClickTutorialGone>();
    seenHint->Name = "Book Hint";
    seenHint->Target = seen;
    auto* freshHint = s.createObject("Fresh")->addComponent<game::ClickTutorialGone>();
    freshHint->Name = "Lantern Hint";
    freshHint->Target = fresh;
    // Hidden beforehand so that the frame below has to show it; otherwise the check would pass
    // even if the component did nothing.
    fresh->setActive(false);
    step();
    EXPECT_FALSE(seen->activeSelf()) << "hidden from the first frame";
    EXPECT_TRUE(fresh->activeSelf());
    freshHint->Done();
    EXPECT_FALSE(fresh->activeSelf());
    EXPECT_EQ(GameDataManager::GetString("Lantern HintAction"), "Done");
}

TEST_F(FrontEndPartsTest, TheFadeOverlayClearsInTwoSecondsOfRealTimeEvenWhileThePausedGameStandsStill) {
    auto& s = engine::SceneManager::setActiveScene(std::make_unique<engine::Scene>("Fade"));
    engine::GameObject* fade = s.createObject("Fade");
    auto* image = fade->addComponent<engine::UiImage>();
    // An alpha of 0.3 and a red of 0.1 tell the two effects apart: alpha must jump to 1 as soon as
    // the component is added, red must stay.
    image->Color = engine::Color{0.1f, 0.0f, 0.0f, 0.3f};
    fade->addComponent<game::Starter>();
    EXPECT_FLOAT_EQ(image->Color.a, 1.0f) << "opaque when created, its colour kept";
    EXPECT_FLOAT_EQ(image->Color.r, 0.1f);
    engine::Time::setTimeScale(0.0f);
    step(50); // 1 s
    // Half of two seconds leaves half the alpha; the tolerance is just over one frame's share,
    // 0.02 / 2 = 0.01.
    EXPECT_NEAR(image->Color.a, 0.5f, 0.011f);
    // 98 frames in total, 1.96 s, so still there; the three after that make 101, or 2.02 s.
    step(48);
    EXPECT_TRUE(fade->activeSelf());
    step(3);
    EXPECT_FALSE(fade->activeSelf()) << "gone after about two seconds";
    engine::Time::setTimeScale(1.0f);
}

} // namespace
