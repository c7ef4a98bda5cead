/*
 * Walks the player's body to a goal by feeding look, move and tap commands to BotInput, one
 * update() per frame. go() only arms the walk; the first update() plans a path and follows it,
 * breaking off to open a door in the way or to back off when no headway is made, and both normally
 * lead back to a fresh plan. Arriving, failing and stop() all release the input, so no movement is
 * left held. After that update() just returns the status until go() is called again.
 */
#include "game/bot/BotWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotRandom.h"
#include "game/bot/BotSenses.h"
#include "game/interactables/Door_Interaction.h"

namespace game {
namespace {

using engine::Vec3;

// Height is ignored here, so callers that must tell one floor from another compare y themselves.
float flatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float wrap180(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

// The door a collider belongs to, when it is a door (tagged so for the action panel).
Door_Interaction* doorOf(engine::GameObject* o) {
    // The tag must be on the object that was hit, but the component may sit on it or on a parent
    // further up.
    if (!o || !o->compareTag("Door")) return nullptr;
    for (; o; o = o->parent())
        if (auto* d = o->getComponent<Door_Interaction>()) return d;
    return nullptr;
}

constexpr float kCornerReach = 0.3f;   // m: a corner this close counts as passed
constexpr float kReplanEvery = 2.0f;   // s
constexpr float kNoHeadway = 2.5f;     // s without getting closer before backing off
constexpr float kHeadwayStep = 0.25f;  // m that count as getting closer
constexpr int kMaxBackoffs = 4;
constexpr float kDoorLook = 1.3f;      // m ahead where a closed door is looked for

} // namespace

float BotWalker::turnToward(BotInput& input, float yaw, float pitch, float maxDegrees) {
    const float dy = wrap180(yaw - BotSenses::yaw());
    const float dp = pitch - BotSenses::pitch();
    const float left = std::hypot(dy, dp);
    if (left < 0.05f) return 0.0f;
    // Both angles shrink by the same factor, so the view moves in a straight line. With 30 degrees
    // of yaw and 40 of pitch to go and 10 allowed, k is 0.2: the view moves 6 and 8, and 40 is
    // returned as what is left.
    const float k = left > maxDegrees ? maxDegrees / left : 1.0f;
    input.look(BotSenses::yaw() + dy * k, std::clamp(BotSenses::pitch() + dp * k, -85.0f, 85.0f));
    return left * (1.0f - k);
}

float BotWalker::pathLength(const Vec3& from, const Vec3& to) {
    engine::NavMeshPath path;
    // Partial paths count as unreachable here, and -1 can't be mistaken for a length, since real
    // ones are zero or more.
    if (!engine::NavMesh::calculatePath(from, to, path) || path.status() != engine::NavMeshPathStatus::PathComplete)
        return -1.0f;
    // A complete path can still end short of a point off the mesh.
    if (path.corners().empty() || glm::length(path.corners().back() - to) > 0.6f) return -1.0f;
    return path.length();
}

void BotWalker::go(const Vec3& goal, float radius) {
    goal_ = goal;
    radius_ = radius;
    status_ = Status::Walking;
    phase_ = Phase::Plan;
    backoffs_ = 0;
    // Starts huge so that the first distance measured counts as headway.
    best_ = 1e9f;
    sinceBetter_ = 0.0f;
    failure_.clear();
}

void BotWalker::stop(BotInput& input) {
    input.release();
    status_ = Status::Idle;
}

BotWalker::Status BotWalker::fail(BotInput& input, BotLog& log, const std::string& why) {
    input.release();
    failure_ = why;
    status_ = Status::Failed;
    (void)log;
    return status_;
}

bool BotWalker::plan(BotLog& log) {
    (void)log;
    path_.clear();
    corner_ = 0;
    replanTimer_ = 0.0f;
    // The path's status is not checked here, so one that stops short of the goal is accepted; the
    // Plan phase in update() measures how far short it ends.
    if (!engine::NavMesh::calculatePath(BotSenses::feet(), goal_, path_) || path_.corners().empty()) return false;
    // The first corner is where the feet are.
    if (path_.corners().size() > 1) corner_ = 1;
    return true;
}

// Measured along the corners rather than straight to the goal, because on a detour the straight
// distance can grow while the body is making good progress.
float BotWalker::remaining() const {
    const auto& c = path_.corners();
    if (c.empty() || corner_ >= c.size()) return flatDistance(BotSenses::feet(), goal_);
    float d = glm::length(c[corner_] - BotSenses::feet());
    for (std::size_t i = corner_ + 1; i < c.size(); ++i) d += glm::length(c[i] - c[i - 1]);
    return d;
}

BotWalker::Status BotWalker::update(BotInput& input, BotLog& log, BotRandom& random, float dt) {
    if (status_ != Status::Walking) return status_;
    const Vec3 feet = BotSenses::feet();
    // The height test keeps a goal on the floor above or below from counting as reached when the
    // body is merely over or under it.
    if (flatDistance(feet, goal_) <= radius_ && std::abs(feet.y - goal_.y) < 1.2f) {
        input.release();
        status_ = Status::Arrived;
        return status_;
    }
    switch (phase_) {
    case Phase::Plan:
        if (!plan(log)) return fail(input, log, "no path");
        // The goal may lie a little off the mesh: with a radius of 0.4 the path may end up to 1 m
        // from it.
        if (glm::length(path_.corners().back() - goal_) > radius_ + 0.6f)
            return fail(input, log, "the mesh does not reach it");
        phase_ = Phase::Follow;
        [[fallthrough]];
    case Phase::Follow:
        follow(input, log, random, dt);
        break;
    case Phase::Door:
        openDoor(input, log, dt);
        break;
    case Phase::Backoff:
        backOff(input, dt);
        break;
    }
    return status_;
}

void BotWalker::follow(BotInput& input, BotLog& log, BotRandom& random, float dt) {
    const Vec3 feet = BotSenses::feet();
    const auto& c = path_.corners();
    // Several close corners can be passed in one frame, but the last is never skipped, so there is
    // still a corner to head for.
    while (corner_ + 1 < c.size() && flatDistance(feet, c[corner_]) < kCornerReach &&
           std::abs(feet.y - c[corner_].y) < 1.0f)
        ++corner_;
    const Vec3 next = corner_ < c.size() ? c[corner_] : goal_;

    // Headway along the path; none for a while means something holds the body.
    const float left = remaining();
    // The best distance moves only in steps of more than kHeadwayStep: from 5.0, reaching 4.8
    // changes nothing, while 4.7 resets the clock. Jitter against a wall therefore doesn't pass
    // for progress.
    if (left < best_ - kHeadwayStep) {
        best_ = left;
        sinceBetter_ = 0.0f;
    } else {
        sinceBetter_ += dt;
    }
    if (sinceBetter_ > kNoHeadway) {
        // The count is cleared only by go(), so four back-offs are allowed for the whole walk and
        // the fifth stall ends it.
        if (++backoffs_ > kMaxBackoffs) {
            fail(input, log, "stuck");
            return;
        }
        phase_ = Phase::Backoff;
        phaseTimer_ = 0.0f;
        backoffMove_ = engine::Vec2(random.value() < 0.5f ? -0.8f : 0.8f, -0.6f);
        sinceBetter_ = 0.0f;
        // Backing off makes the way longer, so the old best would make the next stretch look like
        // no headway.
        best_ = 1e9f;
        return;
    }
    replanTimer_ += dt;
    if (replanTimer_ > kReplanEvery) {
        // Walking is quicker upright (a crouch under something low is left behind by now).
        input.posture(false);
        if (!plan(log)) {
            fail(input, log, "no path");
            return;
        }
    }

    Vec3 heading = next - feet;
    heading.y = 0.0f;
    const float along = glm::length(heading);
    // Right above or below the corner there is no flat direction, and the division below would
    // give NaN.
    if (along < 1e-3f) return;
    heading /= along;

    // A shut door ahead, or a drawer left open across the way: tap it before walking into it.
    for (float height : {1.5f, 0.9f, 0.35f}) {
        const Vec3 from = feet + Vec3(0.0f, height, 0.0f);
        // The ray ends 0.6 m past the corner at most, so a door beyond a turn is left alone: with
        // the corner 0.4 m away it reaches 1 m instead of 1.3.
        auto hit = engine::Physics::raycast(from, heading, std::min(kDoorLook, along + 0.6f));
        Door_Interaction* d = hit ? doorOf(hit->gameObject) : nullptr;
        if (!d || d->moving()) continue;
        const bool drawer = d->doorMovementType == Door_Interaction::doorType::SlidingDoor;
        // A hinged door blocks the way when shut and a sliding one when open, so the other two
        // cases are skipped.
        if (drawer != d->open) continue;
        door_ = d;
        doorPoint_ = hit->point;
        doorTapped_ = false;
        doorTaps_ = 0;
        phase_ = Phase::Door;
        phaseTimer_ = 0.0f;
        input.release();
        return;
    }

    const float wantYaw = glm::degrees(std::atan2(heading.x, heading.z));
    turnToward(input, wantYaw, 8.0f, kTurnRate * dt);
    const float off = std::abs(wrap180(wantYaw - BotSenses::yaw()));
    // Beyond 60 degrees off the body turns on the spot, and between 20 and 60 it creeps, so it
    // doesn't cut corners into walls.
    float forward = off < 20.0f ? 1.0f : off < 60.0f ? 0.35f : 0.0f;
    const float toGoal = flatDistance(feet, goal_);
    // Slows down on the last leg to avoid overshooting: 0.4 m from the goal gives 0.5. The floor
    // of 0.35 keeps the body moving, though the min still lets a turn on the spot hold it at zero.
    if (corner_ + 1 >= c.size()) forward = std::min(forward, std::max(0.35f, toGoal / 0.8f));
    input.move(0.0f, forward);
}

void BotWalker::openDoor(BotInput& input, BotLog& log, float dt) {
    phaseTimer_ += dt;
    Door_Interaction* d = door_.get();
    const bool drawer = d && d->doorMovementType == Door_Interaction::doorType::SlidingDoor;
    // The timer restarts at each tap, so the half second below gives the door time to move aside
    // before the new plan.
    if (!d || (drawer ? !d->open : d->open)) {
        // Out of the way (or gone): step on, from a fresh plan.
        if (phaseTimer_ > 0.5f || !d) phase_ = Phase::Plan;
        return;
    }
    const engine::Vec2 a = BotSenses::anglesTo(doorPoint_);
    const float left = turnToward(input, a.x, a.y, kTurnRate * 2.0f * dt);
    // No tap until the view is within a degree of the point where the ray met the door; the timer
    // runs on meanwhile.
    if (left > 1.0f) return;
    engine::GameObject* offered = BotSenses::offeredDoor();
    if (!doorTapped_ || phaseTimer_ > 1.2f) {
        // The panel may be offering some other door nearby, so the tap is sent only when the offer
        // belongs to this one. A door that stays in the way is tapped again after 1.2 s.
        if (offered && BotSenses::within(offered, &d->gameObject())) {
            input.tapAction();
            doorTapped_ = true;
            ++doorTaps_;
            phaseTimer_ = 0.0f;
            log.line("door: tap " + d->gameObject().path());
        } else if (phaseTimer_ > 1.5f) {
            // Out of reach or hidden by something else: walk on and let the headway decide.
            phase_ = Phase::Follow;
            return;
        }
    }
    if (doorTaps_ >= 3) {
        fail(input, log, "the door " + d->gameObject().path() + " does not open");
    }
}

void BotWalker::backOff(BotInput& input, float dt) {
    phaseTimer_ += dt;
    input.move(backoffMove_.x, backoffMove_.y);
    // After 0.6 s the body stands somewhere else, so the path is planned anew from there instead
    // of resuming the old one.
    if (phaseTimer_ > 0.6f) {
        input.release();
        phase_ = Phase::Plan;
    }
}

} // namespace game
