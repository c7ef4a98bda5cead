/*
 * Gets the bot into a bed or wardrobe and out again, using the same aim and action tap for both.
 * collect() lists the places, choose() picks one by index, goIn() or comeOut() sets the first
 * step, and update() carries it on frame by frame. Going in runs through walking, opening doors
 * (wardrobes), aiming and entering. Success is judged by the interactable's own flags, through
 * inside() and moving(), and not by the tap having been sent.
 */
#include "game/bot/BotHider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotWalker.h"
#include "game/enemies/MaidSystem.h"
#include "game/interactables/Bed_Interaction.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/Wardrobe_Interaction.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kTurnFast = 2.0f;      // times the walker's turn rate
constexpr float kWardrobeExtra = 2.5f; // m: opening two doors costs about this much walking
constexpr float kStepTimeout = 3.0f;   // s for an aim or a door before the place is given up

// The middle of a box volume, whether or not the physics world holds it now (a wardrobe's
// inside is switched off while its doors are shut).
Vec3 volumeCentre(engine::BoxCollider* c, GameObject& fallback) {
    if (!c) return fallback.transform().position();
    if (c->inWorld()) return c->bounds().center();
    return c->gameObject().transform().transformPoint(c->center());
}

// The leaf of a door: what the aim must rest on for the action panel to offer it.
Vec3 leafOf(Door_Interaction& d) {
    // Triggers and colliders outside the physics world are passed over, as the aim could not rest
    // on them; without a fitting leaf the centre of the whole object has to do.
    for (engine::Collider* c : d.gameObject().getComponentsInChildren<engine::Collider>())
        if (!c->isTrigger() && c->inWorld() && c->gameObject().compareTag("Door")) return c->bounds().center();
    return BotSenses::centreOf(d.gameObject());
}

// The offered object may be a child or a parent of the place, so both directions count.
bool related(const GameObject* a, const GameObject* b) { return BotSenses::within(a, b) || BotSenses::within(b, a); }

} // namespace

// Rebuilds the list and forgets the chosen place, so indices from an earlier choose() no longer
// hold. A place with no mesh within 2 m of its volume is left out, since the bot could not walk
// there.
void BotHider::collect(engine::Scene& scene) {
    spots_.clear();
    spot_ = -1;
    step_ = Step::Done;
    auto add = [this](Spot s, engine::BoxCollider* volume, GameObject& o) {
        const auto stand = engine::NavMesh::samplePosition(volumeCentre(volume, o), 2.0f);
        if (!stand) return;
        s.stand = *stand;
        s.name = o.path();
        spots_.push_back(std::move(s));
    };
    for (Bed_Interaction* b : scene.findObjectsOfType<Bed_Interaction>())
        add(Spot{b, {}, {}, {}}, b->MyCollider.get(), b->gameObject());
    for (Wardrobe_Interaction* w : scene.findObjectsOfType<Wardrobe_Interaction>())
        if (w->MyDoors.size() >= 2) add(Spot{{}, w, {}, {}}, w->MyCollider.get(), w->gameObject());
}

