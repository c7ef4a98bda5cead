/*
 * Runs one errand at the in-game book as a small state machine: open, turn, activate, check,
 * close. use() arms it, and update() is then called each frame until it answers something other
 * than Busy. Whether the book is open and which page it shows are read from the game at each step,
 * so opening and turning presses that had no effect are simply repeated.
 */
#include "game/bot/BotBook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/playthrough/BookOfCursesSystem.h"
#include "game/playthrough/GameManager.h"

namespace game {
namespace {

bool shown(const engine::Handle<engine::GameObject>& o) { return o && o.get()->activeInHierarchy(); }

constexpr float kBetweenPresses = 0.2f; // s: a finger's pace, and time for the page to be drawn
constexpr float kErrandLimit = 12.0f;   // s of unscaled time for one errand

} // namespace

bool BotBook::isOpen(const GameManager& manager) { return shown(manager.BookOfCursesRender); }

// The wait starts at zero, so the first update() acts at once. Calling this in mid-errand replaces
// that errand.
void BotBook::use(int page) {
    step_ = Step::Open;
    page_ = page;
    wait_ = 0.0f;
    elapsed_ = 0.0f;
    used_ = false;
    presses_ = 0;
}

// Goes idle even if the book was already shut, so a call in mid-errand drops it and the next
// update() answers Refused.
void BotBook::close(GameManager& manager, BotInput& input) {
    if (isOpen(manager))
        if (engine::Button* back = manager.BookOfCursesBackButton.get()) input.press(back->gameObject().path());
    step_ = Step::Idle;
}

BotBook::Result BotBook::update(GameManager& manager, BotInput& input, BotLog& log, float dt) {
    if (step_ == Step::Idle) return Result::Refused;
    elapsed_ += dt;
    wait_ -= dt;
    if (wait_ > 0.0f) return Result::Busy;
    wait_ = kBetweenPresses;
    // Close is exempt and runs in this same call, so an overdue errand still shuts the book.
    if (elapsed_ > kErrandLimit && step_ != Step::Close) {
        log.line("book: page " + std::to_string(page_) + " took too long");
        step_ = Step::Close;
    }
    switch (step_) {
    case Step::Open:
        if (isOpen(manager)) {
            step_ = Step::Turn;
        } else if (engine::GameObject* button = manager.BookOfCursesButton.get();
                   button && button->activeInHierarchy() && presses_ < 5) {
            // After the fifth press one more look is taken 0.2 s later, then the errand is
            // refused. A button that exists but is hidden costs no press and is waited for until
            // the errand limit.
            ++presses_;
            input.press(button->path());
        } else if (presses_ >= 5 || !button) {
            log.line("book: the book button is not on screen");
            step_ = Step::Idle;
            return Result::Refused;
        }
        return Result::Busy;
    case Step::Turn: {
        BookOfCursesSystem* viewer = manager.gameObject().scene().findObjectOfType<BookOfCursesSystem>();
        if (!viewer) {
            step_ = Step::Close;
            return Result::Busy;
        }
        const int at = BookOfCursesSystem::currentPage;
        if (at == page_) {
            step_ = Step::Activate;
            return Result::Busy;
        }
        // One press per step, then the page is read again: going from 2 to 5, next is pressed
        // until currentPage reads 5.
        engine::Button* b = at < page_ ? viewer->nextButton.get() : viewer->previousButton.get();
        if (!b || !input.press(b->gameObject().path())) step_ = Step::Close;
        return Result::Busy;
    }
    case Step::Activate:
        // A page already used counts as success without a press.
        if (shown(manager.UsedPage)) {
            used_ = true;
            step_ = Step::Close;
        } else if (shown(manager.ActivatePage)) {
            input.press(manager.ActivatePage.get()->path());
            step_ = Step::Check;
        } else {
            step_ = Step::Close;
        }
        return Result::Busy;
    case Step::Check:
        used_ = shown(manager.UsedPage);
        step_ = Step::Close;
        return Result::Busy;
    case Step::Close:
        close(manager, input);
        log.line("book: page " + std::to_string(page_) + (used_ ? " used" : " not used"));
        return used_ ? Result::Used : Result::Refused;
    case Step::Idle:
        break;
    }
    return Result::Refused;
}

} // namespace game
