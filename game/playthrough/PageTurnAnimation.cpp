/*
 * Plays a page turn as a coroutine that switches pose objects on and off. Play starts Turn, which
 * turns elapsed time into a pose through FrameIndex and lets ShowOnly do the switching. Both share
 * routine_, nonzero while a turn runs, and finished_, which tells Play that Turn already ended
 * inside startRoutine.
 */
#include "game/playthrough/PageTurnAnimation.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace game {

MM_REGISTER_TYPE(PageTurnAnimation)
void PageTurnAnimation::reflect(engine::TypeBuilder<PageTurnAnimation>& t) {
    t.field("duration", &PageTurnAnimation::duration)
        .field("frames", &PageTurnAnimation::frames)
        .field("leftSideMaterial", &PageTurnAnimation::leftSideMaterial)
        .field("rightSideMaterial", &PageTurnAnimation::rightSideMaterial);
}

int PageTurnAnimation::FrameIndex(float elapsed, float duration, std::size_t frameCount) {
    // frameCount is unsigned, so frameCount - 1 would wrap for an empty list.
    if (frameCount == 0) return 0;
    const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    // With 5 frames and duration 1, elapsed 0.6 gives 0.6 * 4 = 2.4, so pose 2.
    return engine::mathf::roundToInt(progress * static_cast<float>(frameCount - 1));
}

void PageTurnAnimation::Play(std::function<void()> onComplete) {
    if (routine_) stopRoutine(routine_);
    routine_ = 0;
    finished_ = false;
    const engine::RoutineId id = startRoutine(Turn(std::move(onComplete)));
    // A turn with nothing to show finishes inside the call.
    routine_ = finished_ ? 0 : id;
}

void PageTurnAnimation::ShowOnly(std::size_t index, bool hideBefore) {
    for (std::size_t k = 0; k < frames.size(); ++k) {
        engine::GameObject* f = frames[k].get();
        if (!f) continue;
        if (k == index) f->setActive(true);
        else if (hideBefore && k < index) f->setActive(false);
    }
}

engine::Routine PageTurnAnimation::Turn(std::function<void()> onComplete) {
    if (!frames.empty()) {
        ShowOnly(0, false);
        float t = 0.0f;
        // Time advances before the pose is chosen, so the final pass is clamped to the last pose.
        while (t < duration) {
            t += engine::Time::unscaledDeltaTime();
            ShowOnly(static_cast<std::size_t>(FrameIndex(t, duration, frames.size())), true);
            co_await engine::nextFrame();
        }
    }
    HideFrames();
    // Cleared before the callback, which may then call Play without stopping the routine it runs
    // in.
    routine_ = 0;
    finished_ = true;
    if (onComplete) onComplete();
}

void PageTurnAnimation::HideFrames() {
    for (auto& f : frames)
        engine::setActiveIfAlive(f, false);
}

void PageTurnAnimation::onDisable() {
    // Deactivation stops the routine; the turn is over without its completion.
    routine_ = 0;
}

} // namespace game
