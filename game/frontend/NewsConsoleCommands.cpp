/*
 * Adds a console command that reports on the news banner and the version block as JSON. Without an
 * argument it answers at once through state; with "wait" it hands the console a condition and a
 * follow-up, and settled polls both behaviours until they are idle or the deadline passes. Each
 * step looks the behaviours up afresh in the active scene, so no pointer is held between frames.
 */
#include "game/frontend/NewsConsoleCommands.h"

#include <chrono>
#include <limits>
#include <string_view>

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/frontend/MakerServer.h"
#include "game/frontend/NewsManager.h"
#include "game/frontend/PermissionProtector.h"

namespace game {
namespace {

using Reply = engine::Console::Reply;

template <class T> T* sceneOne() {
    const engine::Scene* scene = engine::SceneManager::activeScene();
    return scene ? scene->findObjectOfType<T>(true) : nullptr;
}

Reply state() {
    NewsManager* news = sceneOne<NewsManager>();
    PermissionProtector* block = sceneOne<PermissionProtector>();
    // One of the two is enough; the other's entries are then left out of the reply.
    if (!news && !block) return Reply::failure("no NewsManager or PermissionProtector in the scene");
    engine::Json j;
    if (news) {
        j["state"] = news->state();
        j["banner"] = news->bannerShown();
        j["link"] = news->MyData;
        j["lastFetch"] = maker_server::describe(news->lastFetch());
    }
    if (block) {
        j["block"] = {{"state", block->state()},
                      {"version", engine::Application::version()},
                      {"lastFetch", maker_server::describe(block->lastFetch())}};
    }
    return Reply::success(j);
}

// The behaviour has started (or never will, being inactive) and waits on nothing.
bool settled(const engine::Component* c, std::string_view state) {
    if (!c) return true;
    // An active behaviour that has not started yet still counts as busy, otherwise "wait" could
    // answer before the fetch begins.
    if (state == "not started") return !c->isActiveAndEnabled();
    // These names must match the strings the behaviours set; a new waiting state has to be added
    // here too.
    return state != "fetching text" && state != "fetching image" && state != "checking";
}

// Neither the banner nor the block waits on the server.
bool settled() {
    const NewsManager* news = sceneOne<NewsManager>();
    const PermissionProtector* block = sceneOne<PermissionProtector>();
    return settled(news, news ? news->state() : "") && settled(block, block ? block->state() : "");
}

} // namespace

void registerNewsCommands(engine::Console& console) {
    console.add("news", "news [wait]",
                "the news banner and the version block: the banner's state (not started, fetching text, "
                "fetching image, shown, nothing), which panel it was shown in (large, small, none), its link, the last fetch "
                "(address, done, ok, status, error), and the block's state (not started, unblocked, checking, blocked); "
                "with wait, answers once neither is waiting on the server (at most 25 s of real time)",
                [](const std::vector<std::string>& args) -> Reply {
                    if (args.size() > 1 || (args.size() == 1 && args[0] != "wait"))
                        return Reply::failure("usage: news [wait]");
                    if (args.empty()) return state();
                    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(25);
                    Reply r;
                    // Running out of time is not an error: the follow-up reports whatever state
                    // has been reached.
                    r.until = [deadline] { return settled() || std::chrono::steady_clock::now() > deadline; };
                    // Lifts the frame limit so the clock decides: 25 s at 30 frames per second is
                    // already 750 frames.
                    r.untilLimitFrames = std::numeric_limits<int>::max();
                    r.then = [] { return state(); };
                    return r;
                });
}

} // namespace game
