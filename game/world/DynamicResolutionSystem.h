#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Label.h"

namespace game {

// Measures the frame rate in half-second windows, keeps a scene average, and every 2 s decides
// whether the screen resolution should shrink (below InferiorFpsLimit) or grow back toward the
// native size (from SuperiorFpsLimit on). Shrinks go by 18 % first, then 8 %, never below 69 %
// of the native size; growth by 10 %, never above it. By default a change is computed during a
// scene and applied when the next scene starts. The resolution state is class-level: it lasts
// the whole application run.
class DynamicResolutionSystem : public engine::Behaviour {
    MM_COMPONENT(DynamicResolutionSystem, engine::Behaviour)

public:
    static constexpr float startingPeriod = 0.5f;     // s, one measuring window
    static constexpr float avgFpsStartPeriod = 2.0f;  // s after the level load before the average counts
    static constexpr float regimePeriod = 2.0f;       // s between refreshes
    static constexpr float kFirstShrink = 0.82f;      // while nothing was resized in this run
    static constexpr float kLaterShrink = 0.92f;
    static constexpr float kGrowth = 1.1f;
    static constexpr float kLowerLimit = 0.69f;

    bool EnableText = true; // overlay in `text` and the log; else `text` stays empty
    bool DisableResolutionChangesAndEvaluation = false;
    float StartingRatioOverride = 1.0f; // scale at the first start of the run, before any resize
    bool StaticResolution = false;      // never refresh during the scene
    bool BasedOnSceneAvg = true;
    int InvokeRecursively = 1;          // refreshes allowed to change the size; -1 unlimited
    bool OnlyOnSceneChange = true;
    int InferiorFpsLimit = 29;          // below: shrink
    int SuperiorFpsLimit = 39;          // at or above: grow back
    int TargetFps = 50;                 // refresh rate passed with each resize
    engine::Handle<engine::Label> text;

    // Measuring state.
    bool startAvg = false;
    int fpsAccumulator = 0;
    double fpsNextPeriod = 0.0; // real time since start-up
    int currentFps = 0;
    int avgFpsAccumulator = 0;
    int currentAvgFps = 0;
    int minimalwidth = 0;
    int minimalheight = 0;

    // Shared by every scene of the run.
    static inline float fpsMeasurePeriod = startingPeriod;
    static inline int lastSceneAvgFps = 0;
    static inline int originalwidth = 0;
    static inline int originalheight = 0;
    static inline int currentwidth = 0;
    static inline int currentheight = 0;
    static inline bool resized = false;

    void start() override;
    void update() override;
    void refreshResolution();
    // The overlay text as it stands (also what goes to the log).
    std::string overlayText() const;

private:
    void resize(int width, int height);
    void updateOverlay();
    float ratio_ = 1.0f; // the ratio r of the start
};

} // namespace game
