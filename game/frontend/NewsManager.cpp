/*
 * Fetches a link text and then a picture from the server and shows the picture as a banner. start
 * launches Fetch as a coroutine, which waits on each request and on a background encoding, and
 * state_ records how far it got for the console command. The encoded picture is compared with the
 * one stored under "News": a different one opens both panels, the same one just the mini panel.
 * Info opens the link later, falling back to the home page.
 */
#include "game/frontend/NewsManager.h"

#include <algorithm>

#include "engine/core/BackgroundTask.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Png.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/MakerServer.h"

namespace game {
namespace {

// Banners keep their proportions: the picture is fitted, centred, inside the frame it sits in.
void fitInFrame(engine::RawImage& target, const engine::Image& image) {
    auto* rect = target.gameObject().getComponent<engine::RectTransform>();
    engine::GameObject* frameObject = target.gameObject().parent();
    auto* frame = frameObject ? frameObject->getComponent<engine::RectTransform>() : nullptr;
    if (!rect || !frame || image.empty()) return;
    const engine::Vec2 box = frame->size();
    // The smaller ratio keeps the whole picture inside: 800 by 400 in a 400 by 400 frame gives
    // min(0.5, 1) = 0.5, so 400 by 200.
    const float scale = std::min(box.x / float(image.width), box.y / float(image.height));
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(scale > 0.0f)) return;
    rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition({0.0f, 0.0f});
    rect->setSizeDelta({image.width * scale, image.height * scale});
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // For "  ab\n" the first kept index is 2 and the last is 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

MM_REGISTER_TYPE(NewsManager)
void NewsManager::reflect(engine::TypeBuilder<NewsManager>& t) {
    t.field("MyData", &NewsManager::MyData)
        .field("NewsPanel", &NewsManager::NewsPanel)
        .field("NewsMiniPanel", &NewsManager::NewsMiniPanel)
        .field("Banner", &NewsManager::Banner)
        .field("BannerMini", &NewsManager::BannerMini)
        .field("MyMenuManager", &NewsManager::MyMenuManager)
        .op("Info", &NewsManager::Info);
}

void NewsManager::start() {
    state_ = "fetching text";
    startRoutine(Fetch());
}

engine::Routine NewsManager::Fetch() {
    auto text = maker_server::get(MyMenuManager.get(), kNewsTextPath, engine::WebRequestOptions::Body::Text);
    lastFetch_ = text;
    co_await engine::waitFor(text);
    // Failed has already logged the error and set the state, so leaving is all that remains.
    if (Failed(*text)) co_return;
    MyData = text->text();
    engine::Log::info(engine::Log::printable(MyData));

    // The picture is asked for only once the link has come.
    state_ = "fetching image";
    auto image = maker_server::get(MyMenuManager.get(), kNewsImagePath, engine::WebRequestOptions::Body::Image);
    lastFetch_ = image;
    co_await engine::waitFor(image);
    if (Failed(*image)) co_return;
    // The banner is compared as it would be stored: its PNG encoding in Base64. Encoding a large
    // picture takes longer than a frame, so it runs beside the frame loop.
    struct Encoded {
        std::string base64;
        std::string error;
    };
    // The lambda holds its own shared pointer to the request, so the picture stays alive while the
    // task encodes it.
    auto encoding = engine::BackgroundTask<Encoded>::run([image] {
        Encoded out;
        if (auto png = engine::Png::encode(image->image(), &out.error)) out.base64 = engine::Base64::encode(*png);
        return out;
    });
    co_await engine::waitFor(encoding);
    // An empty string is the failure sign, since base64 is filled only when the PNG encoding
    // succeeds.
    if (encoding->result().base64.empty()) {
        engine::Log::warning("The news banner cannot be encoded: " + encoding->result().error);
        state_ = "nothing";
        co_return;
    }
    const std::string& encoded = encoding->result().base64;
    // Must be worked out before SetString below replaces the stored banner, or a new banner would
    // look like the old one.
    const bool isNew = encoded != GameDataManager::GetString("News");
    Show(image->image());
    if (isNew) {
        engine::setActiveIfAlive(NewsPanel, true);
        engine::setActiveIfAlive(NewsMiniPanel, true);
        GameDataManager::SetString("News", encoded);
        bannerShown_ = "large";
    } else {
        engine::setActiveIfAlive(NewsMiniPanel, true);
        bannerShown_ = "small";
    }
    state_ = "shown";
}

bool NewsManager::Failed(const engine::WebRequest& request) {
    if (request.succeeded()) return false;
    engine::Log::warning(engine::Log::printable(request.error()));
    state_ = "nothing";
    return true;
}

// Both targets share one texture, so a repeated call frees the former one before creating the
// next.
void NewsManager::Show(const engine::Image& image) {
    engine::UiModule* ui = engine::UiModule::current();
    if (!ui) return;
    if (texture_) ui->renderer().destroyTexture(texture_);
    texture_ = ui->renderer().createTexture(image);
    for (engine::RawImage* target : {Banner.get(), BannerMini.get()}) {
        if (!target) continue;
        target->setTexture(texture_);
        fitInFrame(*target, image);
    }
}

// Without this reset the state would stay at a fetching name, and "news wait" would sit until its
// deadline.
void NewsManager::onDisable() {
    // Deactivation stops the fetch where it was.
    if (state_ == "fetching text" || state_ == "fetching image") state_ = "nothing";
}

void NewsManager::onDestroy() {
    if (!texture_) return;
    // The targets let go of the texture before it is destroyed, so neither is left holding a dead
    // one.
    for (engine::RawImage* target : {Banner.get(), BannerMini.get()})
        if (target) target->setTexture({});
    if (engine::UiModule* ui = engine::UiModule::current()) ui->renderer().destroyTexture(texture_);
    texture_ = {};
}

std::string NewsManager::LinkAddress() const {
    // A text file's line break or stray blanks are not part of the link.
    const std::string link = trimmed(MyData);
    return link.empty() ? maker_server::homePage(MyMenuManager.get()) : link;
}

void NewsManager::Info() {
    const std::string address = LinkAddress();
    if (address.empty()) {
        engine::Log::warning("The news banner has no link and no MenuManager names the maker's home page");
        return;
    }
    engine::openURL(address); // refuses (and logs) anything but an http or https address
}

} // namespace game
