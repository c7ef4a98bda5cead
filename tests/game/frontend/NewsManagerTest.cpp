/*
 * Loads the menu against a test HTTPS server and checks what becomes of the news banner: which
 * panels open, which link is kept, what is stored and what the console reports. A test first sets
 * the text and image the server holds, then loads the menu and steps frames until the news
 * settles. The stored "News" string outlives a menu load, so a second startMenu() in one test
 * plays a later launch that remembers the earlier banner. The text is asked for before the image,
 * and failures at either step must leave the stored banner alone.
 */
#include <gtest/gtest.h>

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameDataManager.h"
#include "game/frontend/NewsConsoleCommands.h"
#include "support/MenuWebFixture.h"

using game::GameDataManager;

namespace {

// Serve before startMenu(), as the news asks the server once the menu runs. Both panels are looked
// up by path in the scene that is loaded at that moment.
class NewsTest : public MenuWebFixture {
protected:
    // What the game stores for a banner: its pixels re-encoded as PNG, in Base64.
    static std::string stored(const std::string& png) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(png.data());
        // The round trip through decode and encode is needed because two PNG encoders may pack the
        // same pixels into different bytes. Both results are dereferenced at once, so png has to
        // be a picture that decodes.
        const auto image = engine::Png::decode({data, png.size()});
        return engine::Base64::encode(*engine::Png::encode(*image));
    }
    void serve(const std::string& link, const std::string& png) {
        server_->put(kText, link);
        server_->put(kImage, png);
    }
    // The news's own requests, in order (the version block asks the same server).
    std::vector<std::string> newsRequests() const {
        // Dropping the block's list request lets a test compare the whole vector without depending
        // on where that request falls among the news's own.
        std::vector<std::string> out;
        for (const auto& r : server_->requests())
            if (r != kList) out.push_back(r);
        return out;
    }
    // Can be called again in the same test to play the next launch. The ASSERT leaves only this
    // helper, so after a timeout the caller's own checks still run; the message names the state
    // the news was stuck in.
    void startMenu() {
        loadMenu();
        ASSERT_TRUE(stepUntil([&] { return newsSettled(); })) << news().state();
    }
    static constexpr const char* kLarge = "Canvas/News Panel";
    static constexpr const char* kSmall = "Canvas/News Mini Panel";
};

TEST_F(NewsTest, ANewBannerShowsLargeOnceThenSmallAndANewerOneLargeAgain) {
    const std::string first = bannerPng(300, 100, 10);
    serve("https://maker.example/news/1\n", first);

    startMenu();
    EXPECT_EQ(news().state(), "shown");
    EXPECT_EQ(news().bannerShown(), "large");
    EXPECT_TRUE(shown(kLarge));
    EXPECT_TRUE(shown(kSmall));
    // The link is kept as served, line end included; LinkAddress() is what trims it.
    EXPECT_EQ(news().MyData, "https://maker.example/news/1\n");
    EXPECT_EQ(GameDataManager::GetString("News"), stored(first));
    for (const char* path : {"Canvas/News Panel/Banner Button/Banner Frame/Banner",
                             "Canvas/News Mini Panel/Banner Mini Frame/Banner Mini"}) {
        engine::GameObject* o = find(path);
        ASSERT_NE(o, nullptr) << path;
        const engine::TextureHandle texture = o->getComponent<engine::RawImage>()->texture();
        ASSERT_TRUE(renderer_->textureExists(texture)) << path;
        EXPECT_EQ(renderer_->textureSize(texture)->width, 300);
        // Fitted into its frame with the banner's own proportions.
        const engine::Vec2 size = o->getComponent<engine::RectTransform>()->size();
        // The banner is 300 by 100, so a fit that keeps its proportions gives 300 / 100 = 3
        // whatever the frame's size.
        EXPECT_NEAR(size.x / size.y, 3.0f, 0.01f) << path;
    }
    EXPECT_EQ(newsRequests(), (std::vector<std::string>{kText, kImage}));

    // Second launch with the same picture: it matches the stored string, so only the small panel
    // opens.
    startMenu();
    EXPECT_EQ(news().bannerShown(), "small") << "the same banner is not news any more";
    EXPECT_FALSE(shown(kLarge));
    EXPECT_TRUE(shown(kSmall));
    EXPECT_EQ(GameDataManager::GetString("News"), stored(first));

    // Only the picture changes here and the link stays, so it is the picture that makes the banner
    // count as new.
    const std::string second = bannerPng(200, 100, 90);
    server_->put(kImage, second);
    startMenu();
    EXPECT_EQ(news().bannerShown(), "large");
    EXPECT_TRUE(shown(kLarge));
    EXPECT_EQ(GameDataManager::GetString("News"), stored(second));

    // Closing the large panel leaves the small banner.
    find("Canvas/News Panel/Close Button")->getComponent<engine::Button>()->invokeClick();
    EXPECT_FALSE(shown(kLarge));
    EXPECT_TRUE(shown(kSmall));
}

