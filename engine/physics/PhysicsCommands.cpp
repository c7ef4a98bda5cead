/*
 * Turns console words into calls on Physics and the results into JSON replies. Each handler checks
 * the number and content of its words first and answers a failure with a message when they do not
 * fit. A ray that hits nothing is a success carrying null, which keeps a miss distinct from bad
 * input.
 */
#include "engine/physics/PhysicsCommands.h"

#include <cmath>

#include "engine/console/Console.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

using Reply = Console::Reply;

Json vec(const Vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

// A console word as a finite number; anything else is refused.
bool number(const std::string& word, float& out) {
    const Json v = Console::parseValue(word);
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // Checked on the double, before narrowing, so the cast stays well inside float range. On
    // refusal `out` is left untouched.
    if (!std::isfinite(d) || std::abs(d) > 1e9) return false;
    out = static_cast<float>(d);
    return true;
}

} // namespace

void registerPhysicsCommands(Console& console) {
    console.add("physics", "physics draw on|off | physics stats",
                "collider wireframes for the renderer, or the physics world's counts", [](const auto& args) {
                    if (!args.empty() && args[0] == "stats" && args.size() == 1) {
                        const PhysicsStats s = Physics::stats();
                        return Reply::success(Json{{"bodies", s.bodies},
                                                   {"colliders", s.colliders},
                                                   {"triggers", s.triggers},
                                                   {"contacts", s.contacts},
                                                   {"triggerPairs", s.triggerPairs},
                                                   {"steps", s.steps}});
                    }
                    // The size is tested first, so args[0] and args[1] exist when they are read.
                    if (args.size() == 2 && args[0] == "draw" && (args[1] == "on" || args[1] == "off")) {
                        Physics::setDebugDraw(args[1] == "on");
                        return Reply::success(Physics::debugDraw());
                    }
                    return Reply::failure("usage: physics draw on|off | physics stats");
                });

    console.add("raycast", "raycast X Y Z DX DY DZ [MAXDIST]",
                "the first solid collider along a ray (triggers ignored), or null", [](const auto& args) {
                    constexpr const char* usage = "usage: raycast X Y Z DX DY DZ [MAXDIST] (numbers)";
                    if (args.size() != 6 && args.size() != 7) return Reply::failure(usage);
                    // The last slot holds the default distance: six words fill v[0] to v[5] and
                    // leave 10000 in v[6], while a seventh word replaces it.
                    float v[7] = {0, 0, 0, 0, 0, 0, Physics::kMaxDistance};
                    for (std::size_t i = 0; i < args.size(); ++i)
                        if (!number(args[i], v[i])) return Reply::failure(usage);
                    const Vec3 direction(v[3], v[4], v[5]);
                    // The squared length is a float, so components around 1e-30 underflow and
                    // count as zero too. Physics::raycast finds nothing along a zero direction, so
                    // without this check the mistake would read as a miss.
                    if (glm::dot(direction, direction) == 0.0f)
                        return Reply::failure("raycast: the direction is zero");
                    // A distance of zero or less would come back as a miss in the same way.
                    if (!(v[6] > 0.0f)) return Reply::failure("raycast: MAXDIST must be above 0");
                    const auto hit = Physics::raycast(Vec3(v[0], v[1], v[2]), direction, v[6]);
                    if (!hit) return Reply::success(nullptr);
                    return Reply::success(Json{{"object", hit->gameObject->path()},
                                               {"point", vec(hit->point)},
                                               {"normal", vec(hit->normal)},
                                               {"distance", hit->distance}});
                });
}

} // namespace engine
