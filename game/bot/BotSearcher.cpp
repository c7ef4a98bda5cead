/*
 * Searches one place as a small state machine: walk to a standing point, take the posture, look,
 * open a container if one is in the way, take what is seen, and shut the container again. begin
 * sets up the standing points and update then advances one step per frame, with timer_ counting
 * the time within a step and elapsed_ the whole search. look decides where to go next; an opened
 * container leads back to Walk, so the view is tested afresh. Failures are noted in missed_ and
 * reported at the end, after the closing step.
 */
#include "game/bot/BotSearcher.h"

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/WorldLabel.h"
#include "game/bot/BotInput.h"
#include "game/bot/BotLog.h"
#include "game/bot/BotMemory.h"
#include "game/bot/BotSenses.h"
#include "game/bot/BotWalker.h"
#include "game/interactables/Door_Interaction.h"
#include "game/interactables/SafeController.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr float kSettle = 0.06f;      // s after the view stops: the aim ray's physics steps
constexpr float kPlaceLimit = 35.0f;  // s for one place
constexpr float kTurnFast = 2.0f;     // times the walking turn rate when looking at things

// The tag sits on the piece that was hit, while the Door_Interaction may be on an ancestor, so the
// search climbs from there.
Door_Interaction* containerOf(GameObject* o) {
    if (!o || !o->compareTag("Door")) return nullptr;
    for (; o; o = o->parent())
        if (auto* d = o->getComponent<Door_Interaction>()) return d;
    return nullptr;
}

// Walks the tree below t, without testing t itself. An inactive or dying object is skipped with
// all that hangs under it, so things in a disabled branch are not found.
void collect(engine::Transform& t, std::vector<GameObject*>& out) {
    for (engine::Transform* c : t.children()) {
        GameObject& o = c->gameObject();
        if (!o.activeInHierarchy() || o.destroyQueued()) continue;
        if (BotSearcher::isCollectable(o) || BotSearcher::isNote(o)) out.push_back(&o);
        collect(*c, out);
    }
}

// The face of a container's door that a player looks at to open or shut it: a drawer's front
// board, a cupboard door's leaf.
Vec3 frontOf(Door_Interaction& d) {
    // Fallback for doors without a "Front" collider: the first solid one tagged Door or on the
    // door object itself. Without either, the door's own position serves.
    std::optional<Vec3> any;
    for (engine::Collider* c : d.gameObject().getComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger() || !c->inWorld()) continue;
        if (c->gameObject().name() == "Front") return c->bounds().center();
        if (!any && (c->gameObject().compareTag("Door") || &c->gameObject() == &d.gameObject())) any = c->bounds().center();
    }
    return any ? *any : d.transform().position();
}

// The shut drawer a place rides in, if any.
Door_Interaction* shutDrawerOf(GameObject& target) {
    // The nearest sliding door above the target decides, and hinged doors are climbed past. An
    // open drawer gives null, the same as no drawer.
    for (GameObject* p = target.parent(); p; p = p->parent())
        if (auto* d = p->getComponent<Door_Interaction>();
            d && d->doorMovementType == Door_Interaction::doorType::SlidingDoor)
            return d->open ? nullptr : d;
    return nullptr;
}

} // namespace

bool BotSearcher::isCollectable(const GameObject& o) {
    return o.compareTag("Book of Curses Tool") || o.compareTag("Heal");
}

bool BotSearcher::isNote(const GameObject& o) { return o.name().ends_with("Code Note"); }

std::vector<GameObject*> BotSearcher::visibleThings(GameObject& target) {
    std::vector<GameObject*> all, seen;
    collect(target.transform(), all);
    for (GameObject* o : all) {
        // Notes are tested a centimetre above their position, other things at their centre.
        const Vec3 at = isNote(*o) ? o->transform().position() + Vec3(0.0f, 0.01f, 0.0f) : BotSenses::centreOf(*o);
        if (BotSenses::sees(at, o)) seen.push_back(o);
    }
    return seen;
}

bool BotSearcher::read(GameObject& note, BotMemory& memory, BotLog& log) {
    const std::string colour = BotMemory::colourOf(note.name());
    // A code already known returns false, so the same note is not read or logged twice.
    if (colour.empty() || memory.code(colour)) return false;
    for (engine::WorldLabel* label : note.getComponentsInChildren<engine::WorldLabel>()) {
        memory.readNote(note.name(), label->text());
        if (memory.code(colour)) {
            log.line("note: read the " + colour + " safe's code " + label->text());
            return true;
        }
    }
    return false;
}

