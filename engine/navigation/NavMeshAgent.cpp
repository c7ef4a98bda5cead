/*
 * Steers an object along a Detour path corridor, which holds the agent's place on the mesh and the
 * polygons left to its destination. Once a frame lateUpdate makes sure the corridor belongs to the
 * current bake, plans a pending destination, picks a velocity, moves the corridor and copies its
 * position to the object. After a change to the route corners_ must be refreshed, since steering
 * and the remaining distance are worked out from those. generation_ ties the corridor to one bake;
 * while it is 0 the corridor's position is not used.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshWorld.h"

namespace engine {
namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
float horizontalDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
Vec3 v3(const float* p) { return Vec3(p[0], p[1], p[2]); }

// An outside move shorter than this is followed over the surface; a longer one is a teleport
// (the agent is put on the mesh where it landed and plans again).
constexpr float kTeleportDistance = 1.0f;
// Slid ends of the corridor that miss the destination by more than this are planned again.
constexpr float kTargetSlack = 0.1f;

} // namespace

MM_REGISTER_TYPE(NavMeshAgent)
void NavMeshAgent::reflect(TypeBuilder<NavMeshAgent>& t) {
    t.field("Speed", &NavMeshAgent::Speed)
        .field("AngularSpeed", &NavMeshAgent::AngularSpeed)
        .field("Acceleration", &NavMeshAgent::Acceleration)
        .field("StoppingDistance", &NavMeshAgent::StoppingDistance)
        .field("AutoBraking", &NavMeshAgent::AutoBraking)
        .field("BaseOffset", &NavMeshAgent::BaseOffset)
        .field("UpdateRotation", &NavMeshAgent::UpdateRotation)
        .property<bool>("isStopped", &NavMeshAgent::isStopped, &NavMeshAgent::setStopped)
        .property<Vec3>("destination", &NavMeshAgent::destination, &NavMeshAgent::setDestinationField)
        .property<Vec3>("velocity", &NavMeshAgent::velocity, &NavMeshAgent::setVelocity)
        .readOnly<Vec3>("desiredVelocity", &NavMeshAgent::desiredVelocity)
        .readOnly<float>("remainingDistance", &NavMeshAgent::remainingDistance)
        .readOnly<bool>("hasPath", &NavMeshAgent::hasPath)
        .readOnly<bool>("pathPending", &NavMeshAgent::pathPending)
        .readOnly<NavMeshPathStatus>("pathStatus", &NavMeshAgent::pathStatus)
        .readOnly<bool>("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .readOnly<Vec3>("steeringTarget", &NavMeshAgent::steeringTarget)
        .op("SetDestination", &NavMeshAgent::setDestination)
        .op("ResetPath", &NavMeshAgent::resetPath)
        .op("Warp", &NavMeshAgent::warp);
}

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<dtPathCorridor>()) {
    corridor_->init(NavMeshWorld::kMaxPathPolygons);
}

// Defined here, where dtPathCorridor is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::awake() {
    // Designer data: a negative rate would run the agent backwards.
    Speed = std::max(0.0f, Speed);
    AngularSpeed = std::max(0.0f, AngularSpeed);
    Acceleration = std::max(0.0f, Acceleration);
    StoppingDistance = std::max(0.0f, StoppingDistance);
}

void NavMeshAgent::onEnable() {
    // Put on the mesh again at the next step; a path from before becomes a pending destination.
    generation_ = 0;
    velocity_ = Vec3(0.0f);
    overridden_ = false;
    // requested_ survives the disabling, so the next step can plan to it from wherever the object
    // is by then.
    if (hasPath_) pending_ = true;
    hasPath_ = false;
    cornerCount_ = 0;
}

Vec3 NavMeshAgent::feet() const { return transform().position() - Vec3(0.0f, BaseOffset, 0.0f); }
Vec3 NavMeshAgent::agentPosition() const { return generation_ ? v3(corridor_->getPos()) : feet(); }

void NavMeshAgent::writePosition() {
    transform().setPosition(v3(corridor_->getPos()) + Vec3(0.0f, BaseOffset, 0.0f));
    // Read back from the transform and not taken from the value just set, so that ensureOnMesh
    // compares like with like when it looks for an outside move.
    written_ = transform().position();
}

// Starts a fresh corridor of one polygon at the mesh point nearest `at` and moves the object
// there. It leaves hasPath_ alone although the old route is gone, so a caller must plan again or
// drop the path. On failure generation_ becomes 0 and the object stays put.
bool NavMeshAgent::snap(const Vec3& at) {
    NavMeshWorld* w = NavMeshWorld::current();
    Vec3 onMesh;
    const dtPolyRef ref = w ? w->nearestPolygon(at, w->endpointReach(), &onMesh) : 0;
    if (!ref) {
        generation_ = 0;
        return false;
    }
    corridor_->reset(ref, &onMesh.x);
    generation_ = w->generation();
    cornerCount_ = 0;
    writePosition();
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!generation_) return false;
    NavMeshWorld* w = NavMeshWorld::current();
    return w && w->hasMesh() && w->generation() == generation_;
}

// Brings corridor and object back together before the corridor is used. A move of 0.3 m since the
// last write is slid over the surface, while one of 1.5 m, or a new bake, goes through snap and,
// if there was a path, a new plan.
bool NavMeshAgent::ensureOnMesh() {
    NavMeshWorld* w = NavMeshWorld::current();
    if (!w || !w->hasMesh()) {
        generation_ = 0;
        return false;
    }
    const Vec3 here = transform().position();
    if (generation_ == w->generation()) {
        const float moved = glm::distance(here, written_);
        if (moved < 1e-4f) return true;
        if (moved < kTeleportDistance) {
            // Pushed a little from outside: follow it over the surface, staying on the mesh.
            const Vec3 to = here - Vec3(0.0f, BaseOffset, 0.0f);
            corridor_->movePosition(&to.x, w->query(), &w->filter());
            writePosition();
            refreshCorners();
            return true;
        }
    }
    const bool hadPath = hasPath_;
    // If this fails, hasPath_ stays set, so a later call that finds a mesh still plans to
    // requested_.
    if (!snap(feet())) return false;
    if (hadPath && !plan(requested_)) hasPath_ = false;
    return true;
}

// Runs Detour's search from the corridor's first polygon to the one nearest `target`. No member is
// written before the search has succeeded, so on failure the corridor and its path stay as they
// were, which setDestination and setPath rely on.
bool NavMeshAgent::plan(const Vec3& target) {
    NavMeshWorld* w = NavMeshWorld::current();
    if (!w || !generation_) return false;
    Vec3 end;
    const dtPolyRef endRef = w->nearestPolygon(target, w->endpointReach(), &end);
    if (!endRef) return false;
    dtPolyRef path[NavMeshWorld::kMaxPathPolygons];
    int count = 0;
    const dtStatus status = w->query()->findPath(corridor_->getFirstPoly(), endRef, corridor_->getPos(), &end.x,
                                                 &w->filter(), path, &count, NavMeshWorld::kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0) return false;
    // Comparing the last polygon as well as the flag also catches a route cut off by the size of
    // the array.
    const bool partial = path[count - 1] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
    if (partial) {
        const Vec3 wanted = end;
        w->query()->closestPointOnPoly(path[count - 1], &wanted.x, &end.x, nullptr);
    }
    corridor_->setCorridor(&end.x, path, count);
    hasPath_ = true;
    status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    requested_ = plannedFor_ = target;
    pending_ = false;
    refreshCorners();
    return true;
}

bool NavMeshAgent::setDestination(const Vec3& target) {
    if (!finite(target)) return false;
    NavMeshWorld* w = NavMeshWorld::current();
    if (!w || !w->hasMesh()) return false;
    if (!isActiveAndEnabled() || !ensureOnMesh()) {
        requested_ = target;
        pending_ = true;
        return true;
    }
    // Measured from where the corridor was planned to, not from the last request, so small moves
    // add up: targets 0.2 and 0.4 m away slide the end, and one 0.6 m away plans again.
    if (hasPath_ && !pending_ && glm::distance(target, plannedFor_) <= kRetargetDistance) {
        // A destination that walks on: slide the corridor's end after it instead of planning.
        requested_ = target;
        if (status_ != NavMeshPathStatus::PathComplete) return true;
        corridor_->moveTargetPosition(&target.x, w->query(), &w->filter());
        // Height is ignored, since the target may lie above the surface the end slides on. An end
        // held back by a mesh border can miss by more than the slack, and then falls through to a
        // new plan.
        if (horizontalDistance(v3(corridor_->getTarget()), target) <= kTargetSlack) {
            refreshCorners();
            return true;
        }
    }
    const Vec3 before = requested_;
    if (plan(target)) return true;
    requested_ = before;
    return false;
}

Vec3 NavMeshAgent::destination() const {
    if (hasPath_ && !pending_ && status_ != NavMeshPathStatus::PathComplete) return v3(corridor_->getTarget());
    return requested_;
}

bool NavMeshAgent::setPath(const NavMeshPath& path) {
    if (path.status_ == NavMeshPathStatus::PathInvalid || path.polygons_.empty() || path.corners_.empty()) return false;
    NavMeshWorld* w = NavMeshWorld::current();
    // ensureOnMesh comes last because it can move the object, and it must run before getFirstPoly
    // is read below.
    if (!w || path.meshGeneration_ != w->generation() || !isActiveAndEnabled() || !ensureOnMesh()) return false;
    const Vec3 end = path.corners_.back();
    const dtPolyRef here = corridor_->getFirstPoly();
    // Polygons before the agent's own are dropped: a path over 5, 8, 9 with the agent on 8 gives
    // the corridor 8, 9.
    const auto from = std::find(path.polygons_.begin(), path.polygons_.end(), static_cast<uint64_t>(here));
    // Handed a path that starts where the agent is not: the same end, planned from here.
    if (from == path.polygons_.end()) return plan(end);
    dtPolyRef polygons[NavMeshWorld::kMaxPathPolygons];
    int count = 0;
    for (auto it = from; it != path.polygons_.end() && count < NavMeshWorld::kMaxPathPolygons; ++it)
        polygons[count++] = static_cast<dtPolyRef>(*it);
    corridor_->setCorridor(&end.x, polygons, count);
    hasPath_ = true;
    status_ = path.status_;
    requested_ = plannedFor_ = end;
    pending_ = false;
    refreshCorners();
    return true;
}

bool NavMeshAgent::calculatePath(const Vec3& target, NavMeshPath& path) {
    const Vec3 from = isActiveAndEnabled() && ensureOnMesh() ? agentPosition() : feet();
    return NavMesh::calculatePath(from, target, path);
}

void NavMeshAgent::resetPath() {
    hasPath_ = false;
    pending_ = false;
    cornerCount_ = 0;
    // Shrinks the corridor to the polygon underfoot, so the agent keeps a place on the mesh to
    // brake from. requested_ is kept.
    if (generation_) corridor_->reset(corridor_->getFirstPoly(), corridor_->getPos());
}

void NavMeshAgent::refreshCorners() {
    cornerCount_ = 0;
    NavMeshWorld* w = NavMeshWorld::current();
    if (!hasPath_ || !generation_ || !w) return;
    dtPolyRef polys[kCorners];
    cornerCount_ = corridor_->findCorners(corners_, cornerFlags_, polys, kCorners, w->query(), &w->filter());
}

float NavMeshAgent::remainingDistance() const {
    // Infinity keeps a test such as remainingDistance() <= StoppingDistance from passing before
    // the destination is planned.
    if (pending_) return std::numeric_limits<float>::infinity();
    if (!hasPath_) return 0.0f;
    float total = 0.0f;
    Vec3 at = agentPosition();
    for (int i = 0; i < cornerCount_; ++i) {
        const Vec3 corner = v3(corners_ + 3 * i);
        total += glm::distance(at, corner);
        at = corner;
    }
    // More corners than kept: the rest is at least the straight line to the end.
    if (cornerCount_ == kCorners && !(cornerFlags_[kCorners - 1] & DT_STRAIGHTPATH_END))
        total += glm::distance(at, v3(corridor_->getTarget()));
    return total;
}

Vec3 NavMeshAgent::steeringTarget() const { return cornerCount_ > 0 ? v3(corners_) : agentPosition(); }

void NavMeshAgent::setVelocity(const Vec3& velocity) {
    if (!finite(velocity)) return;
    override_ = velocity;
    overridden_ = true;
    velocity_ = velocity;
}

Vec3 NavMeshAgent::desiredVelocity() const {
    if (!hasPath_ || cornerCount_ == 0) return Vec3(0.0f);
    const float left = remainingDistance() - StoppingDistance;
    if (left <= 0.0f) return Vec3(0.0f);
    const Vec3 toCorner = v3(corners_) - agentPosition();
    const float length = glm::length(toCorner);
    if (length < 1e-4f) return Vec3(0.0f);
    // With Acceleration 8 and 0.5 m left the braking limit is sqrt(2 * 8 * 0.5) = 2.83 m/s; a
    // Speed of 3.5 is first held back about 0.77 m before the stopping point.
    float speed = Speed;
    // Braking as hard as the acceleration allows lands exactly on the end: v = sqrt(2 a d).
    if (AutoBraking && Acceleration > 0.0f) speed = std::min(speed, std::sqrt(2.0f * Acceleration * left));
    return toCorner / length * speed;
}

Vec3 NavMeshAgent::steer(float dt) {
    const Vec3 desired = stopped_ ? Vec3(0.0f) : desiredVelocity();
    Vec3 change = desired - velocity_;
    const float most = Acceleration * dt;
    const float size = glm::length(change);
    // Scales the change down but keeps its direction: Acceleration 8 and dt 0.02 allow 0.16 m/s
    // per step, so reaching 3.5 m/s from rest takes 22 steps.
    if (size > most) change *= most / size;
    velocity_ += change;
    return velocity_;
}

bool NavMeshAgent::warp(const Vec3& position) {
    if (!finite(position) || !snap(position)) return false;
    resetPath();
    velocity_ = Vec3(0.0f);
    return true;
}

void NavMeshAgent::lateUpdate() {
    const float dt = Time::deltaTime();
    const bool overridden = overridden_;
    // Cleared before the early returns, so an outside velocity lasts one frame even if that frame
    // cannot move.
    overridden_ = false;
    if (dt <= 0.0f) return;
    if (!ensureOnMesh()) {
        velocity_ = Vec3(0.0f);
        return;
    }
    // A destination that cannot be planned now is given up, not tried again each frame.
    if (pending_ && !plan(requested_)) pending_ = false;

    const Vec3 velocity = overridden ? override_ : steer(dt);
    Vec3 step = velocity * dt;
    // Steering never carries the agent past the end of its path.
    if (!overridden && cornerCount_ > 0 && (cornerFlags_[0] & DT_STRAIGHTPATH_END)) {
        const float toEnd = glm::distance(agentPosition(), v3(corners_));
        const float length = glm::length(step);
        if (length > toEnd && length > 0.0f) step *= toEnd / length;
    }
    if (glm::dot(step, step) > 1e-12f) {
        NavMeshWorld* w = NavMeshWorld::current();
        const Vec3 next = agentPosition() + step;
        corridor_->movePosition(&next.x, w->query(), &w->filter());
        writePosition();
        refreshCorners();
    }
    if (!overridden && UpdateRotation) {
        const Vec3 flat(velocity.x, 0.0f, velocity.z);
        // At 0.001 m/s or less the motion gives no usable direction to face, so the rotation
        // stays.
        if (glm::dot(flat, flat) > 1e-6f) {
            const Quat facing = mathf::lookRotation(flat);
            transform().setRotation(mathf::rotateTowards(transform().rotation(), facing, AngularSpeed * dt));
        }
    }
}

} // namespace engine
