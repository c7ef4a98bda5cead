#pragma once

#include "engine/platform/Image.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// What a GET may take and what it hands back. Only https is fetched and the server's certificate
// is always checked; caFile names the authorities to trust (a PEM file) instead of the system's
// store — there is deliberately no way to switch the check off.
struct WebRequestOptions {
    enum class Body { Text, Image };
    Body body = Body::Text;
    std::string caFile;
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{20'000}; // the whole transfer, redirects included
    std::size_t maxBodyBytes = 8u << 20;             // larger answers are refused, not truncated
    int maxImageSide = 4096;                         // Body::Image: pixels per side, checked before decoding
};

// One web GET, run by the WebClient on its worker and polled by the frame loop: a routine
// `co_await waitFor(request)`s it, or code tests isDone() each frame. The results are written
// once by the worker before isDone() turns true and never change afterwards; before that they
// read as empty.
class WebRequest {
public:
    // Starts a GET on the running WebClient. Without one (or for an address that is not https)
    // the request is done at once with an error: the caller's failure path is the same.
    static std::shared_ptr<WebRequest> get(std::string url, WebRequestOptions options = {});
    // A request that is done and failed with `error`, for a caller that cannot even start one.
    static std::shared_ptr<WebRequest> failed(std::string url, std::string error);

    // A reference ("/path", "page.html", a full address) resolved against a base address the way
    // a browser does; nullopt with a reason for an address that cannot be parsed.
    static std::optional<std::string> resolve(std::string_view base, std::string_view reference,
                                              std::string* error = nullptr);

    // True for an https address with a host; otherwise false with the reason.
    static bool isFetchable(std::string_view url, std::string* reason = nullptr);

    WebRequest(std::string url, WebRequestOptions options) : url_(std::move(url)), options_(std::move(options)) {}

    const std::string& url() const { return url_; }
    const WebRequestOptions& options() const { return options_; }

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    // A 2xx answer whose body was received whole (and, for images, decoded).
    bool succeeded() const { return isDone() && result_.error.empty(); }
    // The HTTP status of the last answer; 0 when no answer came.
    long status() const { return isDone() ? result_.status : 0; }
    // Why it failed: the transport's reason, or the server's status line for an error status.
    const std::string& error() const { return isDone() ? result_.error : empty_.error; }
    const std::string& text() const { return isDone() ? result_.body : empty_.body; }
    std::span<const std::uint8_t> bytes() const;
    const Image& image() const { return isDone() ? result_.image : empty_.image; }

    struct Result {
        long status = 0;
        std::string error;
        std::string body;
        Image image;
    };

private:
    friend class WebClient;
    // Called once, by the worker (or at once for a refused request).
    void complete(Result result);

    std::string url_;
    WebRequestOptions options_;
    Result result_;
    std::atomic<bool> done_{false};
    static const Result empty_;
};

} // namespace engine
