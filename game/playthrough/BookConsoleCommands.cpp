/*
 * Adds the book console command, which drives the book through the same buttons a player taps. Its
 * handler looks up the scene's objects anew on each call, picks a button by the given word and
 * passes it to press, which clicks it and has state build the reply a frame later. With no word
 * the handler goes straight to state. Hidden buttons, unknown words and a missing manager come
 * back as failures.
 */
#include "game/playthrough/BookConsoleCommands.h"

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/playthrough/BookOfCursesSystem.h"
#include "game/playthrough/GameManager.h"

#include <string>

namespace game {
namespace {

using Reply = engine::Console::Reply;

// Null without an active scene, so callers test the result before using it.
template <class T> T* sceneOne() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->findObjectOfType<T>(true) : nullptr;
}

bool shown(const engine::Handle<engine::GameObject>& o) { return o && o.get()->activeInHierarchy(); }

// The page, and whether its activate button and used mark are on screen.
Reply state() {
    GameManager* manager = sceneOne<GameManager>();
    if (!manager) return Reply::failure("no GameManager in the scene");
    engine::Json j;
    j["page"] = BookOfCursesSystem::currentPage;
    j["activate"] = shown(manager->ActivatePage);
    j["used"] = shown(manager->UsedPage);
    j["open"] = shown(manager->BookOfCursesRender);
    return Reply::success(j);
}

// Presses a button as a tap would (only one that is on screen), then answers after the frame in
// which the book has switched its page objects.
Reply press(engine::Button* button, const char* what) {
    if (!button || !button->gameObject().activeInHierarchy())
        return Reply::failure(std::string("the ") + what + " is not on screen");
    button->invokeClick();
    Reply r;
    r.waitFrames = 1;
    // The manager is looked up again when the reply is built, so no captured pointer can go stale
    // if the click changes the scene.
    r.then = [] { return state(); };
    return r;
}

// Null both for a dead handle and for an object without a Button; press turns either into the same
// "not on screen" failure.
engine::Button* buttonOn(const engine::Handle<engine::GameObject>& o) {
    return o ? o.get()->getComponent<engine::Button>() : nullptr;
}

} // namespace

void registerBookCommands(engine::Console& console) {
    console.add("book", "book [open|close|next|prev|activate]",
                "the Book of Curses: with no word, the page shown and whether its activate button and used mark "
                "show; open/close press the book button/back button, next/prev turn the page, activate presses "
                "the page's activate button",
                [](const std::vector<std::string>& args) -> Reply {
                    if (args.empty()) return state();
                    if (args.size() != 1) return Reply::failure("usage: book [open|close|next|prev|activate]");
                    GameManager* manager = sceneOne<GameManager>();
                    if (!manager) return Reply::failure("no GameManager in the scene");
                    const std::string& word = args[0];
                    // The book button and the activate button are stored as objects, so their
                    // Button has to be fetched first; the back button and the viewer's two buttons
                    // are handles to the Button itself.
                    if (word == "open") return press(buttonOn(manager->BookOfCursesButton), "book button");
                    if (word == "close") return press(manager->BookOfCursesBackButton.get(), "book's back button");
                    if (word == "activate") return press(buttonOn(manager->ActivatePage), "activate button");
                    if (word == "next" || word == "prev") {
                        BookOfCursesSystem* viewer = sceneOne<BookOfCursesSystem>();
                        if (!viewer) return Reply::failure("no BookOfCursesSystem in the scene");
                        // BookOfCursesSystem hides the button that leads nowhere, so prev on page
                        // 0 fails as not on screen instead of turning.
                        return word == "next" ? press(viewer->nextButton.get(), "next button")
                                              : press(viewer->previousButton.get(), "previous button");
                    }
                    return Reply::failure("usage: book [open|close|next|prev|activate]");
                });
}

} // namespace game
