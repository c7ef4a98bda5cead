/*
 * Fetches web requests on a background thread that drives libcurl. A request enters through get(),
 * waits in a queue under the mutex, and is taken by the worker loop, which turns it into a
 * transfer, lets libcurl move the bytes and completes the request with a body, an image or an
 * error. The queue and the stop flag are shared under the mutex; the transfers belong to the
 * worker thread alone. Shutdown sets the flag, wakes the worker and joins it before the libcurl
 * handles are freed.
 */
#include "engine/platform/WebClient.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// The client constructed last. Destroying it leaves null here, even if an earlier client is still
// alive.
std::atomic<WebClient*> g_current{nullptr};

// Global setup is per process, so clients created one after another share one call. A failure is
// only logged, and construction goes on.
void initialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) Log::error("libcurl could not be initialised");
    });
}

WebRequest::Result failure(std::string why) {
    WebRequest::Result r;
    r.error = std::move(why);
    return r;
}

} // namespace

struct WebClient::Worker {
    // One transfer on the worker: its handle and what has arrived so far.
    struct Transfer {
        std::shared_ptr<WebRequest> request;
        // Freed in end() once the transfer is active; begin() frees it itself when the setup
        // fails.
        CURL* easy = nullptr;
        std::string body;
        std::string statusLine;
        // Lets finish() tell an abort by onBody from other write errors, which libcurl reports
        // with the same code.
        bool tooLarge = false;
        // libcurl writes into this buffer, so the Transfer has to outlive its easy handle.
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // Created before the thread starts and cleaned up after it is joined. In between, other
    // threads may only call curl_multi_wakeup on it.
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::vector<std::shared_ptr<WebRequest>> queue; // guarded by mutex
    bool stopping = false;                          // guarded by mutex
    // Counts from the moment get() queues a request until complete() has run, so it covers both
    // the queue and the active transfers.
    std::atomic<std::size_t> pending{0};
    std::vector<std::unique_ptr<Transfer>> active; // the worker's own

    void run();
    void begin(std::shared_ptr<WebRequest> request);
    void finish(Transfer* transfer, CURLcode code);
    void end(Transfer* transfer, WebRequest::Result result);
    // Every request that was queued must pass through here exactly once, or the pending count
    // drifts.
    void complete(const std::shared_ptr<WebRequest>& request, WebRequest::Result result) {
        request->complete(std::move(result));
        pending.fetch_sub(1, std::memory_order_relaxed);
    }

    // Called by libcurl on the worker thread, inside curl_multi_perform. A body of exactly the
    // limit is accepted: with a limit of 10 and 8 bytes held, 2 more fit, while 3 more abort the
    // transfer.
    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        if (t->body.size() + n > t->request->options().maxBodyBytes) {
            t->tooLarge = true;
            return 0; // anything but n aborts the transfer
        }
        t->body.append(data, n);
        return n;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const std::size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            // The status line of each answer (after a redirect, the last one counts).
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
            t->statusLine = Log::printable(line.substr(0, 200));
        }
        // Other header lines are ignored but still reported as consumed, since a different count
        // would abort the transfer.
        return n;
    }
};

void WebClient::Worker::run() {
    while (true) {
        std::vector<std::shared_ptr<WebRequest>> fresh;
        {
            // The lock covers just the flag and the swap; transfers are set up outside it, so
            // get() is not held up by that work.
            std::lock_guard lock(mutex);
            if (stopping) break;
            fresh.swap(queue);
        }
        for (auto& request : fresh) begin(std::move(request));

        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        // One perform call may finish several transfers, so the message queue is emptied each
        // round. The result code is passed by value because finish() removes the handle, after
        // which the message is no longer valid.
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (transfer) finish(transfer, message->data.result);
        }
        // Sleeps until a socket is ready, a transfer's timer is due or get()/the destructor wakes it.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }

    const char* cancelled = "cancelled: the game stopped its web requests";
    while (!active.empty()) end(active.back().get(), failure(cancelled));
    // get() checks the stop flag under this same mutex, so nothing can join the queue after this
    // swap and no request is left without a result.
    std::vector<std::shared_ptr<WebRequest>> left;
    {
        std::lock_guard lock(mutex);
        left.swap(queue);
    }
    for (auto& request : left) complete(request, failure(cancelled));
}

