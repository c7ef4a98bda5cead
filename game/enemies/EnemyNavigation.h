#pragma once

#include "engine/core/Types.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

// The navigation operations of a walking enemy, on its own agent. Each enemy behaviour owns one
// and calls it from its SetAgentDestination, GetRandomLocation and stop operations:
//
//   void MaidSystem::SetAgentDestination(engine::Vec3 Target, float NearDistance) {
//       Navigation.SetAgentDestination(MaidNavMeshAgent.get(), Target, NearDistance, NearDistanceToDestination);
//   }
//
// The maid hands the agent a path she computed (HandPath); the girl ghost and the Queen's ghost
// set the agent's destination and let it plan (SetDestination).
class EnemyNavigation {
public:
    enum class Variant { HandPath, SetDestination };
    // Redraws of GetRandomLocation while the drawn point is only partly reachable.
    static constexpr int kMaxRandomDraws = 30;

    explicit EnemyNavigation(Variant variant) : variant_(variant) {}

    // Steers toward the mesh point nearest `target` within `nearDistance`, and sets or clears the
    // stopped flag by the arrival rule: cleared while the remaining distance is above
    // `nearDistance`; set (arrival) once the agent has a path, is within it and plans nothing;
    // otherwise unchanged. `nearDistanceToDestination` (the enemy's field) takes `nearDistance`.
    void SetAgentDestination(engine::NavMeshAgent* agent, engine::Vec3 target, float nearDistance,
                             float& nearDistanceToDestination);
    // A random point of the mesh that the agent can reach: a random whole triangle of the
    // triangulation and a point inside it, drawn again (at most kMaxRandomDraws times) while the
    // path to it is partial; then the drawn point whose path came nearest. On a mesh without
    // triangles: the agent's own position (nowhere else to go). Uses the game's one generator.
    engine::Vec3 GetRandomLocation(engine::NavMeshAgent* agent);
    // The stop operation: the stopped flag set and the path cleared.
    static void Stop(engine::NavMeshAgent* agent);

private:
    bool stillHanded(const engine::NavMeshAgent& agent, const engine::Vec3& point) const;

    Variant variant_;
    engine::NavMeshPath path_;       // reused: no allocation per call once it has grown
    engine::Vec3 handedTo_{0.0f};    // the target of the last handed path
    engine::Vec3 handedEnd_{0.0f};   // the agent's destination once it took that path
    bool handed_ = false;
};

} // namespace game
