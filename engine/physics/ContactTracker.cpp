#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ContactTracker::PairKey ContactTracker::key(const Collider& x, const Collider& y) {
    const uint64_t a = x.instanceId();
    const uint64_t b = y.instanceId();
    return a < b ? PairKey{a, b} : PairKey{b, a};
}

void ContactTracker::beginStep() {
    ++step_;
    erasuresAtStep_ = erasures_;
    triggerEvents_.clear();
    touchingNow_.clear();
    contactEvents_.clear();
}

void ContactTracker::triggerOverlap(Collider& x, Collider& y) {
    const PairKey k = key(x, y);
    auto [it, inserted] = triggers_.try_emplace(k);
    TriggerPair& pair = it->second;
    if (inserted) {
        // The side that found the overlap (the trigger) hears first.
        pair.x = &x;
        pair.y = &y;
    }
    if (pair.seen == step_) return; // both colliders are triggers: found from each side
    pair.seen = step_;
    triggerEvents_.push_back({pair.toldX || pair.toldY ? Kind::Stay : Kind::Enter, k, it});
}

void ContactTracker::solidContact(Collider& x, Collider& y, Collision forX, Collision forY) {
    const PairKey k = key(x, y);
    if (!touchingNow_.insert(k).second) return;
    if (!touching_.count(k)) contactEvents_.push_back({&x, &y, std::move(forX), std::move(forY)});
}

template <class F>
bool ContactTracker::deliver(uint32_t callback, const Handle<Collider>& self, const Handle<Collider>& other,
                             F&& call) {
    Collider* s = self.get();
    if (!s || !other || stop_) return !stop_;
    Handle<GameObject> targets[2] = {&s->gameObject(), nullptr};
    if (Rigidbody* body = s->attachedRigidbody(); body && &body->gameObject() != &s->gameObject())
        targets[1] = &body->gameObject();
    for (const auto& target : targets) {
        GameObject* object = target.get();
        if (!object || !(object->componentCallbacks() & callback)) continue; // nobody here hears it
        if (object->destroyQueued() || !object->activeInHierarchy()) continue;
        // Snapshot the receivers: a callback may add or remove components. Only the types that
        // override this callback are told (the rest would do nothing), and they are few, so
        // they are kept on the stack (this runs for every overlap, every step).
        constexpr std::size_t kInline = 8;
        Handle<Component> inlineReceivers[kInline];
        std::vector<Handle<Component>> moreReceivers;
        std::size_t count = 0;
        for (const auto& c : object->components()) {
            if (!(c->type().callbacks & callback)) continue;
            if (count < kInline)
                inlineReceivers[count] = c.get();
            else
                moreReceivers.emplace_back(c.get());
            ++count;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (stop_) return false;
            Collider* o = other.get();
            if (!o) return true;
            Component* c = (i < kInline ? inlineReceivers[i] : moreReceivers[i - kInline]).get();
            if (!c || !c->awoken() || c->gameObject().destroyQueued() || !c->gameObject().activeInHierarchy())
                continue;
            call(*c, *o);
        }
    }
    return !stop_;
}

void ContactTracker::deliverExit(TriggerPair pair) {
    auto exit = [](Component& c, Collider& other) { c.onTriggerExit(other); };
    if (pair.toldX && !deliver(kTriggerExit, pair.x, pair.y, exit)) return;
    if (pair.toldY) deliver(kTriggerExit, pair.y, pair.x, exit);
}

