#pragma once

#include "engine/platform/WebRequest.h"

#include <memory>
#include <string>

namespace engine {

// Runs the game's web requests on one worker thread over libcurl's multi interface, so that a
// slow, hanging or misbehaving server never holds up a frame: the frame loop only ever reads a
// request's done flag. Whoever runs the game owns one (the window and headless runners, tests
// that fetch); WebRequest::get() uses the one alive. Destroying it cancels what is still in
// flight (those requests end with an error) and returns without waiting on the network.
class WebClient {
public:
    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    // The client requests go to, or null when none runs.
    static WebClient* current();

    std::shared_ptr<WebRequest> get(std::string url, WebRequestOptions options = {});

    // Requests handed over and not yet done.
    std::size_t pending() const;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace engine
