#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <utility>

namespace engine {

// A computation too slow for a frame (encoding a large picture, say), run on a thread of its own
// while the frame loop goes on; a routine `co_await waitFor(task)`s it, then reads result(). The
// function must not touch scene objects or class-level state: it gets copies or shared, read-only
// data. Destroying the last reference to an unfinished task waits for the computation to end.
template <class T> class BackgroundTask {
public:
    template <class F> static std::shared_ptr<BackgroundTask> run(F&& function) {
        auto task = std::make_shared<BackgroundTask>();
        task->future_ = std::async(std::launch::async, std::forward<F>(function)).share();
        return task;
    }

    bool isDone() const {
        return future_.valid() && future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // Once done (before, it waits).
    const T& result() const { return future_.get(); }

private:
    std::shared_future<T> future_;
};

} // namespace engine