// Sets up one transfer and hands it to the multi handle. On failure the request is completed at
// once and never enters the active list.
void WebClient::Worker::begin(std::shared_ptr<WebRequest> request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    Transfer* t = transfer.get();
    const WebRequestOptions& o = t->request->options();
    t->easy = curl_easy_init();
    if (!t->easy) {
        complete(t->request, failure("libcurl could not create a transfer"));
        return;
    }
    static const std::string userAgent = "Marrowmere/" + Application::version();
    CURL* e = t->easy;
    bool ok = true;
    // One failed option marks the whole setup as failed, so a transfer never starts with part of
    // these settings missing.
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    set(curl_easy_setopt(e, CURLOPT_URL, t->request->url().c_str()));
    set(curl_easy_setopt(e, CURLOPT_PRIVATE, t));
    set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText));
    set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
    // Only TLS, to the address asked for or where it redirects over TLS; the peer is always checked.
    set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https"));
    set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https"));
    set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
    set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
    set(curl_easy_setopt(e, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)));
    // Replaces libcurl's default certificate bundle for this request.
    if (!o.caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, o.caFile.c_str()));
    set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max<long long>(1, o.connectTimeout.count()))));
    set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<long long>(1, o.totalTimeout.count()))));
    // Refused from the announced length when there is one, and by onBody as the bytes arrive.
    set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBodyBytes)));
    set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "")); // the cap counts decoded bytes
    set(curl_easy_setopt(e, CURLOPT_USERAGENT, userAgent.c_str()));
    set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Worker::onBody));
    set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t));
    set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Worker::onHeader));
    set(curl_easy_setopt(e, CURLOPT_HEADERDATA, t));
    // Removing a transfer mid-lookup must not wait for the name resolver (a clean, quick quit).
    set(curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L));
    if (!ok || curl_multi_add_handle(multi, e) != CURLM_OK) {
        curl_easy_cleanup(e);
        complete(t->request, failure("libcurl refused the request's settings"));
        return;
    }
    // libcurl holds the raw pointer t; moving the unique_ptr, or growing the vector, leaves the
    // Transfer at the same address.
    active.push_back(std::move(transfer));
}

// Turns a finished transfer into a result. A transfer error drops the partial body, and the status
// stays 0 if no answer came.
void WebClient::Worker::finish(Transfer* t, CURLcode code) {
    WebRequest::Result result;
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &result.status);
    const WebRequestOptions& o = t->request->options();
    if (code != CURLE_OK) {
        if (t->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.error = "the answer is larger than the limit of " + std::to_string(o.maxBodyBytes) + " bytes";
        else
            result.error = t->errorText[0] ? std::string(t->errorText) : std::string(curl_easy_strerror(code));
    } else if (result.status < 200 || result.status >= 300) {
        // The body is kept along with the error, so a caller can still read what a 404 page says.
        result.error = t->statusLine.empty() ? "HTTP " + std::to_string(result.status) : t->statusLine;
        result.body = std::move(t->body);
    } else {
        result.body = std::move(t->body);
        // Decoding happens here on the worker, which spares the frame loop. If it fails, the raw
        // body stays in the result beside the error.
        if (o.body == WebRequestOptions::Body::Image) {
            std::string why;
            const auto* data = reinterpret_cast<const std::uint8_t*>(result.body.data());
            if (auto image = Png::decode({data, result.body.size()}, &why, o.maxImageSide))
                result.image = std::move(*image);
            else
                result.error = "the answer is not a usable image: " + why;
        }
    }
    end(t, std::move(result));
}

void WebClient::Worker::end(Transfer* t, WebRequest::Result result) {
    curl_multi_remove_handle(multi, t->easy);
    curl_easy_cleanup(t->easy);
    // Erasing the entry destroys t, so the request is moved out first to be completed afterwards.
    const std::shared_ptr<WebRequest> request = std::move(t->request);
    active.erase(std::find_if(active.begin(), active.end(), [t](const auto& a) { return a.get() == t; }));
    complete(request, std::move(result));
}

WebClient::WebClient() : worker_(std::make_unique<Worker>()) {
    initialiseCurlOnce();
    worker_->multi = curl_multi_init();
    if (!worker_->multi) {
        Log::error("libcurl could not create its transfer set: web requests are off");
        return;
    }
    // The raw pointer stays valid because the destructor joins the thread before worker_ is
    // released.
    worker_->thread = std::thread([w = worker_.get()] { w->run(); });
    WebClient* previous = g_current.exchange(this);
    if (previous) Log::warning("A second web client replaces the first");
}

WebClient::~WebClient() {
    WebClient* self = this;
    // Clears the pointer only if it still names this client, so a newer one stays current.
    g_current.compare_exchange_strong(self, nullptr);
    // Without a multi handle the thread was never started, and there is nothing to join.
    if (!worker_->multi) return;
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    curl_multi_wakeup(worker_->multi);
    worker_->thread.join();
    curl_multi_cleanup(worker_->multi);
}

WebClient* WebClient::current() { return g_current.load(); }

std::size_t WebClient::pending() const { return worker_->pending.load(); }

// Always returns a request, already completed with an error if it was refused.
std::shared_ptr<WebRequest> WebClient::get(std::string url, WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url), std::move(options));
    std::string why;
    if (!WebRequest::isFetchable(request->url(), &why)) {
        // Completed directly, not through the worker, because this request was never counted as
        // pending.
        request->complete(failure(why));
        return request;
    }
    {
        std::lock_guard lock(worker_->mutex);
        if (!worker_->multi || worker_->stopping) {
            request->complete(failure("web requests are stopped"));
            return request;
        }
        // Counted before it is queued and under the lock, so the worker cannot subtract first and
        // wrap the unsigned count.
        worker_->pending.fetch_add(1, std::memory_order_relaxed);
        worker_->queue.push_back(request);
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so the
    // request does not wait out the one-second timeout.
    curl_multi_wakeup(worker_->multi);
    return request;
}

} // namespace engine