TEST_F(NewsTest, AFailedTextRequestStopsBeforeTheImageAndOpensNothing) {
    serve("https://maker.example/news", bannerPng(60, 20, 0));
    // Not the encoding of a real banner, so a write to "News" during the failed fetch would show
    // in the last check.
    GameDataManager::SetString("News", "the banner seen last");
    server_->misbehave({{kText, "error:500"}});
    engine::LogCapture log;
    startMenu();
    EXPECT_EQ(news().state(), "nothing");
    EXPECT_FALSE(shown(kLarge));
    EXPECT_FALSE(shown(kSmall));
    EXPECT_EQ(news().MyData, "");
    EXPECT_EQ(newsRequests(), std::vector<std::string>{kText}) << "no image request after a failed text";
    EXPECT_TRUE(log.contains("500")) << "the error is logged";
    EXPECT_EQ(GameDataManager::GetString("News"), "the banner seen last");
}

TEST_F(NewsTest, AFailedImageOpensNothingButKeepsTheLink) {
    // The image fails in three ways: an error status, a body that is not a picture, and a dropped
    // connection. The middle case names no misbehaviour, so there it is the decoding that has to
    // fail.
    const struct {
        const char* mode; // of the image request
        const char* body; // what the server has at the image's path
    } cases[] = {
        {"error:404", "x"},
        {"", "not a picture at all"},
        {"reset", "x"},
    };
    for (const auto& c : cases) {
        serve("https://maker.example/n", c.body);
        server_->misbehave({{kImage, c.mode}});
        // Set again for each case, so that one case cannot hide or cause a failure in the next.
        GameDataManager::SetString("News", "the banner seen last");
        startMenu();
        EXPECT_EQ(news().state(), "nothing") << c.mode << c.body;
        // The text request had already succeeded, so its link remains although no banner came.
        EXPECT_EQ(news().MyData, "https://maker.example/n") << c.mode << c.body;
        EXPECT_FALSE(shown(kLarge)) << c.mode << c.body;
        EXPECT_FALSE(shown(kSmall)) << c.mode << c.body;
        EXPECT_EQ(GameDataManager::GetString("News"), "the banner seen last") << c.mode << c.body;
    }
}

TEST_F(NewsTest, TheBannerOpensItsWebLinkOrTheMakersHomePage) {
    loadMenu();
    step();
    // The link is worked out from MyData at the time of the call, so the cases can write MyData by
    // hand and need no served news.
    game::NewsManager& n = news();
    const std::string home = server_->url(); // the server's root page
    const struct {
        const char* data;
        std::string opens;
    } cases[] = {
        {"https://maker.example/news/7", "https://maker.example/news/7"},
        {"https://maker.example/news/7\r\n", "https://maker.example/news/7"}, // a text file's line end
        {"", home},
        {" ", home},
        {"\n", home},
    };
    for (const auto& c : cases) {
        n.MyData = c.data;
        EXPECT_EQ(n.LinkAddress(), c.opens) << "'" << c.data << "'";
    }
    // Only web addresses reach the system: anything else is refused before it.
    for (const char* link : {"file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end"}) {
        n.MyData = link;
        // A fresh capture for each link, so that each one must log its own refusal.
        engine::LogCapture log;
        n.Info();
        EXPECT_TRUE(log.contains("Refused to open an address")) << link;
    }
}

TEST_F(NewsTest, TheConsoleTellsTheStateTheLastFetchAndTheBannerShown) {
    engine::Console console;
    game::registerNewsCommands(console);
    EXPECT_FALSE(console.run("news")->ok) << "no menu, no news";

    serve("https://maker.example/n", bannerPng(90, 30, 0));
    loadMenu();
    // The menu is loaded but no frame has run, so neither the news nor the block has sent a
    // request yet.
    auto before = console.run("news");
    ASSERT_TRUE(before && before->ok);
    EXPECT_EQ(before->value["state"], "not started");
    EXPECT_EQ(before->value["block"]["state"], "not started");
    EXPECT_EQ(before->value["lastFetch"], nullptr);

    // `news wait` answers once neither waits on the server.
    auto wait = console.run("news wait");
    // A waiting command answers in two parts: until() is polled between frames, and then() builds
    // the reply once it is true.
    ASSERT_TRUE(wait && wait->waits());
    ASSERT_TRUE(stepUntil([&] { return wait->until(); }));
    const engine::Console::Reply reply = wait->then();
    ASSERT_TRUE(reply.ok) << reply.error;
    const engine::Json& j = reply.value;
    EXPECT_EQ(j["state"], "shown");
    EXPECT_EQ(j["banner"], "large");
    EXPECT_EQ(j["link"], "https://maker.example/n");
    // url() is the root page and the image path starts with its own slash, so substr(1) keeps the
    // slash from being doubled. The last fetch is the image's, as it follows the text's.
    EXPECT_EQ(j["lastFetch"]["url"], server_->url() + std::string(kImage).substr(1));
    EXPECT_EQ(j["lastFetch"]["done"], true);
    EXPECT_EQ(j["lastFetch"]["ok"], true);
    EXPECT_EQ(j["lastFetch"]["status"], 200);
    EXPECT_EQ(j["block"]["state"], "unblocked");
    EXPECT_EQ(j["block"]["lastFetch"]["status"], 404) << "the server has no list";
    EXPECT_EQ(j["block"]["version"], engine::Application::version());
    EXPECT_FALSE(console.run("news now")->ok);
}

} // namespace
