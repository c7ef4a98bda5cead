#pragma once

#include <vector>

#include "engine/core/Reflect.h"

namespace game {

// An invisible zone box for level-part streaming: every DelayScan seconds of unscaled time it
// notes whether any of its targets (handed to it by the part's manager) lies inside it.
class MemorySensorDetection : public engine::Behaviour {
    MM_COMPONENT(MemorySensorDetection, engine::Behaviour)

public:
    std::vector<engine::Handle<engine::GameObject>> targets;
    bool Detect = false;
    engine::Vec3 cubeSize{5.0f, 5.0f, 5.0f}; // edge lengths, world units
    float DelayScan = 0.0f;                   // s; 0 until the manager sets it
    float DelayScanTimer = 0.0f;

    void update() override;
    // Whether `point` lies in the box: the offset is turned by the sensor's world rotation (not its
    // inverse) before the comparison, and the object's scale does not enter.
    bool contains(const engine::Vec3& point) const;
};

} // namespace game
