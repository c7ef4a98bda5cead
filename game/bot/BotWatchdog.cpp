/*
 * Polls the scene on whole-second boundaries and tallies the objects whose transform holds a NaN
 * or an infinity; an object that stays bad is counted again at each check.
 */
#include "game/bot/BotWatchdog.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace game {
namespace {

bool finite(const engine::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const engine::Quat& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

} // namespace

void BotWatchdog::update(engine::Scene* scene, double unscaledTime) {
    if (!scene || unscaledTime < next_) return;
    // Rounding to the next whole second means a long frame causes one check, not a backlog: 3.7
    // sets 4.0, and 9.2 then sets 10.0.
    next_ = std::floor(unscaledTime) + 1.0;
    check(*scene);
}

int BotWatchdog::check(engine::Scene& scene) {
    ++checks_;
    int found = 0;
    scene.forEachObject([&](engine::GameObject& o) {
        const engine::Transform& t = o.transform();
        if (finite(t.localPosition()) && finite(t.localRotation()) && finite(t.localScale()) && finite(t.position()))
            return;
        ++found;
        if (first_.empty()) first_ = o.path();
    });
    bad_ += found;
    return found;
}

} // namespace game
