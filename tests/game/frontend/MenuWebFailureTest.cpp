#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/core/GameDataManager.h"
#include "support/MenuWebFixture.h"

using game::GameDataManager;

namespace {

// A maker's server that fails in every way we know leaves the menu running with what it had
// stored: frames never wait on it, the buttons answer, the stored banner and list stay as they were.
class MenuWebFailureTest : public MenuWebFixture {
protected:
    static constexpr const char* kStoredNews = "the banner seen last";
    static constexpr const char* kStoredList = "Marrowmere Mobile 0.0.1 Block"; // blocks another version

    void SetUp() override {
        MenuWebFixture::SetUp();
        server_->put(kText, "https://maker.example/n");
        server_->put(kImage, bannerPng(120, 40, 3));
        server_->put(kList, "nothing blocked today");
        GameDataManager::SetString("Menu First Run", "Done");
        GameDataManager::SetString("News", kStoredNews);
        GameDataManager::SetString("Permission Block Backup", kStoredList);
    }
    // The settings open and close while the requests are out.
    void expectMenuAnswers(const std::string& what) {
        find("Canvas/Main Menu/Settings Button")->getComponent<engine::Button>()->invokeClick();
        EXPECT_TRUE(shown("Canvas/Settings Panel")) << what;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << what;
        find("Canvas/Settings Panel/Close Button")->getComponent<engine::Button>()->invokeClick();
        EXPECT_FALSE(shown("Canvas/Settings Panel")) << what;
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << what;
    }
    void expectStoredStateIntact(const std::string& what) {
        EXPECT_EQ(GameDataManager::GetString("News"), kStoredNews) << what;
        EXPECT_EQ(GameDataManager::GetString("Permission Block Backup"), kStoredList) << what;
        EXPECT_FALSE(shown("Canvas/News Panel")) << what;
        EXPECT_FALSE(shown("Canvas/News Mini Panel")) << what;
        EXPECT_FALSE(shown("Canvas/Update Panel")) << what;
    }
    // Generous, for a loaded test machine (a menu frame takes well under a millisecond): a frame
    // that waited on the network would take the server's whole delay, a second or more.
    static constexpr double kFrameBound = 0.25;
};

TEST_F(MenuWebFailureTest, EachMisbehaviourLeavesTheMenuRunningWithWhatItHadStored) {
    const struct {
        const char* mode;
        const char* logged; // a fragment of the logged error
    } cases[] = {
        {"error:500", "500"},
        {"reset", "reset"},
        {"huge", "larger than the limit"},
        {"huge-chunked", "larger than the limit"},
    };
    for (const auto& c : cases) {
        server_->misbehave({{"*", c.mode}});
        engine::LogCapture log;
        loadMenu();
        firstFrame();
        expectMenuAnswers(c.mode);
        ASSERT_TRUE(stepUntil([&] { return newsSettled() && blockSettled(); })) << c.mode;
        EXPECT_EQ(news().state(), "nothing") << c.mode;
        EXPECT_EQ(news().MyData, "") << c.mode;
        EXPECT_EQ(block().state(), std::string("unblocked")) << c.mode;
        expectStoredStateIntact(c.mode);
        EXPECT_TRUE(log.contains(c.logged)) << c.mode;
        EXPECT_LT(longestFrame_, kFrameBound) << c.mode;
    }
}

TEST_F(MenuWebFailureTest, AHangingServerNeverHoldsUpAFrameAndQuittingLeavesCleanly) {
    server_->misbehave({{"*", "hang"}});
    loadMenu();
    firstFrame();
    stepFor(1.5); // the server is still sleeping on both requests
    EXPECT_EQ(news().state(), "fetching text");
    EXPECT_EQ(block().state(), std::string("checking"));
    EXPECT_FALSE(news().lastFetch()->isDone());
    EXPECT_GT(engine::Time::frameCount(), 100) << "frames kept coming while the requests hung";
    EXPECT_LT(longestFrame_, kFrameBound);
    expectMenuAnswers("hang");
    expectStoredStateIntact("hang");
    // TearDown now destroys the scene, the engine and the web client with both requests in flight.
}

TEST_F(MenuWebFailureTest, ASlowServerIsWaitedForWithoutSlowingTheFrames) {
    server_->misbehave({{"*", "slow:1.0"}});
    loadMenu();
    firstFrame();
    expectMenuAnswers("slow");
    const auto firstWaitingFrame = engine::Time::frameCount();
    ASSERT_TRUE(stepUntil([&] { return newsSettled() && blockSettled(); }));
    // The news's two requests, one after the other, took two seconds of the server's sleep: the
    // frames went on meanwhile rather than waiting on them.
    EXPECT_GT(engine::Time::frameCount() - firstWaitingFrame, 100);
    EXPECT_EQ(news().state(), "shown");
    EXPECT_EQ(GameDataManager::GetString("Permission Block Backup"), "nothing blocked today");
    EXPECT_LT(longestFrame_, kFrameBound);
}

TEST_F(MenuWebFailureTest, ABadCertificateIsRefusedBeforeAnythingIsAsked) {
    for (const char* certificate : {"untrusted", "wrong-host"}) {
        TestHttpsServer impostor(certificate);
        ASSERT_TRUE(impostor.running()) << impostor.startError();
        impostor.put(kText, "https://impostor.example/");
        impostor.put(kList, "Marrowmere Mobile " + engine::Application::version() + " Block");
        engine::LogCapture log;
        loadMenu(&impostor);
        ASSERT_TRUE(stepUntil([&] { return newsSettled() && blockSettled(); })) << certificate;
        EXPECT_EQ(news().state(), "nothing") << certificate;
        EXPECT_EQ(news().MyData, "") << certificate;
        EXPECT_NE(news().lastFetch()->error().find("certificate"), std::string::npos)
            << certificate << ": " << news().lastFetch()->error();
        EXPECT_TRUE(log.contains("certificate")) << certificate;
        EXPECT_TRUE(impostor.requests().empty()) << certificate << ": no request crossed a refused handshake";
        EXPECT_EQ(block().state(), std::string("unblocked")) << certificate << ": the impostor's list is not read";
        expectStoredStateIntact(certificate);
    }
}

} // namespace
