#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/navigation/NavMeshTypes.h"

class dtPathCorridor;

namespace engine {

class NavMeshWorld;

// Moves its object over the navigation mesh, on Detour's path corridor: each frame (after the
// animation phase, on scaled time; nothing while the time scale is 0) it steps along the
// surface of the mesh and sets the object's position on it (plus BaseOffset).
//
// How it moves, each frame:
//   - velocity set from outside this frame (setVelocity, the root-motion coupling): the agent
//     moves by exactly that, whatever its stopped flag; it does not turn the object;
//   - otherwise it steers itself: toward the next corner of its path at Speed (slowing down
//     before the end with AutoBraking), changing velocity by at most Acceleration per second,
//     and turning the object toward its motion at AngularSpeed (UpdateRotation). A stopped
//     agent, or one without a path, brakes to a halt.
// desiredVelocity() points at the next corner whether or not the agent is stopped, so a body
// driven by its animation still knows where its path goes; it is zero without a path and once
// the end is within StoppingDistance.
//
// Paths are planned at once (Detour's A* over the polygons, then the straightened corners).
// A destination that moves a little (under half a metre since it was planned) slides the end
// of the corridor instead of planning again, so following a walking target each frame is
// cheap. The agent plans again when its object is moved from outside (a teleport) or the mesh
// is baked again. A destination given while the agent cannot plan (its object inactive, no
// mesh under it yet) is kept: pathPending() until the agent's next step plans it.
//
// Designer fields: Speed (m/s), AngularSpeed (degrees/s), Acceleration (m/s²),
// StoppingDistance (m), AutoBraking, BaseOffset (m, the object's origin above the mesh),
// UpdateRotation. Read in the console: isStopped, destination and velocity (also writable),
// desiredVelocity, remainingDistance, hasPath, pathPending, pathStatus, isOnNavMesh.
class NavMeshAgent final : public Component {
    MM_COMPONENT(NavMeshAgent, Component)

public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float Speed = 3.5f;
    float AngularSpeed = 120.0f;
    float Acceleration = 8.0f;
    float StoppingDistance = 0.0f;
    bool AutoBraking = true;
    float BaseOffset = 0.0f;
    bool UpdateRotation = true;

    // Plans a path from the agent's position to the mesh point nearest `target`. False when the
    // target is not near the mesh (the current path is kept).
    bool setDestination(const Vec3& target);
    // The requested destination (the end of the current path once planned).
    Vec3 destination() const;
    // Follows a path computed with NavMesh::calculatePath (from about the agent's position).
    // False for an invalid path or one from an older bake (the current path is kept).
    bool setPath(const NavMeshPath& path);
    // Drops the path (and a pending destination); the agent brakes to a halt where it is.
    void resetPath();
    // A path from the agent's place on the mesh to `target`, as NavMesh::calculatePath gives it
    // (for setPath, or to ask whether a point is reachable). The agent's own path is unchanged.
    bool calculatePath(const Vec3& target, NavMeshPath& path);

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return pending_; }
    NavMeshPathStatus pathStatus() const { return hasPath_ ? status_ : NavMeshPathStatus::PathInvalid; }
    // Metres along the path from the agent to its end; 0 without a path, infinite while pending.
    float remainingDistance() const;
    // The next corner the agent heads for (its position without a path).
    Vec3 steeringTarget() const;

    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped) { stopped_ = stopped; }
    Vec3 velocity() const { return velocity_; }
    // This frame's movement: the agent moves by exactly this in its next step.
    void setVelocity(const Vec3& velocity);
    Vec3 desiredVelocity() const;

    bool isOnNavMesh() const;
    // Puts the agent (and its object) at the mesh point nearest `position`; drops the path.
    bool warp(const Vec3& position);

    void awake() override;
    void onEnable() override;
    void lateUpdate() override;

private:
    // The agent's foot point on the mesh; false when there is no mesh under it.
    bool ensureOnMesh();
    bool snap(const Vec3& feet);
    bool plan(const Vec3& target);
    void refreshCorners();
    Vec3 steer(float dt);
    void writePosition();
    Vec3 feet() const;
    Vec3 agentPosition() const;
    void setDestinationField(const Vec3& target) { setDestination(target); }

    static constexpr int kCorners = 32;
    static constexpr float kRetargetDistance = 0.5f;

    std::unique_ptr<dtPathCorridor> corridor_;
    uint64_t generation_ = 0; // the bake the corridor's polygons belong to; 0: not on the mesh
    bool hasPath_ = false;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    bool pending_ = false;
    Vec3 requested_{0.0f}; // the destination last asked for
    Vec3 plannedFor_{0.0f}; // the destination the corridor was last planned to
    bool stopped_ = false;
    Vec3 velocity_{0.0f};
    Vec3 override_{0.0f};
    bool overridden_ = false;
    Vec3 written_{0.0f}; // the object's position as the agent last set it
    float corners_[kCorners * 3] = {};
    unsigned char cornerFlags_[kCorners] = {};
    int cornerCount_ = 0;
};

} // namespace engine
