#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The times of the last frames, for their median and 99th percentile: a steady frame rate has
// both close to the target period; hitches show in the percentile long before the average.
class FrameTimes {
public:
    static constexpr std::size_t kWindow = 500; // 10 s at 50 frames per second

    void add(double seconds);
    void clear();
    std::size_t count() const { return times_.size(); }
    // Seconds; 0 while nothing was added. The percentile is by nearest rank (p in 0..100).
    double median() const { return percentile(50.0); }
    double percentile(double p) const;

    // What the window presents: the time from one presented frame to the next (its frame
    // limiter adds them). Empty headless, where frames do not follow a clock.
    static FrameTimes& presented();

private:
    std::vector<double> times_; // a ring once full
    std::size_t next_ = 0;
};

} // namespace engine
