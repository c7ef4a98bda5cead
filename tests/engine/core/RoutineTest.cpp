/*
 * Tests coroutines and delayed calls that belong to a behaviour. The fixture puts one Recorder on
 * an object named "Host" and runs a frame, so that its start is over before a test begins. Tests
 * then start a routine, run a number of 0.02 s frames and check how far it got. Stopping,
 * deactivation, destruction and exceptions are covered too, since each decides whether a waiting
 * routine is ever resumed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using engine::Routine;

namespace {

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = emptyScene().createObject("Host");
        host = object->addComponent<Recorder>();
        step();
    }
    engine::GameObject* object = nullptr;
    Recorder* host = nullptr;
};

// Endless, so it runs until it is stopped from outside. It keeps a reference to counter, which
// must therefore outlive every resume.
Routine countEveryFrame(int& counter) {
    for (;;) {
        ++counter;
        co_await engine::nextFrame();
    }
}

Routine afterSeconds(double seconds, bool& done) {
    co_await engine::waitSeconds(seconds);
    done = true;
}

TEST_F(RoutineTest, StartsAtOnceAndResumesOncePerFrame) {
    int counter = 0;
    host->startRoutine(countEveryFrame(counter));
    EXPECT_EQ(counter, 1) << "runs up to its first wait immediately";
    step(3);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, WaitSecondsFollowsScaledTimeAndHoldsWhilePaused) {
    bool done = false;
    host->startRoutine(afterSeconds(1.0, done));
    // One second is 50 frames, so 49 leave the wait just short. The 200 paused frames add nothing,
    // and two more complete it with one frame to spare for rounding.
    step(49);
    EXPECT_FALSE(done);
    engine::Time::setTimeScale(0.0f);
    step(200);
    EXPECT_FALSE(done) << "a time scale of 0 holds scaled waits";
    engine::Time::setTimeScale(1.0f);
    step(2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, RealtimeWaitRunsWhilePaused) {
    bool done = false;
    // The lambda takes its data as a parameter and captures nothing: captures live in the closure,
    // which may be gone when the coroutine resumes, while parameters are kept in the coroutine
    // frame.
    auto routine = [](bool& flag) -> Routine {
        co_await engine::waitSecondsRealtime(0.5);
        flag = true;
    };
    engine::Time::setTimeScale(0.0f);
    host->startRoutine(routine(done));
    // 26 frames are 0.52 s, just past the 0.5 s wait.
    step(26);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndTheyDoNotComeBack) {
    int counter = 0;
    host->startRoutine(countEveryFrame(counter));
    step(2);
    object->setActive(false);
    EXPECT_EQ(scene().routineCount(), 0u);
    step(5);
    object->setActive(true);
    step(5);
    // One count at the start and two from the frames make 3. Activating the object again does not
    // revive the routine.
    EXPECT_EQ(counter, 3);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    auto selfStop = [](engine::GameObject* o, int& after) -> Routine {
        co_await engine::nextFrame();
        // The routine is stopped while its own code is running, so its coroutine frame has to stay
        // valid until it next suspends.
        o->setActive(false);
        ++after; // still runs to the next suspension point...
        co_await engine::nextFrame();
        ++after; // ...but never resumes after it
    };
    int after = 0;
    host->startRoutine(selfStop(object, after));
    step(5);
    EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    auto routine = [](Recorder* r) -> Routine {
        co_await engine::endOfFrame();
        r->note("endOfFrame");
    };
    Recorder::Journal.clear();
    host->startRoutine(routine(host));
    step();
    ASSERT_GE(Recorder::Journal.size(), 2u);
    // The last two entries are compared, which proves that the routine resumed directly after
    // lateUpdate.
    EXPECT_EQ(Recorder::Journal[Recorder::Journal.size() - 2], "Host.lateUpdate");
    EXPECT_EQ(Recorder::Journal.back(), "Host.endOfFrame");
}

TEST_F(RoutineTest, WaitForARequestAndForACondition) {
    // waitFor needs just an isDone method on the object it is given. The shared pointer keeps the
    // request alive while the routine waits.
    struct Request {
        bool finished = false;
        bool isDone() const { return finished; }
    };
    auto request = std::make_shared<Request>();
    bool gotIt = false;
    auto routine = [](std::shared_ptr<Request> r, bool& flag) -> Routine {
        co_await engine::waitFor(r);
        flag = true;
    };
    host->startRoutine(routine(request, gotIt));
    step(3);
    EXPECT_FALSE(gotIt);
    request->finished = true;
    step();
    EXPECT_TRUE(gotIt);
}

TEST_F(RoutineTest, StopRoutineByIdAndExceptionsAreContained) {
    int counter = 0;
    auto id = host->startRoutine(countEveryFrame(counter));
    // The routine had already run to its first wait, so the count stays at 1.
    host->stopRoutine(id);
    step(3);
    EXPECT_EQ(counter, 1);

    // The capture has to exist before the routine throws. The exception is logged, the frame goes
    // on and the routine is removed.
    engine::LogCapture log;
    auto failing = []() -> Routine {
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    };
    host->startRoutine(failing());
    step(2);
    EXPECT_TRUE(log.contains("boom"));
    EXPECT_EQ(scene().routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRescheduleThemselvesAndCanBeCancelled) {
    host->invoke("Tick", 0.1f);
    EXPECT_TRUE(host->isInvoking("Tick"));
    // Tick runs at 0.1, 0.2 and 0.3 s and then stops rescheduling itself. 30 frames are 0.6 s,
    // long enough for a fourth call to show up if there were one.
    step(30);
    EXPECT_EQ(host->Counter, 3);
    EXPECT_FALSE(host->isInvoking("Tick"));

    host->invokeRepeating("Ping", 0.1f, 0.1f);
    step(25); // 0.5 s: calls at 0.1, 0.2, 0.3, 0.4, 0.5
    EXPECT_EQ(Recorder::Pings, 5);
    host->cancelInvoke("Ping");
    step(25);
    EXPECT_EQ(Recorder::Pings, 5);
}

// Unlike routines, a delayed call survives deactivation of its object. Destruction ends it: the
// object is gone at the end of the next frame, before the 0.1 s are over.
TEST_F(RoutineTest, DelayedCallsKeepRunningOnAnInactiveObjectButStopWhenItIsDestroyed) {
    host->invoke("Ping", 0.1f);
    object->setActive(false);
    step(10);
    EXPECT_EQ(Recorder::Pings, 1);
    host->invoke("Ping", 0.1f);
    scene().destroy(object);
    step(10);
    EXPECT_EQ(Recorder::Pings, 1);
}

} // namespace
