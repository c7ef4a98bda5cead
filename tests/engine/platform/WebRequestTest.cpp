#include "engine/platform/Png.h"
#include "engine/platform/WebClient.h"
#include "engine/platform/WebRequest.h"

#include "support/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

bool waitDone(const std::shared_ptr<WebRequest>& request, double seconds = 10.0) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    while (!request->isDone() && Clock::now() < until) std::this_thread::sleep_for(milliseconds(2));
    return request->isDone();
}

std::string png(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = 90;
            p[3] = 255;
        }
    const auto bytes = Png::encode(image);
    return std::string(bytes->begin(), bytes->end());
}

TEST(WebRequestTest, ReferencesResolveAgainstTheBaseAddress) {
    const struct {
        const char* base;
        const char* reference;
        const char* expected;
    } cases[] = {
        {"https://127.0.0.1:8443/", "/MarrowmereConnection/News.txt", "https://127.0.0.1:8443/MarrowmereConnection/News.txt"},
        // A path from the root replaces the base's path; a relative one is appended to its folder.
        {"https://maker.example/marrowmere/", "/MarrowmereConnection/x.png", "https://maker.example/MarrowmereConnection/x.png"},
        {"https://maker.example/marrowmere/", "privacypolicy.html", "https://maker.example/marrowmere/privacypolicy.html"},
        {"https://maker.example", "/a", "https://maker.example/a"},
        {"https://maker.example/", "https://other.example/b", "https://other.example/b"},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto out = WebRequest::resolve(c.base, c.reference, &error);
        ASSERT_TRUE(out) << c.base << " + " << c.reference << ": " << error;
        EXPECT_EQ(*out, c.expected);
    }
    std::string error;
    EXPECT_FALSE(WebRequest::resolve("not an address", "/a", &error));
    EXPECT_FALSE(error.empty());
}

TEST(WebRequestTest, OnlyHttpsAddressesWithAHostAreFetched) {
    for (const char* ok : {"https://127.0.0.1:1/x", "HTTPS://Maker.Example/a?b=c"}) EXPECT_TRUE(WebRequest::isFetchable(ok)) << ok;
    for (const char* refused : {"http://maker.example/x", "file:///etc/passwd", "ftp://maker.example/", "https://",
                                "maker.example/x", "", "https://maker.example/a b"}) {
        std::string why;
        EXPECT_FALSE(WebRequest::isFetchable(refused, &why)) << refused;
        EXPECT_FALSE(why.empty()) << refused;
    }
}

TEST(WebRequestTest, WithoutAClientOrForAPlainAddressARequestFailsAtOnce) {
    auto none = WebRequest::get("https://127.0.0.1:1/x");
    ASSERT_TRUE(none->isDone());
    EXPECT_FALSE(none->succeeded());
    EXPECT_NE(none->error().find("no web client"), std::string::npos) << none->error();

    WebClient client;
    auto plain = WebRequest::get("http://127.0.0.1:1/x");
    ASSERT_TRUE(plain->isDone()) << "refused before it reaches the network";
    EXPECT_NE(plain->error().find("https"), std::string::npos) << plain->error();
    EXPECT_EQ(client.pending(), 0u);
}

class WebServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.running()) << server_.startError(); }
    WebRequestOptions trusted(WebRequestOptions o = {}) {
        o.caFile = server_.caFile();
        return o;
    }
    std::shared_ptr<WebRequest> fetch(const std::string& path, WebRequestOptions o) {
        auto r = client_.get(server_.url() + path.substr(1), std::move(o));
        EXPECT_TRUE(waitDone(r)) << path;
        return r;
    }

    TestHttpsServer server_;
    WebClient client_;
};

TEST_F(WebServerTest, FetchesTextAndDecodesImages) {
    server_.put("/news.txt", "https://maker.example/news\n");
    server_.put("/banner.png", png(40, 12));
    auto text = fetch("/news.txt", trusted());
    ASSERT_TRUE(text->succeeded()) << text->error();
    EXPECT_EQ(text->status(), 200);
    EXPECT_EQ(text->text(), "https://maker.example/news\n");

    WebRequestOptions image;
    image.body = WebRequestOptions::Body::Image;
    auto banner = fetch("/banner.png", trusted(image));
    ASSERT_TRUE(banner->succeeded()) << banner->error();
    ASSERT_EQ(banner->image().width, 40);
    ASSERT_EQ(banner->image().height, 12);
    EXPECT_EQ(banner->image().pixel(3, 2)[0], 21);
    EXPECT_EQ(banner->image().pixel(3, 2)[1], 10);
    EXPECT_EQ(banner->bytes().size(), png(40, 12).size()) << "the raw answer is kept";

    auto notImage = fetch("/news.txt", trusted(image));
    EXPECT_FALSE(notImage->succeeded());
    EXPECT_EQ(notImage->status(), 200);
    EXPECT_NE(notImage->error().find("not a usable image"), std::string::npos) << notImage->error();

    image.maxImageSide = 32;
    auto tooWide = fetch("/banner.png", trusted(image));
    EXPECT_FALSE(tooWide->succeeded());
    EXPECT_NE(tooWide->error().find("40x12"), std::string::npos) << tooWide->error();
}

