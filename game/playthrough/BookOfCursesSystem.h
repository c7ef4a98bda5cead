#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"

namespace game {

class BookController;
class GameManager;

// The page viewer of the Book of Curses: keeps the page shown (for the whole run, so a new game
// opens where the last one left off), shows only that page and the buttons that lead somewhere,
// starts the page-turn effect and has the game manager redraw the page's checklist.
class BookOfCursesSystem : public engine::Behaviour {
    MM_COMPONENT(BookOfCursesSystem, engine::Behaviour)

public:
    enum class View { Book = 0, Notepad = 1 };

    static inline std::int32_t currentPage = 0;

    engine::Handle<BookController> bookController;
    engine::Handle<GameManager> MyGameManager;
    engine::Handle<engine::Button> nextButton, previousButton;
    engine::Handle<engine::UiImage> bookImage; // the pages' background picture
    std::string bookTexture;    // sprite of the book view
    std::string notepadTexture; // sprite of the notepad view
    std::vector<engine::Handle<engine::GameObject>> pages; // index p is page p
    View currentView = View::Book;

    void NextPage();
    void PreviousPage();
    void UpdatePage();
    void SetBook(bool value);
    void SetView(View value);

    void start() override;

private:
    engine::Routine DelayedUpdate();
    void CopyAndRefresh();
    std::int32_t lastPage() const { return static_cast<std::int32_t>(pages.size()) - 1; }
};

} // namespace game

MM_ENUM_NAMES(game::BookOfCursesSystem::View, "Book", "Notepad")
