/*
 * Registers the nav console word, which turns typed arguments into navigation mesh queries and
 * answers in JSON. Coordinates pass through one number check before they reach a query, so a
 * malformed word gives a usage reply instead. Input that matches no subcommand falls through to
 * the general usage failure.
 */
#include "engine/navigation/NavigationCommands.h"

#include <cmath>

#include "engine/console/Console.h"
#include "engine/core/Reflect.h"
#include "engine/navigation/NavMesh.h"

namespace engine {
namespace {

using Reply = Console::Reply;

Json vec(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }

// Console words from `first` on as finite numbers; false when one is anything else.
bool numbers(const std::vector<std::string>& args, std::size_t first, std::size_t count, float* out) {
    // Keeps the indexing below in range. On a later failure out may already hold the earlier
    // numbers, so a caller must not use it after false.
    if (args.size() < first + count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        const Json v = Console::parseValue(args[first + i]);
        if (!v.is_number()) return false;
        const double d = v.get<double>();
        // The limit lies far below the largest float (about 3.4e38), so the cast cannot overflow
        // to infinity.
        if (!std::isfinite(d) || std::abs(d) > 1e9) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

Reply summary() {
    const NavMeshInfo info = NavMesh::info();
    // Three indices make a triangle, so 12 of them count as 4. The bake time keeps three decimals:
    // 12.34567 becomes 12346 after scaling and rounding, then 12.346.
    Json out{{"available", info.available},
             {"polygons", info.polygons},
             {"vertices", info.vertices},
             {"triangles", NavMesh::triangulation().indices.size() / 3},
             {"bakeMs", std::round(info.bakeMilliseconds * 1000.0) / 1000.0},
             {"cacheHit", info.cacheHit}};
    if (info.requested && !info.available) out["problem"] = info.problem;
    return Reply::success(out);
}

} // namespace

void registerNavigationCommands(Console& console) {
    // The handler keeps a copy of this pointer and runs after this function has returned; that
    // works because a string literal lives as long as the program.
    constexpr const char* usage = "nav | nav path X Y Z X Y Z | nav nearest X Y Z [RADIUS] | nav draw on|off";
    console.add("nav", usage, "the navigation mesh: its size and bake, a path, the nearest mesh point, drawing",
                [usage](const std::vector<std::string>& args) {
                    if (args.empty()) return summary();
                    if (args[0] == "path") {
                        float v[6];
                        if (args.size() != 7 || !numbers(args, 1, 6, v))
                            return Reply::failure("usage: nav path X Y Z X Y Z (numbers)");
                        NavMeshPath path;
                        // The outcome is not tested here: a path that cannot be found still gets a
                        // success reply, and its status tells the difference.
                        NavMesh::calculatePath(Vec3(v[0], v[1], v[2]), Vec3(v[3], v[4], v[5]), path);
                        Json corners = Json::array();
                        for (const Vec3& c : path.corners()) corners.push_back(vec(c));
                        return Reply::success(Json{{"status", Codec<NavMeshPathStatus>::read(path.status())},
                                                   {"corners", corners},
                                                   {"length", path.length()}});
                    }
                    if (args[0] == "nearest") {
                        float v[4] = {0.0f, 0.0f, 0.0f, 2.0f};
                        // The size test must come first, as v has room for four numbers. With
                        // "nearest 1 2 3" the count is 3, so v[3] keeps its preset radius of 2.
                        if ((args.size() != 4 && args.size() != 5) || !numbers(args, 1, args.size() - 1, v))
                            return Reply::failure("usage: nav nearest X Y Z [RADIUS] (numbers)");
                        if (!(v[3] > 0.0f)) return Reply::failure("nav nearest: RADIUS must be above 0");
                        const auto p = NavMesh::samplePosition(Vec3(v[0], v[1], v[2]), v[3]);
                        return Reply::success(p ? vec(*p) : Json(nullptr));
                    }
                    if (args.size() == 2 && args[0] == "draw" && (args[1] == "on" || args[1] == "off")) {
                        NavMesh::setDebugDraw(args[1] == "on");
                        // Reads the state back rather than echoing the argument.
                        return Reply::success(NavMesh::debugDraw());
                    }
                    return Reply::failure(std::string("usage: ") + usage);
                });
}

} // namespace engine