TEST_F(WebServerTest, ErrorStatusesAndBrokenConnectionsAreErrors) {
    server_.put("/a.txt", "fine");
    const struct {
        const char* path;
        const char* mode;
        long status;
        const char* error;
    } cases[] = {
        {"/a.txt", "error:500", 500, "500"},
        {"/a.txt", "error:503", 503, "503"},
        {"/missing.txt", "", 404, "404"},
        {"/a.txt", "reset", 0, ""},
    };
    for (const auto& c : cases) {
        server_.misbehave({{"*", c.mode}});
        auto r = fetch(c.path, trusted());
        EXPECT_FALSE(r->succeeded()) << c.mode;
        EXPECT_EQ(r->status(), c.status) << c.mode;
        EXPECT_FALSE(r->error().empty()) << c.mode;
        EXPECT_NE(r->error().find(c.error), std::string::npos) << c.mode << ": " << r->error();
    }
    server_.behave();
    EXPECT_TRUE(fetch("/a.txt", trusted())->succeeded()) << "a server that recovers is read again";
}

TEST_F(WebServerTest, AnswersLargerThanTheCapAreRefusedWhetherAnnouncedOrNot) {
    WebRequestOptions small;
    small.maxBodyBytes = 1u << 20;
    for (const char* mode : {"huge", "huge-chunked"}) {
        server_.misbehave({{"*", mode}});
        auto r = fetch("/big.txt", trusted(small));
        EXPECT_FALSE(r->succeeded()) << mode;
        EXPECT_NE(r->error().find("larger than the limit of 1048576 bytes"), std::string::npos) << mode << ": " << r->error();
        EXPECT_TRUE(r->text().empty()) << mode << ": nothing of a refused answer is handed on";
    }
}

TEST_F(WebServerTest, AHangingServerTimesOutAndNeverHoldsUpTheCaller) {
    server_.misbehave({{"*", "hang"}});
    WebRequestOptions quick;
    quick.totalTimeout = milliseconds(600);
    const auto before = Clock::now();
    auto r = client_.get(server_.url() + "slow.txt", trusted(quick));
    EXPECT_LT(Clock::now() - before, milliseconds(250)) << "get() only hands the request over";
    std::this_thread::sleep_for(milliseconds(200));
    EXPECT_FALSE(r->isDone()) << "the server is still sleeping";
    EXPECT_TRUE(r->text().empty());
    ASSERT_TRUE(waitDone(r, 10));
    EXPECT_FALSE(r->succeeded());
    EXPECT_NE(r->error().find("timed out"), std::string::npos) << r->error();
}

TEST_F(WebServerTest, SeveralRequestsRunAtOnce) {
    server_.put("/a.txt", "a");
    server_.misbehave({{"*", "slow:1.0"}});
    std::vector<std::shared_ptr<WebRequest>> requests;
    const auto before = Clock::now();
    for (int i = 0; i < 4; ++i) requests.push_back(client_.get(server_.url() + "a.txt", trusted()));
    EXPECT_EQ(client_.pending(), 4u);
    for (auto& r : requests) {
        ASSERT_TRUE(waitDone(r));
        EXPECT_TRUE(r->succeeded()) << r->error();
    }
    EXPECT_LT(Clock::now() - before, milliseconds(3000)) << "one after the other would take 4 s";
    EXPECT_EQ(client_.pending(), 0u);
}

TEST(WebCertificateTest, TheServersCertificateIsAlwaysChecked) {
    const struct {
        const char* certificate;
        bool trustCaFile;
        bool accepted;
    } cases[] = {
        {"good", true, true},
        {"good", false, false},      // a self-signed certificate is not in the system's store
        {"untrusted", true, false},  // not the certificate the client was given
        {"wrong-host", true, false}, // trusted, but issued for another host
    };
    WebClient client;
    for (const auto& c : cases) {
        TestHttpsServer server(c.certificate);
        ASSERT_TRUE(server.running()) << server.startError();
        server.put("/a.txt", "secret");
        WebRequestOptions o;
        if (c.trustCaFile) o.caFile = server.caFile();
        auto r = client.get(server.url() + "a.txt", o);
        ASSERT_TRUE(waitDone(r)) << c.certificate;
        EXPECT_EQ(r->succeeded(), c.accepted) << c.certificate << " " << c.trustCaFile << ": " << r->error();
        if (!c.accepted) {
            EXPECT_NE(r->error().find("certificate"), std::string::npos) << c.certificate << ": " << r->error();
            EXPECT_TRUE(r->text().empty()) << c.certificate;
            EXPECT_EQ(r->status(), 0) << "no request was sent: " << c.certificate;
            EXPECT_TRUE(server.requests().empty()) << c.certificate;
        }
    }
}

TEST(WebClientLifetimeTest, StoppingTheClientCancelsWhatIsInFlightAtOnce) {
    TestHttpsServer server;
    ASSERT_TRUE(server.running()) << server.startError();
    server.misbehave({{"*", "hang"}});
    std::shared_ptr<WebRequest> request;
    auto client = std::make_unique<WebClient>();
    WebRequestOptions o;
    o.caFile = server.caFile();
    request = WebRequest::get(server.url() + "a.txt", o);
    auto second = WebRequest::get(server.url() + "b.txt", o);
    std::this_thread::sleep_for(milliseconds(300)); // connected and waiting on the answer
    ASSERT_FALSE(request->isDone());
    const auto before = Clock::now();
    client.reset();
    EXPECT_LT(Clock::now() - before, milliseconds(1000)) << "quitting never waits on the network";
    for (auto& r : {request, second}) {
        ASSERT_TRUE(r->isDone());
        EXPECT_FALSE(r->succeeded());
        EXPECT_NE(r->error().find("cancelled"), std::string::npos) << r->error();
    }
    EXPECT_EQ(WebClient::current(), nullptr);
    auto after = WebRequest::get(server.url() + "a.txt", o);
    EXPECT_TRUE(after->isDone());
    EXPECT_FALSE(after->succeeded());
}

} // namespace
} // namespace engine
