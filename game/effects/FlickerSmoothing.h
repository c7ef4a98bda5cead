#pragma once

#include <deque>

namespace game {

// The moving average both flickering lamps draw their brightness from: a step drops the oldest
// samples past the window (trim), then adds a new random one and answers the mean of what is kept
// (add). The enemy lamp keeps up to `window` + 1 samples, the standalone one up to `window`.
struct FlickerSmoothing {
    enum class Keep { WindowPlusOne, Window };

    // A window of 0 or less empties the queue and never reads from it once empty.
    static void trim(std::deque<float>& queue, float& sum, int window, Keep keep);
    static float add(std::deque<float>& queue, float& sum, float sample);
};

} // namespace game
