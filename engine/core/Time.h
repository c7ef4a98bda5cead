#pragma once

#include <cstdint>

namespace engine {

// The frame clock. The engine advances it; behaviours only read it (and set the time scale).
// Inside a physics step deltaTime() answers the fixed step, as the step formulas expect.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest scaled frame the physics catches up on, so one slow frame cannot run away.
    static constexpr float kMaximumDeltaTime = 0.3333333f;
    // Fastest time scale: beyond it a frame's physics steps would never end.
    static constexpr float kMaximumTimeScale = 100.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    // Clamped to 0..kMaximumTimeScale (NaN reads as 0).
    static void setTimeScale(float scale);
    // Scaled game time since start.
    static double time();
    // Unscaled time since start (real time; simulated when the frame time is fixed).
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double timeSinceLevelLoad();
    static uint64_t frameCount();
    static bool inFixedStep();
    // The scaled frame time in double precision (the physics accumulator).
    static double scaledDeltaTimeExact();

    // Engine side.
    static void reset();
    static void beginFrame(double unscaledDelta, double realtime);
    static void setInFixedStep(bool inStep);
    static void markLevelLoaded();
};

} // namespace engine
