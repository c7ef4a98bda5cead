/*
 * Opens the curse book in the loaded Game scene and turns its pages, first through the buttons on
 * screen and then through console commands. openBook() loads the scene, clicks the book button and
 * fetches the viewer, so it must run before the helpers that read viewer. A click changes the page
 * number at once while the visible page follows on the next step(), which is why clicks are paired
 * with steps. The page number is static and outlives a scene load.
 */
#include "game/support/GameFixture.h"

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputReceiver.h"
#include "game/playthrough/BookConsoleCommands.h"
#include "game/playthrough/BookOfCursesSystem.h"
#include "game/playthrough/GameManager.h"

using game::BookOfCursesSystem;

namespace {

// The book in the real Game scene, opened with its button as a tap would.
class BookViewerTest : public GameFixture {
protected:
    // Returns void because ASSERT_ macros leave the function with a plain return. The viewer is
    // looked up on each call, as loading the scene again replaces the object the old pointer
    // named.
    void openBook() {
        load("Game");
        step();
        engine::GameObject* button = find("HUD/Book Button");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << "the player holds the book from the start";
        button->getComponent<engine::Button>()->invokeClick();
        step();
        viewer = find("HUD/Book Panel")->getComponent<BookOfCursesSystem>();
        ASSERT_TRUE(viewer->isActiveAndEnabled());
        ASSERT_EQ(viewer->pages.size(), 9u);
    }
    bool shown(const engine::Handle<engine::Button>& b) const { return b.get()->gameObject().activeSelf(); }
    int shownPage() const {
        int page = -1;
        for (std::size_t i = 0; i < viewer->pages.size(); ++i)
            if (viewer->pages[i].get()->activeSelf()) page = page == -1 ? static_cast<int>(i) : -2;
        return page;
    }
    BookOfCursesSystem* viewer = nullptr;
};

TEST_F(BookViewerTest, NextAndPreviousShowOnlyWhereTheyLeadAndThePageSwitchesAtTheEndOfTheFrame) {
    openBook();
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(shown(viewer->previousButton));
    EXPECT_TRUE(shown(viewer->nextButton));
    EXPECT_TRUE(find("Book Render")->activeSelf()) << "the book button shows the 3D book";

    viewer->nextButton.get()->invokeClick();
    EXPECT_EQ(BookOfCursesSystem::currentPage, 1);
    EXPECT_EQ(game::GameManager::BookOfCurses_CurrentPage, 1);
    EXPECT_EQ(shownPage(), 0) << "the old page stays until the turn has frozen its image";
    EXPECT_FALSE(find("HUD")->getComponent<engine::InputReceiver>()->enabled()) << "no touches during a turn";
    step();
    EXPECT_EQ(shownPage(), 1);
    EXPECT_TRUE(shown(viewer->previousButton));

    // Seven clicks lead from page 1 to 8, the last of the nine; each gets its own frame so the
    // page switch is done before the next click.
    for (int p = 2; p <= 8; ++p) {
        viewer->nextButton.get()->invokeClick();
        step();
    }
    EXPECT_EQ(shownPage(), 8);
    EXPECT_FALSE(shown(viewer->nextButton));
    viewer->NextPage(); // pressed by code past the end: stays on the last page
    step();
    EXPECT_EQ(BookOfCursesSystem::currentPage, 8);

    // Closing mid-turn, then opening again: the book answers touches.
    viewer->previousButton.get()->invokeClick();
    step();
    find("HUD/Book Panel/Back Button")->getComponent<engine::Button>()->invokeClick();
    step();
    EXPECT_FALSE(find("Book Render")->activeSelf());
    // Closing must give back the touches that the turn had switched off on the HUD.
    EXPECT_TRUE(find("HUD")->getComponent<engine::InputReceiver>()->enabled());
}

TEST_F(BookViewerTest, TheNextGameOpensTheBookWhereTheLastOneLeftIt) {
    openBook();
    for (int p = 1; p <= 5; ++p) {
        viewer->nextButton.get()->invokeClick();
        step();
    }
    ASSERT_EQ(shownPage(), 5);
    openBook(); // a new Game load; the page lives with the application
    EXPECT_EQ(BookOfCursesSystem::currentPage, 5);
    EXPECT_EQ(shownPage(), 5);
    EXPECT_EQ(game::GameManager::BookOfCurses_CurrentPage, 5);
    EXPECT_TRUE(shown(viewer->previousButton));
    EXPECT_TRUE(shown(viewer->nextButton));
}

class BookConsoleTest : public BookViewerTest {
protected:
    // A command's answer after the frames it asked for.
    engine::Console::Reply book(const char* line) {
        // An empty reply becomes a failure. An immediate one is returned as it is, and a waiting
        // one has its frames stepped here before then() is asked for the final answer; calling it
        // earlier would skip the frames the command asked for.
        auto reply = console.run(line);
        if (!reply) return engine::Console::Reply::failure("no reply");
        if (!reply->waits()) return *reply;
        step(reply->waitFrames);
        return reply->then();
    }
    engine::Console console;
};

TEST_F(BookConsoleTest, OpensTurnsActivatesAndClosesThroughTheScenesButtons) {
    game::registerBookCommands(console);
    load("Game");
    step();
    auto* manager = find("Game Manager")->getComponent<game::GameManager>();
    // Set after the first step because the manager's start clears collected flags; page 2 offers
    // its activate button on the strength of this one.
    manager->GhostPoison_Received = true;

    EXPECT_FALSE(book("book next").ok) << "the next button is not on screen while the book is closed";
    auto r = book("book open");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value["open"], true);
    EXPECT_EQ(r.value["page"], 0);
    EXPECT_FALSE(book("book prev").ok) << "no previous page before the first";
    EXPECT_FALSE(book("book activate").ok) << "the title page has no activate button";
    book("book next");
    r = book("book next");
    EXPECT_EQ(r.value["page"], 2);
    EXPECT_EQ(r.value["activate"], true);
    r = book("book activate");
    ASSERT_TRUE(r.ok) << r.error;
    // Activation is spent by use: the button goes, used turns true and the manager records it.
    EXPECT_EQ(r.value["activate"], false);
    EXPECT_EQ(r.value["used"], true);
    EXPECT_TRUE(manager->GhostPoisonUsed);
    r = book("book close");
    EXPECT_EQ(r.value["open"], false);
    EXPECT_FALSE(book("book fly").ok);
}

} // namespace