void ContactTracker::dispatch() {
    // This step's contacts become the known ones; the next step starts its own afresh.
    touching_.swap(touchingNow_);
    touchingNow_.clear();

    // Overlaps that ended, first: something that moved from one volume to the next leaves before it enters.
    // (The list is a member so a step allocates nothing; a callback that steps again sees it taken.)
    std::vector<TriggerEvent> events = std::move(dispatching_);
    events.clear();
    for (auto it = triggers_.begin(); it != triggers_.end(); ++it)
        if (it->second.seen != step_) events.push_back({Kind::Exit, it->first, it});
    events.insert(events.end(), triggerEvents_.begin(), triggerEvents_.end());
    triggerEvents_.clear();
    struct GiveBack {
        std::vector<TriggerEvent>& from;
        std::vector<TriggerEvent>& to;
        ~GiveBack() {
            if (to.capacity() < from.capacity()) to.swap(from);
        }
    } giveBack{events, dispatching_};

    // While nothing but the exits below has erased a pair, every event's iterator holds (an
    // exit erases only its own pair, which no other event names).
    uint64_t trusted = erasures_ == erasuresAtStep_ ? erasures_ : ~uint64_t{0};
    for (const TriggerEvent& e : events) {
        if (stop_) return;
        auto it = erasures_ == trusted ? e.at : triggers_.find(e.key);
        if (it == triggers_.end()) continue; // ended by a collider leaving during an earlier callback
        switch (e.kind) {
        case Kind::Exit: {
            if (it->second.seen == step_) break;
            TriggerPair pair = it->second;
            const bool wasTrusted = erasures_ == trusted;
            triggers_.erase(it);
            ++erasures_;
            if (wasTrusted) trusted = erasures_;
            deliverExit(pair);
            break;
        }
        case Kind::Enter: {
            if (it->second.toldX || it->second.toldY) break;
            const Handle<Collider> x = it->second.x;
            const Handle<Collider> y = it->second.y;
            // Marked before the call: an exit during the callback is owed to this side.
            it->second.toldX = true;
            if (!deliver(kTriggerEnter, x, y, [](Component& c, Collider& other) { c.onTriggerEnter(other); })) return;
            if (erasures_ != trusted) {
                it = triggers_.find(e.key);
                if (it == triggers_.end()) break;
            }
            it->second.toldY = true;
            if (!deliver(kTriggerEnter, y, x, [](Component& c, Collider& other) { c.onTriggerEnter(other); })) return;
            break;
        }
        case Kind::Stay: {
            const Handle<Collider> x = it->second.x;
            const Handle<Collider> y = it->second.y;
            const bool toldY = it->second.toldY;
            auto stay = [](Component& c, Collider& other) { c.onTriggerStay(other); };
            if (it->second.toldX && !deliver(kTriggerStay, x, y, stay)) return;
            if (toldY && (erasures_ == trusted || triggers_.count(e.key)) && !deliver(kTriggerStay, y, x, stay))
                return;
            break;
        }
        }
    }

    auto contacts = std::move(contactEvents_);
    contactEvents_.clear();
    for (auto& e : contacts) {
        if (stop_) return;
        if (!e.x || !e.y) continue;
        const PairKey k = key(*e.x, *e.y);
        auto stillTouching = [&] {
            Collider* x = e.x.get();
            Collider* y = e.y.get();
            return x && y && x->inWorld() && y->inWorld() && touching_.count(k);
        };
        if (!stillTouching()) continue;
        if (!deliver(kCollisionEnter, e.x, e.y, [&e](Component& c, Collider&) { c.onCollisionEnter(e.forX); }))
            return;
        if (!stillTouching()) continue;
        if (!deliver(kCollisionEnter, e.y, e.x, [&e](Component& c, Collider&) { c.onCollisionEnter(e.forY); }))
            return;
    }
}

void ContactTracker::colliderLeft(const Collider& c, bool deliverExits) {
    const uint64_t id = c.instanceId();
    std::erase_if(touching_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    std::erase_if(touchingNow_, [id](const PairKey& k) { return k.a == id || k.b == id; });
    std::vector<TriggerPair> ended;
    for (auto it = triggers_.begin(); it != triggers_.end();) {
        if (it->first.a == id || it->first.b == id) {
            ended.push_back(it->second);
            it = triggers_.erase(it);
            ++erasures_;
        } else {
            ++it;
        }
    }
    if (!deliverExits) return;
    for (const TriggerPair& pair : ended) {
        if (stop_) return;
        deliverExit(pair);
    }
}

} // namespace engine