// Returns the index of the cheapest place, or -1. The cost is the walk in metres plus the
// wardrobe's extra, and it may exceed neither maxWalk nor the danger's straight distance to the
// place. A bed 7 m away thus beats a wardrobe 5 m away, which costs 7.5, if the danger is at least
// 7 m from the bed.
int BotHider::choose(const Vec3& feet, const Vec3& danger, float maxWalk) const {
    int best = -1;
    float bestCost = 1e9f;
    Vec3 away = feet - danger;
    away.y = 0.0f;
    const float awayLength = glm::length(away);
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        const Spot& s = spots_[i];
        // The handles may have gone empty since collect().
        if (!s.bed && !s.wardrobe) continue;
        const float straight = glm::length(s.stand - feet);
        if (straight > maxWalk) continue;
        const float fromDanger = glm::length(s.stand - danger);
        float cost = s.wardrobe ? kWardrobeExtra : 0.0f;
        // The straight line stands in for the walk as a low estimate, which spares a path search
        // for places that cannot win.
        if (straight + cost > fromDanger || straight + cost > bestCost) continue;
        engine::NavMeshPath path;
        // The path must also end within 0.6 m of the standing point, or the bot would stop short
        // of the place.
        if (!engine::NavMesh::calculatePath(feet, s.stand, path) ||
            path.status() != engine::NavMeshPathStatus::PathComplete || path.corners().empty() ||
            glm::length(path.corners().back() - s.stand) > 0.6f)
            continue;
        cost += path.length();
        if (cost > maxWalk || cost > fromDanger || cost >= bestCost) continue;
        // The first leg of the way must not lead at the danger.
        if (awayLength > 0.5f) {
            for (const Vec3& c : path.corners()) {
                Vec3 leg = c - feet;
                leg.y = 0.0f;
                // Corners under 0.5 m away, such as the start itself, give no useful direction;
                // the first one beyond that decides.
                if (glm::length(leg) < 0.5f) continue;
                // Below -0.5 the leg points within 60 degrees of the danger. The cost of 1e9 then
                // fails the strict comparison below, even when no place has been found yet.
                if (glm::dot(glm::normalize(leg), away / awayLength) < -0.5f) cost = 1e9f;
                break;
            }
        }
        if (cost < bestCost) {
            bestCost = cost;
            best = static_cast<int>(i);
        }
    }
    return best;
}

GameObject* BotHider::placeObject() const {
    const Spot* s = spot();
    if (!s) return nullptr;
    if (Bed_Interaction* b = s->bed.get()) return &b->gameObject();
    if (Wardrobe_Interaction* w = s->wardrobe.get()) return &w->gameObject();
    return nullptr;
}

// Reads the game's own flag, so it is also true if the player got in by other means than update().
bool BotHider::inside() const {
    const Spot* s = spot();
    if (!s) return false;
    if (Bed_Interaction* b = s->bed.get()) return b->PlayerInside;
    if (Wardrobe_Interaction* w = s->wardrobe.get()) return w->PlayerInside;
    return false;
}

bool BotHider::moving() const {
    const Spot* s = spot();
    if (!s) return false;
    if (Bed_Interaction* b = s->bed.get()) return b->PlayerInside_Action || b->PlayerActionActivate;
    if (Wardrobe_Interaction* w = s->wardrobe.get()) return w->PlayerInside_Action || w->PlayerActionActivate;
    return false;
}

// The index must come from a choose() made since the last collect(). This moves nothing yet;
// update() does the walking.
void BotHider::goIn(int spot) {
    spot_ = spot;
    step_ = Step::Walk;
    timer_ = 0.0f;
    tapped_ = false;
}

void BotHider::comeOut() {
    step_ = Step::Leaving;
    timer_ = 0.0f;
    tapped_ = false;
}

// Lets go of the controls and stays in Failed, which update() keeps answering until goIn() or
// comeOut() sets a new step.
BotHider::Result BotHider::fail(BotInput& input, BotLog& log, const std::string& why) {
    input.release();
    step_ = Step::Failed;
    log.line("hide: " + (spot() ? spot()->name : std::string("?")) + " " + why);
    return Result::Failed;
}

