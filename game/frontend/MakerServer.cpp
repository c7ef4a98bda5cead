/*
 * Builds requests to one configurable server and reports on them. Callers pass the MenuManager
 * that holds the address; bad settings still yield a request object, so the caller waits on it and
 * checks for failure in one way.
 */
#include "game/frontend/MakerServer.h"

#include "game/frontend/MenuManager.h"

namespace game::maker_server {

std::shared_ptr<engine::WebRequest> get(const MenuManager* menu, std::string_view path,
                                        engine::WebRequestOptions::Body body) {
    if (!menu) return engine::WebRequest::failed(std::string(path), "no MenuManager names the maker's web server");
    std::string why;
    // On refusal url comes back empty and the reason is in why, which then becomes part of the
    // failed request's error text.
    auto url = engine::WebRequest::resolve(menu->WebServerAddress, path, &why);
    if (!url) return engine::WebRequest::failed(std::string(path), "the maker's web server address is refused: " + why);
    engine::WebRequestOptions options;
    options.body = body;
    options.caFile = menu->WebServerCaFile;
    return engine::WebRequest::get(std::move(*url), std::move(options));
}

std::string homePage(const MenuManager* menu) { return menu ? menu->PageAddress("") : std::string(); }

engine::Json describe(const std::shared_ptr<engine::WebRequest>& request) {
    if (!request) return nullptr;
    engine::Json j;
    j["url"] = request->url();
    j["done"] = request->isDone();
    j["ok"] = request->succeeded();
    j["status"] = request->status();
    j["error"] = request->error();
    return j;
}

} // namespace game::maker_server
