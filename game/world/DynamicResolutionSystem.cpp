/*
 * Adapts the screen resolution to the measured frame rate. update counts frames and turns them
 * into a current and an average rate, and refreshResolution, scheduled by invoke, compares that
 * rate with the limits and adjusts currentwidth and currentheight. These static fields outlive the
 * scene, so the next start can apply a size that was only computed here. With OnlyOnSceneChange
 * off, the new size is applied at once.
 */
#include "game/world/DynamicResolutionSystem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/world/OptimizationManager.h"

namespace game {

MM_REGISTER_TYPE(DynamicResolutionSystem)
void DynamicResolutionSystem::reflect(engine::TypeBuilder<DynamicResolutionSystem>& t) {
    using D = DynamicResolutionSystem;
    t.field("EnableText", &D::EnableText)
        .field("DisableResolutionChangesAndEvaluation", &D::DisableResolutionChangesAndEvaluation)
        .field("StartingRatioOverride", &D::StartingRatioOverride)
        .field("StaticResolution", &D::StaticResolution)
        .field("BasedOnSceneAvg", &D::BasedOnSceneAvg)
        .field("InvokeRecursively", &D::InvokeRecursively)
        .field("OnlyOnSceneChange", &D::OnlyOnSceneChange)
        .field("InferiorFpsLimit", &D::InferiorFpsLimit)
        .field("SuperiorFpsLimit", &D::SuperiorFpsLimit)
        .field("TargetFps", &D::TargetFps)
        .field("text", &D::text)
        .field("startAvg", &D::startAvg)
        .field("fpsAccumulator", &D::fpsAccumulator)
        .field("fpsNextPeriod", &D::fpsNextPeriod)
        .field("currentFps", &D::currentFps)
        .field("avgFpsAccumulator", &D::avgFpsAccumulator)
        .field("currentAvgFps", &D::currentAvgFps)
        .field("minimalwidth", &D::minimalwidth)
        .field("minimalheight", &D::minimalheight)
        .staticField("fpsMeasurePeriod", &D::fpsMeasurePeriod)
        .staticField("lastSceneAvgFps", &D::lastSceneAvgFps)
        .staticField("originalwidth", &D::originalwidth)
        .staticField("originalheight", &D::originalheight)
        .staticField("currentwidth", &D::currentwidth)
        .staticField("currentheight", &D::currentheight)
        .staticField("resized", &D::resized)
        .op("refreshResolution", &D::refreshResolution);
}

void DynamicResolutionSystem::start() {
    TargetFps = OptimizationManager::TargetFps;
    // Switched off: no frame is measured, but the resolution of the run is still applied below.
    if (DisableResolutionChangesAndEvaluation) gameObject().setActive(false);
    fpsMeasurePeriod = startingPeriod;
    // Zero means not captured yet. Later scenes keep the first values, because by then the screen
    // may already run at a reduced size.
    if (originalwidth == 0) originalwidth = engine::Screen::width();
    if (originalheight == 0) originalheight = engine::Screen::height();
    if (currentwidth == 0) currentwidth = originalwidth;
    if (currentheight == 0) currentheight = originalheight;
    // For a 1920x1080 screen the floor is 1324x745, as the casts drop the fraction.
    minimalwidth = static_cast<int>(static_cast<float>(originalwidth) * kLowerLimit);
    minimalheight = static_cast<int>(static_cast<float>(originalheight) * kLowerLimit);
    // The override counts only until resized is set; after that the ratio is 1 and the size
    // carried over from earlier scenes decides.
    ratio_ = resized ? 1.0f : StartingRatioOverride;
    fpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod;
    updateOverlay();
    if (ratio_ != 1.0f) {
        // The ratio scales only what is sent to the screen; currentwidth and currentheight keep
        // their values, and later refreshes work from those.
        resize(static_cast<int>(ratio_ * static_cast<float>(currentwidth)),
               static_cast<int>(ratio_ * static_cast<float>(currentheight)));
    } else if (resized && OnlyOnSceneChange) {
        // Applies the size an earlier scene computed but held back.
        resize(currentwidth, currentheight);
        // The old average belonged to the previous size. At 0, refreshResolution falls back on
        // currentAvgFps until update stores a new average.
        lastSceneAvgFps = 0;
    }
    // A count of 0 schedules no refresh, just like StaticResolution.
    if (!StaticResolution && (InvokeRecursively == -1 || InvokeRecursively >= 1))
        invoke("refreshResolution", regimePeriod);
}

void DynamicResolutionSystem::resize(int width, int height) {
    engine::Log::info(engine::format("resizing to {0}x{1}", width, height));
    engine::Screen::setResolution(width, height, true, TargetFps);
    resized = true;
}

void DynamicResolutionSystem::update() {
    ++fpsAccumulator;
    ++avgFpsAccumulator;
    if (!(engine::Time::realtimeSinceStartup() > fpsNextPeriod)) return;
    // 20 frames in a 0.5 s window give 20 / 0.5 = 40 FPS.
    const int measured = static_cast<int>(static_cast<float>(fpsAccumulator) / fpsMeasurePeriod);
    // The first drop in the rate starts the real average. Until then the average just follows the
    // current rate, so the climb after loading does not pull it down.
    if (measured < currentFps) startAvg = true;
    currentFps = measured;
    fpsAccumulator = 0;
    fpsNextPeriod += fpsMeasurePeriod;
    if (BasedOnSceneAvg) {
        const double sinceLoad = engine::Time::timeSinceLevelLoad();
        if (startAvg && sinceLoad > avgFpsStartPeriod) {
            currentAvgFps = static_cast<int>(static_cast<double>(avgFpsAccumulator) / sinceLoad);
            lastSceneAvgFps = currentAvgFps;
        } else {
            // The average starts from the current rate.
            currentAvgFps = currentFps;
            // Sets the frame total as if the current rate had held since the load: 1.5 s at 40 FPS
            // gives 60 frames, and a later division by the time since load continues from there.
            avgFpsAccumulator = static_cast<int>(sinceLoad * currentFps);
        }
    }
    updateOverlay();
}

void DynamicResolutionSystem::refreshResolution() {
    int f = currentFps;
    // A stored scene average wins over this instance's own; 0 means none is stored.
    if (BasedOnSceneAvg) f = lastSceneAvgFps > 0 ? lastSceneAvgFps : currentAvgFps;
    bool changed = false;
    // No frame measured (f = 0) never shrinks.
    if (f >= 1 && f < InferiorFpsLimit && currentheight > minimalheight) {
        // From 1080 the first shrink gives 885 (0.82) and the next 814 (0.92). Near the floor the
        // result is clamped: 748 would become 688 and is raised to 745.
        const float k = resized ? kLaterShrink : kFirstShrink;
        currentheight = std::max(static_cast<int>(k * static_cast<float>(currentheight)), minimalheight);
        currentwidth = std::max(static_cast<int>(k * static_cast<float>(currentwidth)), minimalwidth);
        changed = true;
    } else if (resized && f >= SuperiorFpsLimit && currentheight < originalheight) {
        // Growth is capped at the native size: 1000 * 1.1 = 1100 becomes 1080.
        currentheight = std::min(static_cast<int>(kGrowth * static_cast<float>(currentheight)), originalheight);
        currentwidth = std::min(static_cast<int>(kGrowth * static_cast<float>(currentwidth)), originalwidth);
        changed = true;
    }
    // With OnlyOnSceneChange the new size just stays in the static fields for the next start.
    if (changed && !OnlyOnSceneChange) resize(currentwidth, currentheight);
    // Set even if the size stayed the same, so from the second refresh on shrinks use kLaterShrink
    // and growth is allowed.
    resized = true;
    if (InvokeRecursively == -1) {
        invoke("refreshResolution", regimePeriod);
        return;
    }
    // Only a refresh that changed the size uses up the count. With 1, checks repeat every
    // regimePeriod until the first change and then end.
    if (changed && InvokeRecursively >= 1) --InvokeRecursively;
    if (InvokeRecursively >= 1) invoke("refreshResolution", regimePeriod);
}

std::string DynamicResolutionSystem::overlayText() const {
    // The placeholders are numbered, so {8}, the average, can appear second in the text while
    // being passed last.
    std::string out = engine::format(
        "{0} FPS - {8} Avg FPS\nResolution at next refresh: {1}x{2}\nOriginal resolution: {3}x{4}\n"
        "Current res and modifier: {5}x{6} * {7}",
        currentFps, currentwidth, currentheight, originalwidth, originalheight, engine::Screen::width(),
        engine::Screen::height(), ratio_, currentAvgFps);
    out += "\nMode: ";
    out += OnlyOnSceneChange ? "only at scene change" : "can change during scene";
    out += " ";
    if (InvokeRecursively == -1) {
        out += "recursively";
    } else {
        out += std::to_string(InvokeRecursively) + " times\n      ";
    }
    if (BasedOnSceneAvg) out += "based on scene average";
    return out;
}

void DynamicResolutionSystem::updateOverlay() {
    engine::Label* label = text.get();
    // Leaves before the text is built, so switching it off also silences the log.
    if (!EnableText) {
        if (label) label->setText("");
        return;
    }
    const std::string overlay = overlayText();
    if (label) label->setText(overlay);
    engine::Log::info(overlay);
}

} // namespace game
