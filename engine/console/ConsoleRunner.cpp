/*
 * Runs queued lines one at a time and holds back the next while a reply is waiting. startNext
 * drains the queue until a reply has to wait and parks that one in waiting_. afterFrame then
 * counts its frames down, tests its condition, answers and goes on draining.
 */
#include "engine/console/ConsoleRunner.h"

namespace engine {

ConsoleRunner::ConsoleRunner(Console& console, Output output) : console_(console), output_(std::move(output)) {}

void ConsoleRunner::submit(std::string line) {
    queue_.push_back(std::move(line));
    if (!waiting_) startNext();
}

bool ConsoleRunner::busy() const { return waiting_.has_value() || !queue_.empty(); }

void ConsoleRunner::startNext() {
    while (!waiting_ && !queue_.empty()) {
        std::string line = std::move(queue_.front());
        queue_.pop_front();
        if (lineStarted_) lineStarted_(line);
        auto reply = console_.run(line);
        if (!reply) continue;
        if (reply->waits()) {
            framesLeft_ = reply->waitFrames;
            untilFrames_ = 0;
            waiting_ = std::move(*reply);
            // A wait on a condition that already holds, with no frames to pass, answers at once.
            if (framesLeft_ == 0 && waiting_->until && waiting_->until()) {
                auto r = std::move(*waiting_);
                waiting_.reset();
                finish(std::move(r));
            }
        } else {
            finish(std::move(*reply));
        }
    }
}

void ConsoleRunner::finish(Console::Reply reply) {
    if (reply.then) {
        auto then = std::move(reply.then);
        // The reply that then returns is printed at once; its own waitFrames and until are not
        // looked at.
        reply = then();
    }
    output_(reply.line());
}

void ConsoleRunner::afterFrame() {
    if (!waiting_) return;
    if (framesLeft_ > 0) --framesLeft_;
    // With waitFrames 3 this turns true on the third call, and until is first tested in that same
    // call.
    bool done = framesLeft_ == 0;
    if (done && waiting_->until) {
        done = waiting_->until();
        if (!done && ++untilFrames_ >= waiting_->untilLimitFrames) {
            waiting_.reset();
            output_(Console::Reply::failure("timed out").line());
            startNext();
            return;
        }
    }
    if (!done) return;
    auto reply = std::move(*waiting_);
    // Cleared first, because startNext runs nothing while waiting_ is set.
    waiting_.reset();
    finish(std::move(reply));
    startNext();
}

} // namespace engine
