#include "game/frontend/NewsConsoleCommands.h"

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

} // namespace

void registerNewsCommands(engine::Console& console) {
    console.add("news", "news",
                "the news banner and the version block: the banner's state (fetching text, fetching image, "
                "shown, nothing), which panel it was shown in (large, small, none), its link, the last fetch "
                "(address, done, ok, status, error), and the block's state (unblocked, checking, blocked)",
                [](const std::vector<std::string>& args) -> Reply {
                    if (!args.empty()) return Reply::failure("usage: news");
                    NewsManager* news = sceneOne<NewsManager>();
                    PermissionProtector* block = sceneOne<PermissionProtector>();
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
                });
}

} // namespace game
