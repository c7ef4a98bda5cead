#pragma once

#include <chrono>
#include <functional>

#include "engine/core/FrameTimes.h"

namespace engine {

// Holds the frame loop to a target rate: call waitForNextFrame() once per frame (after the
// buffer swap). It sleeps for most of the time left and spins (yielding) the last bit, because
// sleeps overshoot by up to a scheduler tick and a pure sleep would miss the target; the spin
// is a millisecond, or more on a machine whose sleeps have lately overshot more (at most 4 ms).
// Deadlines advance by whole periods from the previous one (no drift); a frame that ran more
// than a period late restarts the schedule instead of racing to catch up.
//
// A target of -1 (or 0) means unlimited: the loop runs as fast as vsync lets it.
class FrameLimiter {
public:
    using Clock = std::chrono::steady_clock;
    using NowFunction = std::function<Clock::time_point()>;
    using SleepFunction = std::function<void(Clock::duration)>;

    static constexpr int kUnlimited = -1;

    explicit FrameLimiter(int targetFps = kUnlimited);
    // With a fake clock and sleep (tests); the defaults are the steady clock and a thread sleep.
    FrameLimiter(int targetFps, NowFunction now, SleepFunction sleep);

    // Rates above 1000 are clamped; 0 and negative values mean unlimited.
    void setTargetFps(int fps);
    int targetFps() const { return targetFps_; }

    void waitForNextFrame();

    // Whether vsync can stay on under a target: only when the refresh is a whole multiple of it
    // (60 Hz and 30 fps), or with no target. Otherwise each frame waits for the next vblank after
    // its deadline and a 50 fps target at 60 Hz alternates 17 and 33 ms frames.
    static bool vsyncFits(int targetFps, int refreshHz) {
        if (targetFps <= 0) return true;
        return refreshHz > 0 && refreshHz % targetFps == 0;
    }

    // Frames per second over roughly the last half second of frames (0 until measured).
    double measuredFps() const { return measuredFps_; }
    // Seconds between the last two waitForNextFrame() returns.
    double lastFrameSeconds() const { return lastFrameSeconds_; }
    // Where each of those frame times also goes (null: nowhere), e.g. FrameTimes::presented().
    // A change of the target empties it: what it holds are frames under the current target.
    void recordInto(FrameTimes* times) { record_ = times; }

private:
    Clock::time_point now() const { return now_(); }

    NowFunction now_;
    SleepFunction sleep_;
    int targetFps_ = kUnlimited;
    Clock::time_point deadline_{};
    Clock::duration overshoot_{};
    Clock::time_point lastReturn_{};
    Clock::time_point windowStart_{};
    int windowFrames_ = 0;
    bool started_ = false;
    bool skipRecord_ = false; // the next frame time straddles a change of the target
    double measuredFps_ = 0.0;
    double lastFrameSeconds_ = 0.0;
    FrameTimes* record_ = nullptr;
};

} // namespace engine
