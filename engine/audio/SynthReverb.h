#pragma once

#include <vector>

namespace engine {

// A small mono room (four damped combs into two all-passes) to put the generated sounds in a
// space. process() returns the wet signal only; mix it with the dry one.
class SynthReverb {
public:
    // size 0..1 (small room .. hall), damping 0..1 (bright .. dull).
    SynthReverb(int sampleRate, float size, float damping);

    float process(float x);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t index = 0;
        float filter = 0.0f;
    };
    Line combs_[4];
    Line allpasses_[2];
    float feedback_;
    float damping_;
};

} // namespace engine
