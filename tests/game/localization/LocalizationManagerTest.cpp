/*
 * Loads a fixture scene and drives the language choice through its LocalizationManager. Calling a
 * language method only makes the choice; the labels and icons follow in the next step, so the
 * tests step between choosing and reading. LocalizationManagerRemote is static and answers at once
 * for a single key. The choice outlives the scene in which it was made.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/core/GameDataManager.h"
#include "game/localization/LocalizationManager.h"
#include "support/GameFixture.h"

using game::GameDataManager;
using game::LocalizationManager;

namespace {

class LocalizationTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Has to be set before a test calls load, which takes the scene from the fixtures.
        engine::Application::setContentPath(MARROWMERE_FIXTURES_DIR);
    }
    std::string text(const std::string& path) { return find(path)->getComponent<engine::Label>()->text(); }
    // Looked up afresh on each call, because a scene load brings a new manager and a reference
    // kept from before would belong to the old scene.
    LocalizationManager& manager() { return *find("Localization")->getComponent<LocalizationManager>(); }
};

TEST_F(LocalizationTest, FirstStartStoresEnglishAndRewritesNothing) {
    load("LocalizationFixture");
    step();
    EXPECT_EQ(GameDataManager::GetString("Language"), "English");
    EXPECT_EQ(GameDataManager::GetString("Language First Run"), "Done");
    EXPECT_EQ(text("Canvas/Play"), "Play (scene text)") << "a scene's own texts are its English texts";
}

TEST_F(LocalizationTest, ChoosingALanguageRelabelsOnTheNextFrameAndMarksIt) {
    load("LocalizationFixture");
    step();
    manager().German();
    EXPECT_EQ(text("Canvas/Play"), "Play (scene text)") << "takes effect on the next frame";
    step();
    EXPECT_EQ(text("Canvas/Play"), "Spielen");
    EXPECT_EQ(text("Canvas/Quit"), "Quit (scene text)") << "a single-space value leaves the label";
    EXPECT_EQ(text("Canvas/Chosen"), "Ende") << "SetValue picks the other key";
    EXPECT_TRUE(find("Icons/German")->activeSelf());
    for (const char* other : {"English", "Chinese", "French", "Italian", "Japanese", "Korean", "Portuguese",
                              "Russian", "Spanish"})
        EXPECT_FALSE(find(std::string("Icons/") + other)->activeSelf()) << other;
    EXPECT_EQ(LocalizationManager::LocalizationManagerRemote("Play"), "Spielen");
    // A key without an entry comes back unchanged, so callers get the key itself as the text to
    // show.
    EXPECT_EQ(LocalizationManager::LocalizationManagerRemote("Not In Table"), "Not In Table");
    // A later entry whose key is the translation just found applies on top of it.
    EXPECT_EQ(LocalizationManager::LocalizationManagerRemote("Chain"), "Zweiter Schritt");
}

TEST_F(LocalizationTest, TheLanguageSurvivesIntoTheNextScene) {
    load("LocalizationFixture");
    step();
    manager().Japanese();
    step();
    // The second load starts again from the scene's own texts, so the Japanese label below can
    // only come from the kept choice.
    load("LocalizationFixture");
    step(2);
    EXPECT_EQ(text("Canvas/Play"), "プレイ");
}

TEST_F(LocalizationTest, AnUnknownLanguageUsesEnglishValuesWithoutThePresenceTest) {
    load("LocalizationFixture");
    step();
    // Written straight to the static field, past the language methods. No step follows, so the
    // lookups must read the field at the moment of the call.
    LocalizationManager::CurrentLanguageNameRemote = "";
    EXPECT_EQ(LocalizationManager::LocalizationManagerRemote("Empty English"), "");
    EXPECT_EQ(LocalizationManager::LocalizationManagerRemote("Play"), "Play");
}

TEST_F(LocalizationTest, DestroyedLabelsAreDroppedAndBadConnectionsLogged) {
    load("LocalizationFixture");
    step();
    // The step after this lets the label go before the manager next walks its connections.
    engine::SceneManager::activeScene()->destroy(find("Canvas/Quit"));
    step();
    engine::LogCapture log;
    manager().French();
    step();
    EXPECT_EQ(text("Canvas/Play"), "Jouer");
    EXPECT_EQ(manager().AllLocalizationConnection.size(), 3u);
    // The connection of the wrong type is only reported: the same pass still relabelled Play.
    EXPECT_TRUE(log.contains("MyLocalizationConnection Text Component Type Is NOT Correct!"));
}

} // namespace
