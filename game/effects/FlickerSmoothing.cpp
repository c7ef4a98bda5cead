/*
 * Keeps a running sum beside the queue so that the mean needs no pass over the samples; both must
 * be changed together.
 */
#include "game/effects/FlickerSmoothing.h"

#include <cstddef>

namespace game {

// With a window of 3, WindowPlusOne leaves 3 samples and Window leaves 2, before add() appends
// one.
void FlickerSmoothing::trim(std::deque<float>& queue, float& sum, int window, Keep keep) {
    const std::size_t limit = window > 0 ? static_cast<std::size_t>(window) : 0;
    const auto tooMany = [&] { return keep == Keep::WindowPlusOne ? queue.size() > limit : queue.size() >= limit; };
    while (!queue.empty() && tooMany()) {
        sum -= queue.front();
        queue.pop_front();
    }
}

float FlickerSmoothing::add(std::deque<float>& queue, float& sum, float sample) {
    queue.push_back(sample);
    sum += sample;
    return sum / static_cast<float>(queue.size());
}

} // namespace game
