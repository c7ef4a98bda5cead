#include "engine/platform/OpenUrl.h"

#include "engine/core/Log.h"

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

} // namespace
} // namespace engine
