/*
 * Decides, about ten times a second, which enemy the bot is aware of and has to react to. begin()
 * ties the watch list to one scene's enemies and must run again for another scene; update() then
 * passes each entry through notice() and keeps the most pressing result. Every noticed enemy also
 * leaves its position and game time in its own entry, which noticedLately() reads after the threat
 * itself has gone.
 */
#include "game/bot/BotThreats.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/bot/BotSenses.h"
#include "game/enemies/KotilSystem.h"
#include "game/enemies/LoliSystem.h"
#include "game/enemies/MaidSystem.h"
#include "game/enemies/MergedBodiesSystem.h"
#include "game/enemies/TheQueenOfCursesSystem.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kBodyHeight = 1.0f; // m above an enemy's feet that is looked for

float wrap180(float degrees) {
    // fmod keeps the sign of its input, hence the correction below: -200 becomes -20, then 340,
    // and comes out as 160.
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

} // namespace

const char* BotThreats::name(Kind k) {
    switch (k) {
    case Kind::Maid: return "maid";
    case Kind::Girl: return "girl";
    case Kind::Kotil: return "kotil";
    case Kind::MergedBodies: return "merged bodies";
    case Kind::Queen: return "queen";
    }
    return "?";
}

void BotThreats::begin(engine::Scene& scene) {
    watched_.clear();
    now_.reset();
    quiet_ = 1e6f;
    timer_ = 0.0f;
    maid_ = scene.findObjectOfType<MaidSystem>(true);
    girl_ = scene.findObjectOfType<LoliSystem>(true);
    queen_ = scene.findObjectOfType<TheQueenOfCursesSystem>(true);
    // Hearing: the maid's steps and voice carry, the girl's crawl less, the ambushers' burst
    // out of the floor is loud but brief; the Queen glides without a sound.
    if (MaidSystem* m = maid_.get()) watched_.push_back({Kind::Maid, &m->gameObject(), 9.0f, kSeeReach, {}, 0.0});
    // The two ranges work together: she is reported up to 14 m away when seen, but through a wall
    // only within 4 m.
    if (LoliSystem* l = girl_.get()) watched_.push_back({Kind::Girl, &l->gameObject(), 4.0f, 14.0f, {}, 0.0});
    if (KotilSystem* k = scene.findObjectOfType<KotilSystem>(true))
        watched_.push_back({Kind::Kotil, k->Kotil, 6.0f, 4.5f, {}, 0.0});
    if (MergedBodiesSystem* mb = scene.findObjectOfType<MergedBodiesSystem>(true))
        watched_.push_back({Kind::MergedBodies, mb->MergedBodies, 5.0f, 4.0f, {}, 0.0});
    if (TheQueenOfCursesSystem* q = queen_.get())
        watched_.push_back({Kind::Queen, q->TheQueenOfCurses_Ghost, 0.0f, 12.0f, {}, 0.0});
}

bool BotThreats::attackShown(Kind k) const {
    switch (k) {
    case Kind::Maid: return MaidSystem::MaidAttacking;
    case Kind::Girl: return girl_ && girl_.get()->LoliAttack; // her scream
    default: return false;
    }
}

std::optional<BotThreats::Threat> BotThreats::notice(Watched& w, bool hidden) const {
    engine::GameObject* body = w.body.get();
    // An enemy whose body is switched off is not noticed at all, not even through its attack flag.
    if (!body || !body->activeInHierarchy()) return std::nullopt;
    if (w.kind == Kind::Queen && !(queen_ && queen_.get()->TheQueenOfCursesActive)) return std::nullopt;
    const Vec3 at = body->transform().position();
    const Vec3 eye = BotSenses::eye();
    const float distance = glm::length(at - eye);
    Threat t{w.kind, at, distance, false, attackShown(w.kind)};
    if (!hidden && distance < kSeeReach) {
        const Vec3 d = at - eye;
        // The difference has to be wrapped: facing 170 with the enemy at -175 is -345 raw but only
        // 15 degrees apart, well inside the cone.
        const bool inCone = std::abs(wrap180(glm::degrees(std::atan2(d.x, d.z)) - BotSenses::yaw())) < kViewCone;
        // The body is passed as the allowed object, so a ray stopped by the enemy's own collider
        // counts as seeing it.
        t.seen = inCone && BotSenses::sees(at + Vec3(0.0f, kBodyHeight, 0.0f), body);
    }
    const bool heard = distance < w.hearing;
    // An attack counts at any distance. Otherwise noticing is not enough: a Kotil heard at 5 m is
    // inside its hearing range of 6 but outside its acting range of 4.5, so nothing is returned.
    if (t.attacking || ((t.seen || heard) && distance < w.acting)) return t;
    return std::nullopt;
}

void BotThreats::update(float dt, bool hidden) {
    quiet_ += dt;
    timer_ -= dt;
    // Between looks the last threat stays in place, so it can be up to kLookEvery old, while the
    // quiet time keeps growing.
    if (timer_ > 0.0f) return;
    timer_ = kLookEvery;
    now_.reset();
    for (Watched& w : watched_) {
        auto t = notice(w, hidden);
        if (!t) continue;
        w.last = t->position;
        w.lastTime = engine::Time::time();
        // An attacker at 12 m replaces a non-attacker at 3 m; between equals the nearer wins, and
        // a tie keeps the earlier entry.
        const bool worse = !now_ || (t->attacking && !now_->attacking) ||
                           (t->attacking == now_->attacking && t->distance < now_->distance);
        if (worse) now_ = t;
    }
    if (now_) quiet_ = 0.0f;
}

std::optional<engine::Vec3> BotThreats::noticedLately(Kind k, double seconds) const {
    for (const Watched& w : watched_)
        if (w.kind == k && w.last && engine::Time::time() - w.lastTime <= seconds) return w.last;
    return std::nullopt;
}

} // namespace game