BotHider::Result BotHider::update(BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random, float dt) {
    GameObject* place = placeObject();
    // The place can vanish in mid-errand; after Done that no longer matters.
    if (!place) return step_ == Step::Done ? Result::Out : fail(input, log, "is gone");
    timer_ += dt;
    Spot& s = spots_[static_cast<std::size_t>(spot_)];
    const float turn = BotWalker::kTurnRate * kTurnFast * dt;
    switch (step_) {
    case Step::Walk: {
        // The order is given when the walker is idle or bound elsewhere, not on every frame of a
        // walk already under way to this place.
        if (walker.status() != BotWalker::Status::Walking || glm::length(walker.goal() - s.stand) > 0.01f) {
            walker.go(s.stand, 0.35f);
            input.posture(false);
        }
        const auto st = walker.update(input, log, random, dt);
        if (st == BotWalker::Status::Failed) return fail(input, log, "cannot be reached (" + walker.failure() + ")");
        if (st == BotWalker::Status::Arrived) {
            walker.stop(input);
            step_ = s.wardrobe ? Step::Doors : Step::Aim;
            timer_ = 0.0f;
        }
        return Result::Busy;
    }
    // Opens the doors one at a time: the first shut one is aimed at and tapped, and nothing is
    // tapped while a leaf swings. Aiming begins once all are open and at rest.
    case Step::Doors: {
        input.release();
        Wardrobe_Interaction* w = s.wardrobe.get();
        Door_Interaction* shut = nullptr;
        bool swinging = false;
        for (auto& h : w->MyDoors)
            if (Door_Interaction* d = h.get()) {
                swinging = swinging || d->moving();
                if (!d->open && !shut) shut = d;
            }
        if (!shut) {
            if (!swinging) {
                step_ = Step::Aim;
                timer_ = 0.0f;
            }
            return Result::Busy;
        }
        if (shut->locked) return fail(input, log, "is locked");
        // The timer restarts at each tap and is tested before the swing, so one door's swing uses
        // up part of the next door's 3 s.
        if (timer_ > kStepTimeout) return fail(input, log, "door not offered");
        if (swinging) return Result::Busy;
        const engine::Vec2 a = BotSenses::anglesTo(leafOf(*shut));
        if (BotWalker::turnToward(input, a.x, a.y, turn) > 0.5f) return Result::Busy;
        // The offer must belong to this very door, or the tap could work its neighbour.
        if (GameObject* o = BotSenses::offeredDoor(); o && BotSenses::within(o, &shut->gameObject())) {
            input.tapAction();
            timer_ = 0.0f;
        }
        return Result::Busy;
    }
    case Step::Aim: {
        input.release();
        if (timer_ > kStepTimeout) return fail(input, log, "not offered");
        engine::BoxCollider* volume = s.bed ? s.bed.get()->MyCollider.get() : s.wardrobe.get()->MyCollider.get();
        const engine::Vec2 a = BotSenses::anglesTo(volumeCentre(volume, *place));
        if (BotWalker::turnToward(input, a.x, a.y, turn) > 0.5f) return Result::Busy;
        // Hiding places refuse the player during an attack, so fail now and let the caller run
        // instead of waiting out the timeout.
        if (MaidSystem::MaidAttacking) return fail(input, log, "refused: the maid is attacking");
        if (GameObject* o = BotSenses::offeredHidingPlace(); o && related(o, place) && !moving()) {
            input.tapAction();
            step_ = Step::Entering;
            timer_ = 0.0f;
        }
        return Result::Busy;
    }
    case Step::Entering:
        // Both flags matter: while the player is still being moved in, the bot does not yet count
        // as hidden.
        if (inside() && !moving()) {
            step_ = Step::Inside;
            log.line("hide: in " + s.name);
            return Result::Hidden;
        }
        // The game gets 1 s to react to the tap; if nothing has begun by then, the tap was not
        // taken.
        if (!inside() && !moving() && timer_ > 1.0f) return fail(input, log, "did not take the player");
        return Result::Busy;
    case Step::Inside: return Result::Hidden;
    case Step::Leaving:
        if (!inside() && !moving()) {
            step_ = Step::Done;
            log.line("hide: out of " + s.name);
            return Result::Out;
        }
        // Starting at 0, comeOut() allows a tap at once. If nothing moves for 1 s the timer goes
        // back to -1, so the next tap comes about 2 s after the last. There is no limit on retries
        // here; BotEvasion gives up after 20 s.
        if (!tapped_ && !moving() && timer_ >= 0.0f) {
            // The action panel's button is the way out, as it was the way in.
            input.tapAction();
            tapped_ = true;
            timer_ = 0.0f;
        } else if (tapped_ && !moving() && timer_ > 1.0f) {
            tapped_ = false; // refused (the maid attacks): tap again later
            timer_ = -1.0f;
        }
        return Result::Busy;
    case Step::Done: return Result::Out;
    case Step::Failed: return Result::Failed;
    }
    return Result::Busy;
}

} // namespace game