GameObject* BotSearcher::safeOf(GameObject* hit) {
    if (!hit || !hit->compareTag("Safe Box")) return nullptr;
    // Returns the object that carries the SafeController, not the part of the door that was hit.
    for (GameObject* o = hit; o; o = o->parent())
        if (o->getComponent<SafeController>()) return o;
    return nullptr;
}

void BotSearcher::begin(BotPlaces::Place& place) {
    // This points into the list BotPlaces holds, so the list must not be rebuilt while a search
    // runs.
    place_ = &place;
    step_ = Step::Walk;
    stands_.clear();
    stand_ = 0;
    if (GameObject* t = place.target.get()) stands_ = BotPlaces::standingPoints(t->transform().position());
    timer_ = 0.0f;
    elapsed_ = 0.0f;
    opens_ = 0;
    opened_.reset();
    toTake_.clear();
    tapped_ = false;
    lockedBy_.reset();
    // No stand has this index, so the first Walk step is sure to give the walker its goal.
    walkingTo_ = -1;
    missed_ = false;
    otherPosture_ = false;
    replanned_ = false;
    // A place in a shut drawer: stand where the drawer's front can be reached first.
    if (GameObject* t = place.target.get())
        if (Door_Interaction* d = shutDrawerOf(*t)) {
            // If the front cannot be reached from anywhere, the standing points for the place
            // itself stay in use.
            auto front = BotPlaces::standingPoints(frontOf(*d));
            if (!front.empty()) stands_ = front;
        }
}

void BotSearcher::nextStand(BotWalker& walker) {
    (void)walker;
    ++stand_;
    step_ = Step::Walk;
    timer_ = 0.0f;
    otherPosture_ = false;
}

// Returns Busy, not Failed: the Close step runs first, and Finished then turns missed_ into
// Failed.
BotSearcher::Result BotSearcher::giveUp() {
    // Shut what this search opened first: a drawer left out stands in the way.
    missed_ = true;
    step_ = Step::Close;
    timer_ = 0.0f;
    return Result::Busy;
}

// The standing points were worked out with the container shut; once it is open, other spots may
// see the place. Done once per search, so opening a second container keeps the current list and
// stand.
void BotSearcher::replan() {
    GameObject* t = place_ ? place_->target.get() : nullptr;
    if (!t || replanned_) return;
    replanned_ = true;
    stands_ = BotPlaces::standingPoints(t->transform().position());
    stand_ = 0;
    walkingTo_ = -1;
    otherPosture_ = false;
}

