#include "engine/platform/FrameLimiter.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using namespace std::chrono;
using Clock = FrameLimiter::Clock;

// A hand-driven clock: sleeping advances it, and each reading while spinning costs 20 us.
struct FakeTime {
    Clock::time_point now{seconds(100)};
    Clock::duration slept{0};
    int sleeps = 0;

    FrameLimiter limiter(int fps) {
        return FrameLimiter(
            fps,
            [this] {
                now += microseconds(20);
                return now;
            },
            [this](Clock::duration d) {
                now += d;
                slept += d;
                ++sleeps;
            });
    }
    void work(milliseconds d) { now += d; }
};

TEST(FrameLimiterTest, HoldsTheTargetRateWithoutDrift) {
    for (int fps : {30, 50, 60}) {
        FakeTime t;
        FrameLimiter limiter = t.limiter(fps);
        limiter.waitForNextFrame();
        const auto start = t.now;
        const int frames = fps * 2;
        for (int i = 0; i < frames; ++i) {
            t.work(milliseconds(4)); // the frame's own work
            limiter.waitForNextFrame();
        }
        const double elapsed = duration<double>(t.now - start).count();
        EXPECT_NEAR(elapsed, 2.0, 0.002) << fps; // 2 s of frames, whatever the work took
        EXPECT_NEAR(limiter.measuredFps(), fps, fps * 0.01) << fps;
        EXPECT_NEAR(limiter.lastFrameSeconds(), 1.0 / fps, 0.0005) << fps;
        // Most of each wait is slept, only the last millisecond spun.
        EXPECT_GT(duration<double>(t.slept).count(), 2.0 - frames * (0.004 + 0.0012));
    }
}

TEST(FrameLimiterTest, ALongFrameRestartsTheScheduleInsteadOfRushing) {
    FakeTime t;
    FrameLimiter limiter = t.limiter(50);
    limiter.waitForNextFrame();
    t.work(milliseconds(200)); // a hitch of ten periods
    limiter.waitForNextFrame();
    const int sleepsBefore = t.sleeps;
    const auto before = t.now;
    t.work(milliseconds(1));
    limiter.waitForNextFrame();
    // The next frame still waits out a full period rather than running at once.
    EXPECT_GT(t.sleeps, sleepsBefore);
    EXPECT_NEAR(duration<double>(t.now - before).count(), 0.020, 0.001);
}

TEST(FrameLimiterTest, UnlimitedNeverWaits) {
    for (int fps : {-1, 0}) {
        FakeTime t;
        FrameLimiter limiter = t.limiter(fps);
        EXPECT_EQ(limiter.targetFps(), FrameLimiter::kUnlimited);
        for (int i = 0; i < 400; ++i) { // 0.8 s: past the half-second measuring window
            t.work(milliseconds(2));
            limiter.waitForNextFrame();
        }
        EXPECT_EQ(t.sleeps, 0);
        EXPECT_NEAR(limiter.measuredFps(), 500.0, 10.0);
    }
}

} // namespace
} // namespace engine
