/*
 * Holds the clock values in one static record that beginFrame() advances on each call and the
 * getters read. Scaled time drives both time() and the level timer, so they stand still at scale 0
 * while unscaled time runs on.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/Routine.h"

namespace engine {
namespace {

struct Clock {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    float scale = 1.0f;
    double time = 0.0;
    double unscaled = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    uint64_t frames = 0;
    bool inFixed = false;
};

Clock& clock() {
    static Clock c;
    return c;
}

} // namespace

float Time::deltaTime() { return clock().inFixed ? kFixedDeltaTime : static_cast<float>(clock().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDelta); }
float Time::timeScale() { return clock().scale; }
// The argument order matters: std::max(0.0f, NaN) returns its first argument, which turns NaN into
// 0. A new scale shows in the deltas from the next beginFrame().
void Time::setTimeScale(float scale) { clock().scale = std::min(std::max(0.0f, scale), kMaximumTimeScale); }
double Time::time() { return clock().time; }
double Time::unscaledTime() { return clock().unscaled; }
double Time::realtimeSinceStartup() { return clock().realtime; }
double Time::scaledDeltaTimeExact() { return clock().delta; }
double Time::timeSinceLevelLoad() { return clock().time - clock().levelLoadTime; }
uint64_t Time::frameCount() { return clock().frames; }
bool Time::inFixedStep() { return clock().inFixed; }

void Time::reset() { clock() = Clock{}; }

void Time::beginFrame(double unscaledDelta, double realtime) {
    Clock& c = clock();
    c.unscaledDelta = unscaledDelta;
    // The cap applies before the scale: a 0.5 s frame at scale 2 adds about 0.667 s to scaled time
    // but the full 0.5 s to unscaled time.
    c.delta = std::min(unscaledDelta, static_cast<double>(kMaximumDeltaTime)) * c.scale;
    c.time += c.delta;
    c.unscaled += unscaledDelta;
    c.realtime = realtime;
    ++c.frames;
}

void Time::setInFixedStep(bool inStep) { clock().inFixed = inStep; }
void Time::markLevelLoaded() { clock().levelLoadTime = clock().time; }

double detail::routineGameTime() { return Time::time(); }
double detail::routineUnscaledTime() { return Time::unscaledTime(); }

} // namespace engine
