#include "game/bot/BotPlaces.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotWalker.h"

namespace game {
namespace {

using engine::Vec3;

// Reach of the action button from the eyes, less a margin for the aim.
constexpr float kLookReach = 2.2f;

} // namespace

void BotPlaces::collect(engine::Scene& scene) {
    places_.clear();
    // Inactive ones too: a shut drawer hides what lies in it.
    std::vector<engine::GameObject*> targets;
    scene.forEachObject([&](engine::GameObject& o) {
        if (o.compareTag("Object Spawn Target") && !o.destroyQueued()) targets.push_back(&o);
    });
    for (engine::GameObject* o : targets) {
        Place p;
        p.target = o;
        p.name = o->path();
        places_.push_back(std::move(p));
    }
    // A stable order whatever the scene's storage: by path.
    std::sort(places_.begin(), places_.end(), [](const Place& a, const Place& b) { return a.name < b.name; });
}

std::size_t BotPlaces::left() const {
    std::size_t n = 0;
    for (const Place& p : places_)
        if (p.state == State::Unsearched) ++n;
    return n;
}

std::vector<BotPlaces::Stand> BotPlaces::standingPoints(const Vec3& point) {
    struct Candidate {
        Vec3 feet;
        bool crouch;
        float score;
    };
    std::vector<Candidate> found;
    for (float distance : {0.6f, 0.85f, 1.1f, 1.35f}) {
        for (int k = 0; k < 16; ++k) {
            const float a = glm::radians(22.5f * static_cast<float>(k));
            const Vec3 xz(point.x + std::sin(a) * distance, point.y, point.z + std::cos(a) * distance);
            // The floor of the point's own storey, under the candidate.
            const auto on = engine::NavMesh::samplePosition(Vec3(xz.x, point.y - 0.4f, xz.z), 1.6f);
            if (!on || std::hypot(on->x - xz.x, on->z - xz.z) > 0.2f) continue;
            if (on->y > point.y + 0.3f || point.y - on->y > 2.4f) continue;
            // Standing first; crouching to look under or into low things costs a little more.
            for (bool crouch : {false, true}) {
                const Vec3 eye = *on + Vec3(0.0f, crouch ? BotSenses::kCrouchEyeHeight : BotSenses::kEyeHeight, 0.0f);
                const float reach = glm::length(point - eye);
                if (reach > kLookReach) continue;
                // What stands between the eyes and the point: nothing is best, a door or drawer
                // front can be opened, anything else hides it.
                float score = distance + (crouch ? 1.0f : 0.0f);
                const Vec3 d = point - eye;
                if (auto hit = engine::Physics::raycast(eye, d / reach, reach - 0.05f);
                    hit && glm::length(hit->point - point) > BotSenses::kNearEnough) {
                    if (!hit->gameObject->compareTag("Door") && !hit->gameObject->compareTag("Safe Box") &&
                        !hit->gameObject->compareTag("Book of Curses Tool") && !hit->gameObject->compareTag("Heal"))
                        continue;
                    score += 0.5f;
                }
                found.push_back({*on, crouch, score});
                break;
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
    std::vector<Stand> out;
    for (const Candidate& c : found) {
        bool near = false;
        for (const Stand& o : out) near = near || glm::length(o.feet - c.feet) < 0.3f;
        if (!near) out.push_back({c.feet, c.crouch});
        if (out.size() >= 5) break;
    }
    return out;
}

int BotPlaces::nearest(const Vec3& feet, double now, const std::optional<Vec3>& avoid) const {
    // Straight-line distance picks a handful; walking distance decides among them.
    std::vector<std::pair<float, int>> byLine;
    for (int i = 0; i < static_cast<int>(places_.size()); ++i) {
        const Place& p = places_[i];
        engine::GameObject* t = p.target.get();
        if (!t || p.state == State::Searched || p.state == State::Locked) continue;
        if (p.state == State::Failed && (p.tries >= 3 || now < p.retryAfter)) continue;
        const Vec3 at = t->transform().position();
        // Another storey is farther than it looks.
        const float storeys = std::abs(at.y - feet.y) > 1.8f ? 8.0f : 0.0f;
        const float risk = avoid && glm::length(at - *avoid) < kAvoidRadius ? kAvoidCost : 0.0f;
        byLine.emplace_back(glm::length(at - feet) + storeys + risk, i);
    }
    std::sort(byLine.begin(), byLine.end());
    int best = -1;
    float bestLength = 1e9f;
    for (std::size_t k = 0; k < byLine.size() && k < 6; ++k) {
        const int i = byLine[k].second;
        const Vec3 at = places_[i].target.get()->transform().position();
        const auto on = engine::NavMesh::samplePosition(at, 2.5f);
        float length = on ? BotWalker::pathLength(feet, *on) : -1.0f;
        if (length < 0.0f) length = byLine[k].first + 20.0f;
        if (avoid && glm::length(at - *avoid) < kAvoidRadius) length += kAvoidCost;
        if (length < bestLength) {
            bestLength = length;
            best = i;
        }
    }
    return best;
}

void BotPlaces::unlock(const engine::GameObject* safe) {
    for (Place& p : places_)
        if (p.state == State::Locked && p.lockedBy.get() == safe) {
            p.state = State::Unsearched;
            p.lockedBy.reset();
        }
}

} // namespace game
