#include "game/enemies/EnemyNavigation.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

namespace m = engine::mathf;
using engine::Vec3;

namespace {
// A handed path still leads to a point this close: computing it again would give the same one.
constexpr float kSameTarget = 0.01f;
} // namespace

void EnemyNavigation::SetAgentDestination(engine::NavMeshAgent* agent, Vec3 target, float nearDistance,
                                          float& nearDistanceToDestination) {
    nearDistanceToDestination = nearDistance;
    if (!agent) return;
    if (const auto point = engine::NavMesh::samplePosition(target, nearDistance)) {
        if (variant_ == Variant::SetDestination) {
            agent->setDestination(*point);
        } else if (!stillHanded(*agent, *point)) {
            // Called every frame of a walk: the path is computed again only for a new target
            // (or when someone else gave the agent another path meanwhile).
            if (agent->calculatePath(*point, path_) && agent->setPath(path_)) {
                handed_ = true;
                handedTo_ = *point;
                handedEnd_ = agent->destination();
            }
        }
    }
    const float remaining = agent->remainingDistance();
    if (remaining > nearDistanceToDestination) agent->setStopped(false);
    else if (agent->hasPath() && !agent->pathPending()) agent->setStopped(true);
}

bool EnemyNavigation::stillHanded(const engine::NavMeshAgent& agent, const Vec3& point) const {
    return handed_ && agent.hasPath() && m::distance(handedTo_, point) <= kSameTarget &&
           m::distance(agent.destination(), handedEnd_) <= kSameTarget;
}

Vec3 EnemyNavigation::GetRandomLocation(engine::NavMeshAgent* agent) {
    const engine::NavMeshTriangulation& mesh = engine::NavMesh::triangulation();
    const int triangles = static_cast<int>(mesh.indices.size() / 3);
    if (triangles == 0) return agent ? agent->transform().position() : Vec3(0.0f);
    Vec3 best(0.0f);
    float bestGap = std::numeric_limits<float>::infinity();
    for (int draw = 0; draw < kMaxRandomDraws; ++draw) {
        // A whole triangle: its first index entry is a multiple of three.
        const int c = engine::Random::rangeInt(0, triangles) * 3;
        const Vec3 a = mesh.vertices[static_cast<std::size_t>(mesh.indices[c])];
        const Vec3 b = mesh.vertices[static_cast<std::size_t>(mesh.indices[c + 1])];
        const Vec3 d = mesh.vertices[static_cast<std::size_t>(mesh.indices[c + 2])];
        const float r1 = engine::Random::value();
        const float r2 = engine::Random::value();
        const Vec3 p = m::vlerp(m::vlerp(a, b, r1), d, r2);
        if (!agent) return p;
        agent->calculatePath(p, path_);
        if (path_.status() != engine::NavMeshPathStatus::PathPartial) return p;
        const float gap = m::distance(path_.corners().back(), p);
        if (gap < bestGap) {
            bestGap = gap;
            best = p;
        }
    }
    return best;
}

void EnemyNavigation::Stop(engine::NavMeshAgent* agent) {
    if (!agent) return;
    agent->setStopped(true);
    agent->resetPath();
}

} // namespace game
