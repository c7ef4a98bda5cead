#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

// What a suspended routine waits for. The scene's routine scheduler reads it each frame.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Condition };
    Kind kind = Kind::None;
    double until = 0.0;              // Seconds: game time; SecondsRealtime: unscaled time
    std::function<bool()> condition; // Condition: resume once it answers true
};

// A timed routine: a C++20 coroutine that the frame loop resumes. Start it with
// Component::startRoutine(); inside, `co_await waitSeconds(2)`, `co_await nextFrame()`,
// `co_await endOfFrame()`, `co_await waitUntil([&]{ ... })` or `co_await waitFor(request)`.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
double routineGameTime();
double routineUnscaledTime();
} // namespace detail

// Resumes after `seconds` of scaled game time (a time scale of 0 holds it).
inline detail::WaitAwaiter waitSeconds(double seconds) {
    return {{RoutineWait::Kind::Seconds, detail::routineGameTime() + seconds, {}}};
}
// Resumes after `seconds` of unscaled time (runs while paused).
inline detail::WaitAwaiter waitSecondsRealtime(double seconds) {
    return {{RoutineWait::Kind::SecondsRealtime, detail::routineUnscaledTime() + seconds, {}}};
}
inline detail::WaitAwaiter nextFrame() { return {{RoutineWait::Kind::NextFrame, 0.0, {}}}; }
inline detail::WaitAwaiter endOfFrame() { return {{RoutineWait::Kind::EndOfFrame, 0.0, {}}}; }
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0.0, std::move(condition)}};
}
inline detail::WaitAwaiter waitWhile(std::function<bool()> condition) {
    return {{RoutineWait::Kind::Condition, 0.0, [c = std::move(condition)] { return !c(); }}};
}
// Waits for a request object (web request, async scene load...) held by shared pointer.
template <class Request> detail::WaitAwaiter waitFor(std::shared_ptr<Request> request) {
    return {{RoutineWait::Kind::Condition, 0.0, [r = std::move(request)] { return !r || r->isDone(); }}};
}

} // namespace engine
