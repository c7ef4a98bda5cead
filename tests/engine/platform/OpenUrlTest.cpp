#include "engine/platform/OpenUrl.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <stdlib.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(OpenUrlTest, AcceptsOnlyWebAddresses) {
    const char* accepted[] = {
        "https://example.org/",
        "http://example.org/path?q=1&r=2#frag",
        "HTTPS://EXAMPLE.ORG",
        "HtTp://example.org",
    };
    for (const char* url : accepted)
        EXPECT_TRUE(isOpenableURL(url)) << url;

    const std::string withNul = std::string("https://example.org/") + '\0' + "x";
    const std::string refused[] = {
        "",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.org",
        "ftp://example.org",
        "httpx://example.org",
        "https:/example.org",   // not an authority
        "https://",             // no host
        "https:///path",        // no host
        " https://example.org", // leading space
        "https://example.org/a b",
        "https://example.org/\n--flag",
        "https://example.org/\x1b[31m",
        "https://example.org/\x7f",
        withNul,
        "example.org",
    };
    for (const auto& url : refused) {
        std::string reason;
        EXPECT_FALSE(isOpenableURL(url, &reason)) << url;
        EXPECT_FALSE(reason.empty()) << url;
    }
}

TEST(OpenUrlTest, RefusalIsLoggedWithoutTheAddress) {
    LogCapture log;
    EXPECT_FALSE(openURL("file:///secret-token-123"));
    ASSERT_FALSE(log.lines().empty());
    EXPECT_TRUE(log.contains("Refused"));
    EXPECT_FALSE(log.contains("secret-token-123"));
}

// A stand-in for the system's opener on PATH, so the test sees whether anything was launched.
class FakeOpener {
public:
    FakeOpener() {
        std::string pattern = (std::filesystem::temp_directory_path() / "opener-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        marker_ = folder_ / "opened";
        std::ofstream(folder_ / "xdg-open") << "#!/bin/sh\necho \"$1\" > '" << marker_.string() << "'\n";
        std::filesystem::permissions(folder_ / "xdg-open", std::filesystem::perms::owner_all);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~FakeOpener() {
        ::setenv("PATH", oldPath_.c_str(), 1);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    // Waits up to `patience`: the opener runs in a grandchild process.
    bool launched(std::chrono::milliseconds patience) const {
        for (auto waited = std::chrono::milliseconds(0); waited < patience && !std::filesystem::exists(marker_);
             waited += std::chrono::milliseconds(20))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::filesystem::exists(marker_);
    }

private:
    std::filesystem::path folder_, marker_;
    std::string oldPath_;
};

TEST(OpenUrlTest, HeadlessOpensNothingAndLogsOnlySchemeAndHost) {
    const char* url = "https://player:token-123@Example.org:8443/privacypolicy.html?id=secret-456#x";
    {
        FakeOpener opener;
        Application::setHeadless(true);
        LogCapture log;
        EXPECT_TRUE(openURL(url));
        Application::setHeadless(false);
        EXPECT_FALSE(opener.launched(std::chrono::milliseconds(500)));
        EXPECT_TRUE(log.contains("https://Example.org:8443")) << (log.lines().empty() ? "" : log.lines()[0]);
        for (const char* hidden : {"token-123", "player", "secret-456", "privacypolicy"})
            EXPECT_FALSE(log.contains(hidden)) << hidden;
    }
    // The same call with a window reaches the opener (what the stand-in above is there to catch).
    FakeOpener opener;
    EXPECT_TRUE(openURL(url));
    EXPECT_TRUE(opener.launched(std::chrono::seconds(5)));
}

} // namespace
} // namespace engine
