#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflect.h"

namespace game {

// The turning sheet of the Book of Curses: flips through `frames` (the sheet in successive poses)
// over `duration` seconds of real time, so it also runs while the game is paused.
class PageTurnAnimation : public engine::Behaviour {
    MM_COMPONENT(PageTurnAnimation, engine::Behaviour)

public:
    float duration = 1.0f; // s of unscaled time
    std::vector<engine::Handle<engine::GameObject>> frames; // first pose to last
    std::string leftSideMaterial;  // material name of one face of the sheet
    std::string rightSideMaterial; // material name of the other face

    // Starts the turn; `onComplete` runs once the last pose has been hidden. A turn still running
    // is replaced.
    void Play(std::function<void()> onComplete);
    bool playing() const { return routine_ != 0; }
    void HideFrames();

    // The pose shown after `elapsed` seconds: elapsed / duration (0..1) across the frames,
    // rounded half to even.
    static int FrameIndex(float elapsed, float duration, std::size_t frameCount);

    void onDisable() override;

private:
    engine::Routine Turn(std::function<void()> onComplete);
    void ShowOnly(std::size_t index, bool hideBefore);
    engine::RoutineId routine_ = 0;
    bool finished_ = false;
};

} // namespace game
