/*
 * Tells whether a clip is under the play head and how strongly it counts there, with weightAt
 * building on contains.
 */
#include "engine/animation/TimelineClip.h"

#include <algorithm>

namespace engine {

bool TimelineClip::contains(double time, bool includeEnd) const {
    if (!(duration > 0.0) || time < start) return false;
    return time < end() || (includeEnd && time == end());
}

float TimelineClip::weightAt(double time, bool includeEnd) const {
    if (!contains(time, includeEnd)) return 0.0f;
    double w = 1.0;
    // With start 0, duration 4 and both blends 2, time 1 gives 0.5.
    if (blendIn > 0.0 && time < start + blendIn) w = (time - start) / blendIn;
    if (blendOut > 0.0 && time > end() - blendOut) w = std::min(w, (end() - time) / blendOut);
    return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

} // namespace engine
