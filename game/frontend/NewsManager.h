#pragma once

#include <memory>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/RawImage.h"
#include "game/frontend/MenuManager.h"

namespace game {

// The news banner from the maker's web server: fetched once when the menu starts (the link text,
// then the picture), shown in the small panel every time and in the large one only the first time
// that banner is seen; tapping it opens the link.
class NewsManager : public engine::Behaviour {
    MM_COMPONENT(NewsManager, engine::Behaviour)

public:
    static constexpr const char* kNewsTextPath = "/MarrowmereConnection/MarrowmereMobileNews.txt";
    static constexpr const char* kNewsImagePath = "/MarrowmereConnection/MarrowmereMobileNews.png";

    std::string MyData; // the news text: the link the banner opens; empty until fetched
    engine::Handle<engine::GameObject> NewsPanel;
    engine::Handle<engine::GameObject> NewsMiniPanel;
    engine::Handle<engine::RawImage> Banner;
    engine::Handle<engine::RawImage> BannerMini;
    engine::Handle<MenuManager> MyMenuManager; // names the maker's web server

    void start() override;
    void onDisable() override;
    void onDestroy() override;

    // The banner's button: opens the link, or the maker's home page when there is none.
    void Info();
    // What Info() opens.
    std::string LinkAddress() const;

    // For the console: "not started", "fetching text", "fetching image", "shown" or "nothing".
    const std::string& state() const { return state_; }
    // "large" (a new banner), "small" (one seen before) or "none".
    const std::string& bannerShown() const { return bannerShown_; }
    const std::shared_ptr<engine::WebRequest>& lastFetch() const { return lastFetch_; }

private:
    engine::Routine Fetch();
    // Logs a failed request and ends the fetch; false when it succeeded.
    bool Failed(const engine::WebRequest& request);
    void Show(const engine::Image& image);

    std::string state_ = "not started";
    std::string bannerShown_ = "none";
    std::shared_ptr<engine::WebRequest> lastFetch_;
    engine::TextureHandle texture_;
};

} // namespace game
