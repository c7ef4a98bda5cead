/*
 * Keeps the latest kWindow frame times, overwriting the oldest once full, and picks percentiles
 * from a copy because nth_element reorders what it is given.
 */
#include "engine/core/FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace engine {

void FrameTimes::add(double seconds) {
    // A NaN would break the ordering that nth_element relies on.
    if (!std::isfinite(seconds) || seconds < 0.0) return;
    if (times_.size() < kWindow) {
        times_.push_back(seconds);
    } else {
        times_[next_] = seconds;
        next_ = (next_ + 1) % kWindow;
    }
}

void FrameTimes::clear() {
    times_.clear();
    next_ = 0;
}

double FrameTimes::percentile(double p) const {
    if (times_.empty()) return 0.0;
    std::vector<double> sorted = times_;
    const double rank = std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
    // Ranks count from 1: four samples at p = 50 give rank 2, index 1.
    const std::size_t index = rank < 1.0 ? 0 : static_cast<std::size_t>(rank) - 1;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(index), sorted.end());
    return sorted[index];
}

FrameTimes& FrameTimes::presented() {
    static FrameTimes times;
    return times;
}

} // namespace engine
