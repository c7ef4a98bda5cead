/*
 * Tests target positions against a box on a timer and leaves the answer in Detect, which the
 * part's manager polls. The value holds between scans, so with a delay of 2 s on both sides a
 * target's entry may be noticed up to about 4 s late.
 */
#include "game/world/MemorySensorDetection.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

MM_REGISTER_TYPE(MemorySensorDetection)
void MemorySensorDetection::reflect(engine::TypeBuilder<MemorySensorDetection>& t) {
    t.field("targets", &MemorySensorDetection::targets)
        .field("Detect", &MemorySensorDetection::Detect)
        .field("cubeSize", &MemorySensorDetection::cubeSize)
        .field("DelayScan", &MemorySensorDetection::DelayScan)
        .field("DelayScanTimer", &MemorySensorDetection::DelayScanTimer);
}

bool MemorySensorDetection::contains(const engine::Vec3& point) const {
    const engine::Vec3 v = transform().rotation() * (point - transform().position());
    // Half an edge to each side, faces included: a size of 5 reaches from -2.5 to 2.5.
    return std::abs(v.x) <= cubeSize.x / 2 && std::abs(v.y) <= cubeSize.y / 2 && std::abs(v.z) <= cubeSize.z / 2;
}

void MemorySensorDetection::update() {
    DelayScanTimer += engine::Time::unscaledDeltaTime();
    // With a DelayScan of 0 a scan runs on every update.
    if (!(DelayScan <= DelayScanTimer)) return;
    bool found = false;
    for (const auto& handle : targets) // targets that no longer exist are skipped
        if (const engine::GameObject* target = handle.get(); target && contains(target->transform().position())) {
            found = true;
            break;
        }
    // No living target inside, or no targets at all, clears the flag.
    Detect = found;
    DelayScanTimer = 0.0f;
}

} // namespace game