BotSearcher::Result BotSearcher::update(BotWalker& walker, BotInput& input, BotLog& log, BotRandom& random,
                                        BotMemory& memory, float dt) {
    GameObject* target = place_ ? place_->target.get() : nullptr;
    // A target that has vanished counts as done, since nothing is left to look at.
    if (!target) return Result::Done;
    elapsed_ += dt;
    timer_ += dt;
    // Close and Finished are exempt, or the limit would send the search back to Close on every
    // frame. Close has its own limit of 1.5 s.
    if (elapsed_ > kPlaceLimit && step_ != Step::Close && step_ != Step::Finished) {
        input.release();
        log.line("search: " + place_->name + " took too long");
        missed_ = true;
        step_ = Step::Close; // what was opened is shut again on the way out
        timer_ = 0.0f;
    }
    const Vec3 point = target->transform().position() + Vec3(0.0f, 0.03f, 0.0f);
    switch (step_) {
    case Step::Walk: {
        // Also reached at once when no standing point was found, which ends the search as failed.
        if (stand_ >= stands_.size()) return giveUp();
        // The walker is given its goal once per stand; doing so each frame would restart the walk.
        if (walkingTo_ != static_cast<int>(stand_)) {
            walker.go(stands_[stand_].feet, 0.12f);
            walkingTo_ = static_cast<int>(stand_);
            // Walking is quicker upright.
            input.posture(false);
        }
        const BotWalker::Status s = walker.update(input, log, random, dt);
        if (s == BotWalker::Status::Arrived) {
            step_ = Step::Posture;
            timer_ = 0.0f;
        } else if (s == BotWalker::Status::Failed) {
            log.line("search: cannot stand at spot " + std::to_string(stand_ + 1) + " of " + place_->name + " (" +
                     walker.failure() + ")");
            nextStand(walker);
            if (stand_ >= stands_.size()) return giveUp();
        }
        return Result::Busy;
    }
    case Step::Posture:
        input.release();
        // The posture is asked for only in the first 0.05 s; the rest of the 0.4 s lets the body
        // finish moving before the view is judged.
        if (timer_ < 0.05f) input.posture(stands_[stand_].crouch);
        if (timer_ > 0.4f) {
            step_ = Step::Look;
            timer_ = 0.0f;
        }
        return Result::Busy;
    case Step::Look: {
        input.release();
        const engine::Vec2 a = BotSenses::anglesTo(point);
        if (BotWalker::turnToward(input, a.x, a.y, BotWalker::kTurnRate * kTurnFast * dt) > 0.5f) {
            // Restarted while the view is still turning, so kSettle counts from the moment the aim
            // has come to rest.
            timer_ = 0.0f;
            return Result::Busy;
        }
        if (timer_ < kSettle) return Result::Busy;
        return look(input, log, memory);
    }
    case Step::OpenContainer: {
        Door_Interaction* d = opened_.get();
        // The container is gone, so look again from the same stand.
        if (!d) {
            step_ = Step::Look;
            return Result::Busy;
        }
        if (tapped_) {
            // The door gets 0.8 s to move before the bot walks and looks again.
            if (timer_ > 0.8f) {
                tapped_ = false;
                timer_ = 0.0f;
                replan();
                step_ = Step::Walk;
            }
            return Result::Busy;
        }
        const engine::Vec2 a = BotSenses::anglesTo(aimPoint_);
        if (BotWalker::turnToward(input, a.x, a.y, BotWalker::kTurnRate * kTurnFast * dt) > 0.5f) return Result::Busy;
        // Tap only when the door on offer belongs to this container; otherwise the tap would work
        // a neighbouring one.
        if (GameObject* offered = BotSenses::offeredDoor(); offered && BotSenses::within(offered, &d->gameObject())) {
            input.tapAction();
            tapped_ = true;
            timer_ = 0.0f;
            ++opens_;
        } else if (timer_ > 1.0f) {
            // Not offered within a second, turning included. Forgetting the container keeps the
            // Close step from trying to shut it.
            opened_.reset();
            nextStand(walker);
        }
        return Result::Busy;
    }
    case Step::Take:
        takeStep(input, log, memory, dt);
        return Result::Busy;
    case Step::Close: {
        Door_Interaction* d = opened_.get();
        // Nothing was opened, it is shut already, or it could not be aimed at in time: the search
        // ends either way.
        if (!d || !d->open || timer_ > 1.5f) {
            step_ = Step::Finished;
            return Result::Busy;
        }
        const engine::Vec2 a = BotSenses::anglesTo(frontOf(*d));
        if (BotWalker::turnToward(input, a.x, a.y, BotWalker::kTurnRate * kTurnFast * dt) > 0.5f) return Result::Busy;
        if (GameObject* offered = BotSenses::offeredDoor(); offered && BotSenses::within(offered, &d->gameObject())) {
            input.tapAction();
            // The tap is trusted; the bot does not wait to see the door shut.
            step_ = Step::Finished;
        }
        return Result::Busy;
    }
    case Step::Finished:
        return missed_ ? Result::Failed : Result::Done;
    }
    return Result::Busy;
}

