#include "game/bot/BotEvasion.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMesh.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotRandom.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotWalker.h"
#include "game/enemies/MaidSystem.h"

namespace game {
namespace {

using engine::Vec3;
using Kind = BotThreats::Kind;

constexpr int kFleeCandidates = 80;
constexpr float kFleeNearest = 4.0f;   // m of straight line from the feet
constexpr float kFleeNearestQuiet = 1.5f; // m: not yet caught, a step back into the room will do
constexpr float kFleeFarthest = 28.0f; // m
constexpr float kFleeLongestWalk = 40.0f;
constexpr float kPassBy = 2.5f;        // m: a way that comes nearer the danger than this is no way
constexpr float kReplanFlight = 3.0f;  // s
constexpr float kEyeLevel = 1.5f;      // m over the mesh where sight is checked
constexpr float kThroughIt = 20.0f;    // score lost by a way past the danger
constexpr float kTowardIt = 10.0f;     // score lost by a way that starts toward it
constexpr float kStuckCheck = 1.5f;    // s over which a running bot must have got somewhere

// The girl and the Queen hurt the player they see, the maid hunts: these are worth hiding
// from. The ambushers stay where they came out, so stepping away is enough.
bool hideFrom(Kind k) { return k == Kind::Maid || k == Kind::Girl || k == Kind::Queen; }

float flat(const Vec3& a) { return std::hypot(a.x, a.z); }

} // namespace

const char* BotEvasion::name(Mode m) {
    switch (m) {
    case Mode::None: return "none";
    case Mode::ToHide: return "to hiding place";
    case Mode::Hidden: return "hidden";
    case Mode::Leaving: return "coming out";
    case Mode::Flee: return "running";
    }
    return "?";
}

void BotEvasion::begin(engine::Scene& scene) {
    hider_.collect(scene);
    mode_ = Mode::None;
}

std::optional<Vec3> BotEvasion::fleePoint(const Vec3& feet, const Vec3& danger, BotRandom& random, bool cornered) {
    const auto& tri = engine::NavMesh::triangulation();
    if (tri.vertices.empty()) return std::nullopt;
    const float now = glm::length(feet - danger);
    Vec3 toDanger = danger - feet;
    toDanger.y = 0.0f;
    const bool direction = flat(toDanger) > 0.3f;
    if (direction) toDanger /= flat(toDanger);
    std::optional<Vec3> best;
    float bestScore = -1e9f;
    for (int i = 0; i < kFleeCandidates; ++i) {
        const Vec3 v = tri.vertices[static_cast<std::size_t>(random.below(static_cast<int>(tri.vertices.size())))];
        const float straight = glm::length(v - feet);
        if (straight < (cornered ? kFleeNearest : kFleeNearestQuiet) || straight > kFleeFarthest) continue;
        const float fromDanger = glm::length(v - danger);
        if (fromDanger < now + 1.0f) continue;
        engine::NavMeshPath path;
        if (!engine::NavMesh::calculatePath(feet, v, path) || path.status() != engine::NavMeshPathStatus::PathComplete ||
            path.length() > kFleeLongestWalk)
            continue;
        // A way that passes closer to the danger than the bot stands now leads through it, and
        // one that starts toward it walks into its arms: both are a last resort when cornered.
        float penalty = 0.0f;
        bool firstLeg = true;
        const float passBy = std::min(kPassBy, now);
        for (const Vec3& c : path.corners()) {
            Vec3 leg = c - feet;
            leg.y = 0.0f;
            if (flat(leg) <= 0.5f) continue;
            if (glm::length(c - danger) < passBy) penalty = std::max(penalty, kThroughIt);
            if (firstLeg) {
                firstLeg = false;
                if (direction && glm::dot(leg / flat(leg), toDanger) > 0.4f) penalty = std::max(penalty, kTowardIt);
            }
        }
        // Not yet caught: never past it (within her reach she attacks at once).
        if (!cornered && penalty > 0.0f) continue;
        float score = fromDanger - 0.35f * path.length() - penalty;
        // Out of sight of where the danger stands counts for a lot: the girl and the Queen
        // hurt only what they see.
        if (BotSenses::firstBetween(danger + Vec3(0.0f, kEyeLevel, 0.0f), v + Vec3(0.0f, kEyeLevel, 0.0f)))
            score += 6.0f;
        if (score > bestScore) {
            bestScore = score;
            best = v;
        }
    }
    return best;
}

void BotEvasion::start(const BotThreats::Threat& t, BotWalker& walker, BotInput& input, BotLog& log) {
    danger_ = t.position;
    from_ = BotThreats::name(t.kind);
    timer_ = 0.0f;
    replanTimer_ = 0.0f;
    const std::string what = from_ + (t.attacking ? " attacking" : t.seen ? " seen" : " heard") + " at " +
                             std::to_string(static_cast<int>(std::lround(t.distance))) + " m";
    if (hideFrom(t.kind) && !MaidSystem::MaidAttacking && t.distance > kTooClose) {
        const int spot = hider_.choose(BotSenses::feet(), t.position, kHideWalk);
        if (spot >= 0) {
            walker.stop(input);
            hider_.goIn(spot);
            mode_ = Mode::ToHide;
            log.line("danger: " + what + "; hiding in " + hider_.spot()->name);
            return;
        }
    }
    walker.stop(input);
    mode_ = Mode::Flee;
    ++flights_;
    log.line("danger: " + what + "; running");
}

void BotEvasion::flee(const BotThreats::Threat& t, BotWalker& walker, BotInput& input, BotLog& log,
                      BotRandom& random) {
    danger_ = t.position;
    if (auto p = fleePoint(BotSenses::feet(), danger_, random, t.attacking || MaidSystem::MaidAttacking)) {
        walker.go(*p, 0.6f);
    } else {
        walker.stop(input);
        ++noWayOut_;
        if (noWayOut_ == 1 || noWayOut_ % 50 == 0) log.line("danger: no way away from the " + from_ + " on the mesh");
        replanTimer_ = 0.5f;
        return;
    }
    replanTimer_ = kReplanFlight;
}

void BotEvasion::end(BotWalker& walker, BotInput& input, BotLog& log, const std::string& why) {
    walker.stop(input);
    mode_ = Mode::None;
    log.line("danger: over (" + why + ")");
}

bool BotEvasion::update(BotThreats& threats, BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random,
                        float dt, bool mayStart) {
    const auto& now = threats.now();
    if (mode_ == Mode::None) {
        if (!mayStart || !now) return false;
        start(*now, walker, input, log);
    }
    timer_ += dt;
    switch (mode_) {
    case Mode::ToHide: {
        const bool committed = hider_.inside() || hider_.moving();
        if (!committed && (MaidSystem::MaidAttacking || (now && now->distance < kTooClose * 0.6f))) {
            // Too late to get in: hiding places refuse the player while the maid attacks.
            log.line("danger: no time to hide, running");
            mode_ = Mode::Flee;
            ++flights_;
            timer_ = 0.0f;
            walker.stop(input);
            replanTimer_ = 0.0f;
            return true;
        }
        switch (hider_.update(walker, input, log, random, dt)) {
        case BotHider::Result::Hidden:
            mode_ = Mode::Hidden;
            timer_ = 0.0f;
            ++hides_;
            input.release();
            break;
        case BotHider::Result::Failed:
            ++hideFailures_;
            if (now) {
                mode_ = Mode::Flee;
                ++flights_;
                timer_ = 0.0f;
                replanTimer_ = 0.0f;
            } else {
                end(walker, input, log, "nothing near any more");
            }
            break;
        default: break;
        }
        return true;
    }
    case Mode::Hidden:
        if (!hider_.inside()) {
            end(walker, input, log, "out of the hiding place");
            return false;
        }
        if ((timer_ > kLeastHidden && threats.quietFor() > kQuietToLeave && !MaidSystem::MaidAttacking) ||
            timer_ > kMostHidden) {
            log.line("hide: quiet for " + std::to_string(static_cast<int>(threats.quietFor())) + " s, coming out");
            hider_.comeOut();
            mode_ = Mode::Leaving;
            timer_ = 0.0f;
        }
        return true;
    case Mode::Leaving: {
        const auto r = hider_.update(walker, input, log, random, dt);
        if (r == BotHider::Result::Out || r == BotHider::Result::Failed || timer_ > 20.0f) {
            end(walker, input, log, "came out");
            return false;
        }
        return true;
    }
    case Mode::Flee: {
        if (now) {
            danger_ = now->position;
            const std::string who = BotThreats::name(now->kind);
            if (who != from_) {
                log.line("danger: now the " + who + " at " + std::to_string(static_cast<int>(std::lround(now->distance))) +
                         " m");
                from_ = who;
            }
        }
        if (timer_ > 2.0f && threats.quietFor() > kQuietToStop) {
            end(walker, input, log, "nothing noticed for " + std::to_string(static_cast<int>(kQuietToStop)) + " s");
            return false;
        }
        if (timer_ > kLongestFlight) {
            end(walker, input, log, "ran for " + std::to_string(static_cast<int>(kLongestFlight)) + " s");
            return false;
        }
        replanTimer_ -= dt;
        // Far enough ahead of a hunter that is not attacking: a hiding place is better.
        if (now && replanTimer_ <= 0.0f && hideFrom(now->kind) && !MaidSystem::MaidAttacking &&
            now->distance > kTooClose + 1.5f) {
            const int spot = hider_.choose(BotSenses::feet(), now->position, kHideWalk);
            if (spot >= 0) {
                walker.stop(input);
                hider_.goIn(spot);
                mode_ = Mode::ToHide;
                log.line("danger: " + from_ + " left behind; hiding in " + hider_.spot()->name);
                return true;
            }
        }
        if (replanTimer_ <= 0.0f)
            flee(now ? *now : BotThreats::Threat{Kind::Maid, danger_, 0.0f, false, false}, walker, input, log, random);
        const auto st = walker.update(input, log, random, dt);
        if (st == BotWalker::Status::Arrived || st == BotWalker::Status::Failed) replanTimer_ = 0.0f;
        // Held up (a door that will not give, a corner): somewhere else, now.
        stuckTimer_ += dt;
        if (stuckTimer_ > kStuckCheck) {
            if (glm::length(BotSenses::body() - stuckAt_) < 0.5f) replanTimer_ = 0.0f;
            stuckAt_ = BotSenses::body();
            stuckTimer_ = 0.0f;
        }
        if (walker.status() == BotWalker::Status::Idle && (MaidSystem::MaidAttacking || (now && now->attacking))) {
            // Caught and nowhere to run on the mesh: back away from it by hand. (Not caught, the
            // bot keeps still rather than walk toward it.)
            Vec3 away = BotSenses::feet() - danger_;
            if (flat(away) > 0.1f) {
                const float yaw = glm::degrees(std::atan2(away.x, away.z));
                BotWalker::turnToward(input, yaw, 0.0f, BotWalker::kTurnRate * dt);
            }
            input.move(0.0f, 1.0f);
        }
        return true;
    }
    case Mode::None: break;
    }
    return false;
}

engine::Json BotEvasion::status() const {
    engine::Json j;
    j["mode"] = name(mode_);
    j["from"] = from_;
    j["hides"] = hides_;
    j["flights"] = flights_;
    j["hideFailures"] = hideFailures_;
    return j;
}

} // namespace game
