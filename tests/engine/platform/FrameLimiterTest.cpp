#include "engine/platform/FrameLimiter.h"

#include <gtest/gtest.h>

#include <limits>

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

// Frames whose own work varies from 1 to 18 ms still come out 20 ms apart; the recorded frame
// times say so, and a frame over budget shows in the 99th percentile, not in the median.
TEST(FrameLimiterTest, FrameTimesStaySteadyWhateverTheWorkTakes) {
    FakeTime t;
    FrameLimiter limiter = t.limiter(50);
    FrameTimes times;
    limiter.recordInto(&times);
    limiter.waitForNextFrame();
    for (int i = 0; i < 300; ++i) {
        t.work(milliseconds(1 + (i * 7) % 18));
        limiter.waitForNextFrame();
        EXPECT_NEAR(limiter.lastFrameSeconds(), 0.020, 0.0001) << i;
    }
    EXPECT_EQ(times.count(), 300u);
    EXPECT_NEAR(times.median(), 0.020, 0.0001);
    EXPECT_NEAR(times.percentile(99.0), 0.020, 0.0001);

    for (int i = 0; i < 5; ++i) { // five slow frames among 305
        t.work(milliseconds(35));
        limiter.waitForNextFrame();
    }
    EXPECT_NEAR(times.median(), 0.020, 0.0001);
    EXPECT_GT(times.percentile(99.0), 0.030);
}

// Loading holds 30 frames per second and play 50: once the target changes, the recorded times
// are the new target's frames only (not the loading's 33 ms nor the frame of the switch).
TEST(FrameLimiterTest, AChangedTargetStartsTheRecordedTimesAfresh) {
    FakeTime t;
    FrameLimiter limiter = t.limiter(30);
    FrameTimes times;
    limiter.recordInto(&times);
    limiter.waitForNextFrame();
    for (int i = 0; i < 100; ++i) {
        t.work(milliseconds(5));
        limiter.waitForNextFrame();
    }
    EXPECT_EQ(times.count(), 100u);
    EXPECT_NEAR(times.median(), 1.0 / 30, 0.0001);

    limiter.setTargetFps(30); // the same target every frame changes nothing
    EXPECT_EQ(times.count(), 100u);
    limiter.setTargetFps(50);
    EXPECT_EQ(times.count(), 0u);
    for (int i = 0; i < 40; ++i) {
        t.work(milliseconds(5));
        limiter.waitForNextFrame();
    }
    EXPECT_EQ(times.count(), 39u); // the frame that straddles the switch is left out
    EXPECT_NEAR(times.median(), 0.020, 0.0001);
    EXPECT_NEAR(times.percentile(99.0), 0.020, 0.0001);
}

// On a busy machine every other sleep wakes 2 ms late: after the first frames the spin covers
// it and the frames are steady again.
TEST(FrameLimiterTest, SpinsLongerWhenSleepsOvershoot) {
    FakeTime t;
    int sleeps = 0;
    FrameLimiter limiter(
        50, [&t] { return t.now += microseconds(20); },
        [&t, &sleeps](Clock::duration d) { t.now += d + (++sleeps % 2 ? milliseconds(2) : milliseconds(0)); });
    limiter.waitForNextFrame();
    int late = 0;
    for (int i = 0; i < 200; ++i) {
        t.work(milliseconds(5));
        limiter.waitForNextFrame();
        if (i >= 2 && std::abs(limiter.lastFrameSeconds() - 0.020) > 0.0001) ++late;
    }
    EXPECT_EQ(late, 0);
}

TEST(FrameLimiterTest, VsyncStaysOnOnlyWhereTheRefreshIsAMultipleOfTheTarget) {
    const struct {
        int fps, hz;
        bool fits;
    } cases[] = {{-1, 60, true}, {0, 0, true},   {30, 60, true},  {60, 60, true}, {50, 60, false},
                 {50, 100, true}, {30, 144, false}, {30, 0, false}, {50, 0, false}};
    for (const auto& c : cases) EXPECT_EQ(FrameLimiter::vsyncFits(c.fps, c.hz), c.fits) << c.fps << " fps at " << c.hz << " Hz";
}

TEST(FrameTimesTest, MedianAndPercentileOfTheLastWindowOfFrames) {
    FrameTimes times;
    EXPECT_EQ(times.median(), 0.0);
    EXPECT_EQ(times.percentile(99.0), 0.0);
    for (int ms = 1; ms <= 100; ++ms) times.add(ms / 1000.0);
    EXPECT_DOUBLE_EQ(times.median(), 0.050);           // nearest rank: the 50th of 100
    EXPECT_DOUBLE_EQ(times.percentile(99.0), 0.099);
    EXPECT_DOUBLE_EQ(times.percentile(100.0), 0.100);
    EXPECT_DOUBLE_EQ(times.percentile(0.0), 0.001);
    times.add(-1.0);                                   // not a time: ignored
    times.add(std::numeric_limits<double>::infinity());
    EXPECT_EQ(times.count(), 100u);
    // Only the last kWindow frames count: a slow start is forgotten.
    for (std::size_t i = 0; i < FrameTimes::kWindow; ++i) times.add(0.020);
    EXPECT_EQ(times.count(), FrameTimes::kWindow);
    EXPECT_DOUBLE_EQ(times.percentile(100.0), 0.020);
    times.clear();
    EXPECT_EQ(times.count(), 0u);
}

} // namespace
} // namespace engine
