/*
 * Checks and resolves web addresses with libcurl's URL parser, and carries a request's result from
 * the thread that completes it to its readers. Fetching is left to the current web client; without
 * one, the caller gets a request that has already failed. The result is written before the done
 * flag is set, and that order is what lets another thread read it without a lock.
 */
#include "engine/platform/WebRequest.h"

#include "engine/platform/WebClient.h"

#include <curl/curl.h>

namespace engine {
namespace {

// An owned libcurl URL handle.
struct Url {
    // May be null when memory runs out. set() reports that, so call it before get().
    CURLU* handle = curl_url();
    ~Url() { curl_url_cleanup(handle); }

    bool set(std::string_view address, std::string* error) {
        const std::string copy(address);
        if (!handle) {
            if (error) *error = "out of memory";
            return false;
        }
        // With no flags, an address without a scheme, or with one libcurl does not support, is an
        // error.
        const CURLUcode code = curl_url_set(handle, CURLUPART_URL, copy.c_str(), 0);
        if (code != CURLUE_OK) {
            if (error) *error = curl_url_strerror(code);
            return false;
        }
        return true;
    }
    // libcurl allocates the text, so it is copied and released with curl_free. A part the address
    // lacks gives nullopt.
    std::optional<std::string> get(CURLUPart part) const {
        char* text = nullptr;
        if (curl_url_get(handle, part, &text, 0) != CURLUE_OK || !text) return std::nullopt;
        std::string out(text);
        curl_free(text);
        return out;
    }
};

} // namespace

const WebRequest::Result WebRequest::empty_{};

std::shared_ptr<WebRequest> WebRequest::get(std::string url, WebRequestOptions options) {
    if (WebClient* client = WebClient::current()) return client->get(std::move(url), std::move(options));
    return failed(std::move(url), "web requests are not available (no web client runs)");
}

std::shared_ptr<WebRequest> WebRequest::failed(std::string url, std::string error) {
    auto request = std::make_shared<WebRequest>(std::move(url), WebRequestOptions{});
    Result result;
    result.error = std::move(error);
    request->complete(std::move(result));
    return request;
}

// Example: a base path of /a/b.json with the reference c.png gives /a/c.png on the same host.
std::optional<std::string> WebRequest::resolve(std::string_view base, std::string_view reference, std::string* error) {
    Url url;
    if (!url.set(base, error)) return std::nullopt;
    // A second URL set on the same handle is resolved relative to the first (RFC 3986).
    if (!url.set(reference, error)) return std::nullopt;
    auto out = url.get(CURLUPART_URL);
    if (!out && error) *error = "the address cannot be written back";
    return out;
}

bool WebRequest::isFetchable(std::string_view address, std::string* reason) {
    Url url;
    std::string why;
    if (!url.set(address, &why)) {
        if (reason) *reason = "not a web address: " + why;
        return false;
    }
    const auto scheme = url.get(CURLUPART_SCHEME);
    if (!scheme || *scheme != "https") {
        if (reason) *reason = "only https addresses are fetched";
        return false;
    }
    const auto host = url.get(CURLUPART_HOST);
    if (!host || host->empty()) {
        if (reason) *reason = "the address names no host";
        return false;
    }
    return true;
}

// Copies nothing: the span views the string that text() returns and must not outlive it.
std::span<const std::uint8_t> WebRequest::bytes() const {
    const std::string& body = text();
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// The first result stands and later calls do nothing. The release store publishes result_ to a
// thread that reads done_ with acquire ordering. The check and the store are separate steps, so
// calls for one request must not overlap.
void WebRequest::complete(Result result) {
    if (done_.load(std::memory_order_relaxed)) return;
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
}

} // namespace engine
