#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class Component;

// Which collider pairs overlap (triggers) or touch (solid contacts) from one physics step to the
// next, and the callbacks that follow: onTriggerEnter on the first step of an overlap,
// onTriggerStay on every later step while it lasts, onTriggerExit on the first step without it
// (or at once when either collider leaves the world); onCollisionEnter on the first step of a
// solid contact. Both sides are told, each with the other collider: the components of the
// collider's object and, when it differs, of its body's object (components that woke, on active
// objects not queued for destroy; like frame callbacks, a component queued for destroy still
// hears them until the end of the frame). Callbacks may destroy or deactivate anything: every
// handle is checked again after each one.
class ContactTracker {
public:
    struct PairKey {
        uint64_t a = 0;
        uint64_t b = 0;
        auto operator<=>(const PairKey&) const = default;
    };
    static PairKey key(const Collider& x, const Collider& y);

    // `stop` reads true once the world is torn down in the middle of a dispatch.
    explicit ContactTracker(const bool& stop) : stop_(stop) {}

    // Detection results of one step, then the callbacks.
    void beginStep();
    // `x` is the trigger whose shape test found `y`; its side is told first.
    void triggerOverlap(Collider& x, Collider& y);
    // `forX` and `forY` are the contact as each side sees it.
    void solidContact(Collider& x, Collider& y, Collision forX, Collision forY);
    void dispatch();

    // The collider leaves the world: exits for every overlap it had, delivered now (unless it
    // is being destroyed without its lifecycle); its contacts are forgotten (touching again later
    // is a new contact).
    void colliderLeft(const Collider& c, bool deliverExits);

    std::size_t triggerPairs() const { return triggers_.size(); }
    std::size_t contactPairs() const { return touching_.size(); }

private:
    enum class Kind { Enter, Stay, Exit };
    struct TriggerPair {
        Handle<Collider> x;
        Handle<Collider> y;
        uint64_t seen = 0;  // the step that last found the overlap
        bool toldX = false; // enter delivered to x's side (so it is owed an exit)
        bool toldY = false;
    };
    using Pairs = std::map<PairKey, TriggerPair>;
    struct TriggerEvent {
        Kind kind;
        PairKey key;
        Pairs::iterator at; // the pair, while no pair has been erased since (see erasures_)
    };
    struct ContactEvent {
        Handle<Collider> x;
        Handle<Collider> y;
        Collision forX;
        Collision forY;
    };

    void deliverExit(TriggerPair pair);
    // `callback`: the Callback bit of what is delivered; components whose type does not override it are skipped.
    template <class F>
    bool deliver(uint32_t callback, const Handle<Collider>& self, const Handle<Collider>& other, F&& call);

    const bool& stop_;
    uint64_t step_ = 0;
    Pairs triggers_;
    // Pairs erased so far, and the count when this step's events were taken: an event's
    // iterator is used only while no other pair has gone, else its pair is looked up again.
    uint64_t erasures_ = 0;
    uint64_t erasuresAtStep_ = 0;
    std::vector<TriggerEvent> triggerEvents_;
    std::vector<TriggerEvent> dispatching_; // the storage dispatch() works in, between steps
    std::set<PairKey> touching_;
    std::set<PairKey> touchingNow_;
    std::vector<ContactEvent> contactEvents_;
};

} // namespace engine
