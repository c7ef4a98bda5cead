#include "engine/platform/FrameLimiter.h"

#include <algorithm>
#include <thread>

namespace engine {
namespace {

// The spin covers the sleeps' recent overshoot (a busy machine wakes threads late), never less
// than this and never more than kMaxSpin.
constexpr auto kSpinWindow = std::chrono::milliseconds(1);
constexpr auto kMaxSpin = std::chrono::milliseconds(4);
constexpr auto kMeasureWindow = std::chrono::milliseconds(500);

} // namespace

FrameLimiter::FrameLimiter(int targetFps)
    : FrameLimiter(
          targetFps, [] { return Clock::now(); }, [](Clock::duration d) { std::this_thread::sleep_for(d); }) {
}

FrameLimiter::FrameLimiter(int targetFps, NowFunction now, SleepFunction sleep)
    : now_(std::move(now)), sleep_(std::move(sleep)) {
    setTargetFps(targetFps);
}

void FrameLimiter::setTargetFps(int fps) {
    const int next = fps <= 0 ? kUnlimited : std::min(fps, 1000);
    if (next != targetFps_) {
        started_ = false; // a new rate starts a new schedule
        // The recorded times are measured against the target: the old rate's frames, and the
        // frame that straddles the change, are not frames of the new one.
        if (record_) record_->clear();
        skipRecord_ = lastReturn_ != Clock::time_point{};
    }
    targetFps_ = next;
}

void FrameLimiter::waitForNextFrame() {
    if (targetFps_ > 0) {
        const auto period =
            std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps_));
        const auto start = now();
        if (!started_) {
            deadline_ = start + period;
            started_ = true;
        } else {
            deadline_ += period;
            if (start > deadline_ + period) deadline_ = start; // far behind: do not try to catch up
        }
        auto t = start;
        const Clock::duration spin = std::clamp<Clock::duration>(overshoot_ + overshoot_ / 2, kSpinWindow, kMaxSpin);
        if (deadline_ - t > spin) {
            const auto wake = deadline_ - spin;
            sleep_(wake - t);
            t = now();
            // The worst recent overshoot, slowly forgotten (a thousandth per frame).
            const Clock::duration late = std::max<Clock::duration>(t - wake, Clock::duration::zero());
            overshoot_ = std::max(late, overshoot_ - overshoot_ / 1000);
        }
        while (t < deadline_) {
            std::this_thread::yield(); // a spin that leaves the core to others that need it
            t = now();
        }
    }

    const auto returned = now();
    if (lastReturn_ != Clock::time_point{}) {
        lastFrameSeconds_ = std::chrono::duration<double>(returned - lastReturn_).count();
        if (record_ && !skipRecord_) record_->add(lastFrameSeconds_);
        skipRecord_ = false;
    }
    lastReturn_ = returned;

    if (windowFrames_ == 0) windowStart_ = returned;
    ++windowFrames_;
    const auto elapsed = returned - windowStart_;
    if (elapsed >= kMeasureWindow && windowFrames_ > 1) {
        measuredFps_ = double(windowFrames_ - 1) / std::chrono::duration<double>(elapsed).count();
        windowStart_ = returned;
        windowFrames_ = 1;
    }
}

} // namespace engine