// Decides the next step from what lies between the eyes and the place. A shut drawer comes first,
// then anything blocking the view, and only with a clear view are the things there read or queued.
BotSearcher::Result BotSearcher::look(BotInput& input, BotLog& log, BotMemory& memory) {
    (void)input;
    GameObject* target = place_->target.get();
    const Vec3 point = target->transform().position() + Vec3(0.0f, 0.03f, 0.0f);
    const Vec3 eye = BotSenses::eye();
    const Vec3 d = point - eye;
    const float length = glm::length(d);
    std::optional<engine::RaycastHit> hit;
    // The ray stops 5 cm short so that the surface the place lies on does not count as an
    // obstacle. The 6 cm test keeps its length above zero: at 0.07 m the ray is 0.02 m long, and
    // anything nearer than the limit counts as a clear view.
    if (length > 0.06f) hit = engine::Physics::raycast(eye, d / length, length - 0.05f);
    GameObject* in = hit && glm::length(hit->point - point) > BotSenses::kNearEnough ? hit->gameObject : nullptr;
    // opens_ rises with each tap on a container, so a search opens two at most and cannot go round
    // for ever on one that stays shut.
    if (Door_Interaction* drawer = shutDrawerOf(*target); drawer && opens_ < 2) {
        opened_ = drawer;
        aimPoint_ = frontOf(*drawer);
        tapped_ = false;
        step_ = Step::OpenContainer;
        timer_ = 0.0f;
        return Result::Busy;
    }
    // Parts of the target itself and things that can be taken do not count as hiding the place.
    if (in && !BotSenses::within(in, target) && !isCollectable(*in)) {
        if (Door_Interaction* c = containerOf(in); c && !c->open && opens_ < 2) {
            opened_ = c;
            aimPoint_ = hit->point;
            tapped_ = false;
            step_ = Step::OpenContainer;
            timer_ = 0.0f;
            return Result::Busy;
        }
        if (GameObject* safe = safeOf(in)) {
            lockedBy_ = safe;
            log.line("search: " + place_->name + " is behind the door of " + safe->name());
            return Result::Locked;
        }
        // Something else stands in the view: crouching or standing may see past it, else
        // another spot.
        if (!otherPosture_) {
            otherPosture_ = true;
            // Changed in the list itself, because the Posture step reads it from there.
            // otherPosture_ limits this to one change per stand.
            stands_[stand_].crouch = !stands_[stand_].crouch;
            step_ = Step::Posture;
            timer_ = 0.0f;
            return Result::Busy;
        }
        log.line("search: " + in->path() + " hides " + place_->name + " from spot " + std::to_string(stand_ + 1));
        otherPosture_ = false;
        ++stand_;
        timer_ = 0.0f;
        step_ = Step::Walk;
        // When the stands run out, giveUp replaces the Walk step just set with Close.
        return stand_ < stands_.size() ? Result::Busy : giveUp();
    }
    toTake_.clear();
    for (GameObject* o : visibleThings(*target)) {
        // A note needs no tap: seeing it is enough to read it. The other things are queued for the
        // Take step.
        if (isNote(*o)) read(*o, memory, log);
        else toTake_.emplace_back(o);
    }
    step_ = toTake_.empty() ? Step::Close : Step::Take;
    timer_ = 0.0f;
    tapped_ = false;
    return Result::Busy;
}

void BotSearcher::takeStep(BotInput& input, BotLog& log, BotMemory& memory, float dt) {
    (void)dt;
    // Handles to objects that no longer exist are dropped before the front one is used.
    while (!toTake_.empty() && !toTake_.front()) {
        toTake_.erase(toTake_.begin());
        tapped_ = false;
    }
    if (toTake_.empty()) {
        step_ = Step::Close;
        timer_ = 0.0f;
        return;
    }
    GameObject* item = toTake_.front().get();
    if (tapped_) {
        // Still there a moment after the tap: the tap met something else.
        if (timer_ > 0.3f) {
            tapped_ = false;
            timer_ = 0.0f;
        }
        return;
    }
    // Two aims share the 1.6 s an item gets: its centre for the first 0.8 s, then a point 2 cm
    // above its position, for shapes whose centre is not offered.
    const Vec3 at = timer_ < 0.8f ? BotSenses::centreOf(*item) : item->transform().position() + Vec3(0.0f, 0.02f, 0.0f);
    const engine::Vec2 a = BotSenses::anglesTo(at);
    if (BotWalker::turnToward(input, a.x, a.y, BotWalker::kTurnRate * kTurnFast * dt) > 0.3f) return;
    // The item on offer must be this very one, or the tap would act on something else.
    if (BotSenses::offeredItem() == item) {
        const std::string name = item->name();
        const bool heal = item->compareTag("Heal");
        input.tapAction();
        tapped_ = true;
        timer_ = 0.0f;
        // The item counts as taken on the tap itself. Heals are just counted, while tools are
        // recorded by name.
        if (heal) ++memory.healsTaken;
        else memory.took(name);
        log.line("take: " + name + " (held: " + memory.summary() + ")");
        toTake_.erase(toTake_.begin());
        tapped_ = false;
        return;
    }
    if (timer_ > 1.6f) {
        log.line("take: " + item->path() + " is not offered from spot " + std::to_string(stand_ + 1));
        // Giving up on one item leaves the rest of the queue to be taken; the next one starts with
        // a fresh timer.
        toTake_.erase(toTake_.begin());
        timer_ = 0.0f;
        missed_ = true; // come back for it
    }
}

} // namespace game
