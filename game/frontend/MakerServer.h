#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/platform/WebRequest.h"

namespace game {

class MenuManager;

// Requests to the maker's web server, which the menu's settings name (its address and the
// certificate authorities to trust for it). Shared by the news banner and the version block.
namespace maker_server {

// A GET of `path` ("/MarrowmereConnection/...") on the server. Without a menu, or with an address
// that does not parse, the request is done at once with an error, which the caller logs like any.
std::shared_ptr<engine::WebRequest> get(const MenuManager* menu, std::string_view path,
                                        engine::WebRequestOptions::Body body);

// The maker's home page: the server's root page, as the menu's Info button opens it.
std::string homePage(const MenuManager* menu);

// A request as the console shows it: {"url", "done", "ok", "status", "error"}, or null.
engine::Json describe(const std::shared_ptr<engine::WebRequest>& request);

} // namespace maker_server
} // namespace game
