/*
 * Checks the version block: a list from the server is searched for a phrase naming the running
 * version, and a match freezes the menu behind the update notice. The first test covers the phrase
 * match alone; the others load the menu and step until the block settles. A fetched list is stored
 * under "Permission Block Backup", which is what a later start without the server is judged by.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "game/core/GameDataManager.h"
#include "support/MenuWebFixture.h"

using game::GameDataManager;
using game::PermissionProtector;

namespace {

// The phrase may stand anywhere in the list, but its case and its single blanks must match
// exactly.
TEST(PermissionPhraseTest, OnlyTheExactPhraseForTheRunningVersionBlocks) {
    const struct {
        const char* list;
        const char* version;
        bool blocked;
    } cases[] = {
        {"Marrowmere Mobile 1.4 Block", "1.4", true},
        {"old versions: Marrowmere Mobile 1.4 Block, and more\nnext line", "1.4", true}, // mid-line
        {"Marrowmere Mobile 1.4 block", "1.4", false},                                   // lower-case
        {"Marrowmere Mobile 1.4  Block", "1.4", false},                                  // two spaces
        {"marrowmere mobile 1.4 Block", "1.4", false},
        {"Marrowmere Mobile 1.41 Block", "1.41", true},
        {"Marrowmere Mobile 1.41 Block", "1.4", false}, // 1.4 needs the blank right after it
        {"Marrowmere Mobile 1.3 Block\nMarrowmere Mobile 1.5 Block", "1.4", false},
        {"", "1.4", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PermissionProtector::Blocks(c.list, c.version), c.blocked) << "'" << c.list << "' " << c.version;
}

class BlockTest : public MenuWebFixture {
protected:
    // Built from the running version, so the tests keep matching when the version number changes.
    static std::string blockLine() { return "Marrowmere Mobile " + engine::Application::version() + " Block"; }
    void startMenu(const TestHttpsServer* server = nullptr) {
        loadMenu(server);
        ASSERT_TRUE(stepUntil([&] { return blockSettled(); })) << block().state();
    }
    // The freeze is four things that must hold together: the flag, the visible notice, stopped
    // time and silenced sound.
    void expectFrozen(const char* when) {
        EXPECT_EQ(block().state(), std::string("blocked")) << when;
        EXPECT_TRUE(block().PermissionBlock) << when;
        EXPECT_TRUE(shown("Canvas/Update Panel")) << when;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << when;
        EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 0.0f) << when;
    }
};

TEST_F(BlockTest, ABlockedVersionFreezesBehindTheNoticeAndStaysBlockedOffline) {
    const std::string list = "Dear players,\nplease update. " + blockLine() + " (security fix)\n";
    server_->put(kList, list);
    startMenu();
    expectFrozen("online");
    EXPECT_EQ(block().MyData, list);
    EXPECT_EQ(GameDataManager::GetString("Permission Block Backup"), list);

    // Nothing else resumes the game: the menu's own resume is undone by the next frame.
    find("Menu Manager")->getComponent<game::MenuManager>()->Resume();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    // The block puts time back to zero as a frame runs, so the scale of 1 set by Resume() lasts
    // only until this step.
    step();
    expectFrozen("after something resumed");

    // The next start, with the server gone: the stored list still blocks.
    server_->stop();
    // MyData holds what this start fetched, so it is empty here, and the block can only come from
    // the stored list.
    startMenu();
    EXPECT_FALSE(block().lastFetch()->succeeded());
    EXPECT_EQ(block().MyData, "") << "nothing was fetched";
    expectFrozen("offline");
    EXPECT_EQ(GameDataManager::GetString("Permission Block Backup"), list) << "a failure keeps the stored list";
}

TEST_F(BlockTest, AListWithoutTheLineLiftsTheBlockAtTheNextStartAndReplacesTheStoredOne) {
    // The stored list would block this version; the fetched one names 0.0.1 only, and the fetched
    // one has to win.
    GameDataManager::SetString("Permission Block Backup", blockLine());
    server_->put(kList, "Marrowmere Mobile 0.0.1 Block\n");
    startMenu();
    EXPECT_EQ(block().state(), std::string("unblocked"));
    EXPECT_FALSE(shown("Canvas/Update Panel"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::masterVolume(), 1.0f);
    EXPECT_EQ(GameDataManager::GetString("Permission Block Backup"), "Marrowmere Mobile 0.0.1 Block\n");
}

TEST_F(BlockTest, OfflineWithNothingStoredNothingIsBlocked) {
    server_->stop();
    startMenu();
    EXPECT_EQ(block().state(), std::string("unblocked"));
    EXPECT_FALSE(shown("Canvas/Update Panel"));
    // The block ends unblocked here too, so the absent file is what tells a failed fetch from an
    // empty list that was stored.
    EXPECT_FALSE(fileExists("Permission Block Backup")) << "a failed fetch stores nothing";
}

} // namespace
