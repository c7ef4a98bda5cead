#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/platform/Png.h"
#include "engine/platform/WebClient.h"
#include "game/frontend/MenuManager.h"
#include "game/frontend/NewsManager.h"
#include "game/frontend/PermissionProtector.h"
#include "support/GameFixture.h"
#include "support/TestHttpsServer.h"

// The real "Menu" scene against the local HTTPS test server, through the real web client: the
// menu's server address and certificate authorities point at the server before the scene starts.
class MenuWebFixture : public GameFixture {
protected:
    static constexpr const char* kText = game::NewsManager::kNewsTextPath;
    static constexpr const char* kImage = game::NewsManager::kNewsImagePath;
    static constexpr const char* kList = game::PermissionProtector::kBlockListPath;

    void SetUp() override {
        web_ = std::make_unique<engine::WebClient>();
        GameFixture::SetUp();
        server_ = std::make_unique<TestHttpsServer>();
        ASSERT_TRUE(server_->running()) << server_->startError();
    }
    void TearDown() override {
        GameFixture::TearDown(); // with requests still in flight, as when the player quits
        web_.reset();
        server_.reset();
    }

    // Loads the menu aimed at `server` (the fixture's by default); its behaviours start with the next frame.
    void loadMenu(const TestHttpsServer* server = nullptr) {
        load("Menu");
        game::MenuManager& m = *find("Menu Manager")->getComponent<game::MenuManager>();
        if (!server) server = server_.get();
        m.WebServerAddress = server->url();
        m.WebServerCaFile = server->caFile();
    }

    // The scene's first frame (every start, the fonts' atlases), after which the longest frame counts.
    void firstFrame() {
        step();
        longestFrame_ = 0.0;
    }
    // Runs frames until `done` answers true or `seconds` of wall time pass, keeping the longest frame.
    bool stepUntil(const std::function<bool()>& done, double seconds = 15.0) {
        using Clock = std::chrono::steady_clock;
        const auto until = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < until) {
            const auto before = Clock::now();
            step();
            longestFrame_ = std::max(longestFrame_, std::chrono::duration<double>(Clock::now() - before).count());
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void stepFor(double seconds) {
        stepUntil([] { return false; }, seconds);
    }

    game::NewsManager& news() { return *find("News Manager")->getComponent<game::NewsManager>(); }
    game::PermissionProtector& block() {
        return *find("Permission Protector")->getComponent<game::PermissionProtector>();
    }
    bool newsSettled() { return news().state() == "shown" || news().state() == "nothing"; }
    bool blockSettled() {
        const std::string state = block().state();
        return state == "unblocked" || state == "blocked";
    }
    bool shown(const std::string& path) {
        engine::GameObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInHierarchy();
    }

    // A banner of our own pixels, as PNG bytes.
    static std::string bannerPng(int w, int h, std::uint8_t tint) {
        engine::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                std::uint8_t* p = image.pixel(x, y);
                p[0] = static_cast<std::uint8_t>(tint + x);
                p[1] = static_cast<std::uint8_t>(y * 2);
                p[2] = static_cast<std::uint8_t>((x + y) % 200);
                p[3] = 255;
            }
        const auto bytes = engine::Png::encode(image);
        return std::string(bytes->begin(), bytes->end());
    }

    std::unique_ptr<engine::WebClient> web_;
    std::unique_ptr<TestHttpsServer> server_;
    double longestFrame_ = 0.0; // seconds
};
