/*
 * Steps through a list of page objects and keeps the current one active. A turn first lets
 * BookController start its effect, then changes currentPage, reports it to GameManager and starts
 * DelayedUpdate, which swaps the page objects at the end of the frame. The page number belongs to
 * the class and outlives the scene, so UpdatePage has to fit it to the pages at hand.
 */
#include "game/playthrough/BookOfCursesSystem.h"

#include <algorithm>

#include "game/playthrough/BookController.h"
#include "game/playthrough/GameManager.h"

namespace game {

MM_REGISTER_TYPE(BookOfCursesSystem)
void BookOfCursesSystem::reflect(engine::TypeBuilder<BookOfCursesSystem>& t) {
    t.staticField("currentPage", &BookOfCursesSystem::currentPage)
        .field("bookController", &BookOfCursesSystem::bookController)
        .field("MyGameManager", &BookOfCursesSystem::MyGameManager)
        .field("nextButton", &BookOfCursesSystem::nextButton)
        .field("previousButton", &BookOfCursesSystem::previousButton)
        .field("bookImage", &BookOfCursesSystem::bookImage)
        .field("bookTexture", &BookOfCursesSystem::bookTexture)
        .field("notepadTexture", &BookOfCursesSystem::notepadTexture)
        .field("pages", &BookOfCursesSystem::pages)
        .field("currentView", &BookOfCursesSystem::currentView)
        .op("NextPage", &BookOfCursesSystem::NextPage)
        .op("PreviousPage", &BookOfCursesSystem::PreviousPage)
        .op("UpdatePage", &BookOfCursesSystem::UpdatePage)
        .op("SetBook", &BookOfCursesSystem::SetBook);
}

void BookOfCursesSystem::start() {
    UpdatePage();
    engine::Handle<BookOfCursesSystem> self(this);
    if (engine::Button* next = nextButton.get())
        next->addListener([self] {
            if (BookOfCursesSystem* s = self.get()) s->NextPage();
        });
    if (engine::Button* previous = previousButton.get())
        previous->addListener([self] {
            if (BookOfCursesSystem* s = self.get()) s->PreviousPage();
        });
}

// The copy is made even without a manager set, because BookOfCurses_CurrentPage is static and
// GameManager's BookOfCursesActivatePage acts on it.
void BookOfCursesSystem::CopyAndRefresh() {
    GameManager::BookOfCurses_CurrentPage = currentPage;
    if (GameManager* manager = MyGameManager.get()) manager->BookOfCursesRefresh();
}

void BookOfCursesSystem::UpdatePage() {
    // A page number from an earlier game with a longer book, or none at all, stays inside this one.
    if (!pages.empty()) currentPage = std::clamp(currentPage, 0, lastPage());
    for (auto& page : pages)
        engine::setActiveIfAlive(page, false);
    if (!pages.empty())
        engine::setActiveIfAlive(pages[static_cast<std::size_t>(currentPage)], true);
    // With 9 pages lastPage is 8: page 0 shows only next, page 8 only previous. An empty list
    // gives -1, which hides next for any page from 0 up.
    if (engine::Button* next = nextButton.get()) next->gameObject().setActive(currentPage < lastPage());
    if (engine::Button* previous = previousButton.get()) previous->gameObject().setActive(currentPage > 0);
    CopyAndRefresh();
}

void BookOfCursesSystem::NextPage() {
    if (BookController* c = bookController.get()) c->NextPage();
    // The outer max covers an empty list, where lastPage is -1 and min alone would give -1.
    currentPage = std::max(0, std::min(currentPage + 1, lastPage()));
    CopyAndRefresh();
    startRoutine(DelayedUpdate());
}

void BookOfCursesSystem::PreviousPage() {
    if (BookController* c = bookController.get()) c->PreviousPage();
    currentPage = std::max(currentPage - 1, 0);
    CopyAndRefresh();
    startRoutine(DelayedUpdate());
}

engine::Routine BookOfCursesSystem::DelayedUpdate() {
    // The page objects switch only after the turn has frozen the old image.
    co_await engine::endOfFrame();
    UpdatePage();
    CopyAndRefresh();
}

// Setting the view already held leaves the sprite alone, so the scene must start with bookImage
// showing the picture that matches currentView.
void BookOfCursesSystem::SetView(View value) {
    if (value == currentView) return;
    currentView = value;
    if (engine::UiImage* image = bookImage.get())
        image->Sprite = value == View::Notepad ? notepadTexture : bookTexture;
}

void BookOfCursesSystem::SetBook(bool value) { SetView(value ? View::Book : View::Notepad); }

} // namespace game
