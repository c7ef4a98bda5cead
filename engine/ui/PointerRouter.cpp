/*
 * Tracks held pointers and sends their events to the object each one went down on. down raycasts
 * and stores the target; move and up go to that stored target and raycast only to learn whether
 * the pointer is still over it. Targets are kept as handles and looked up before use, so an object
 * that is gone gets no events. Handlers may change the interface, so the raycaster is invalidated
 * after each delivery.
 */
#include "engine/ui/PointerRouter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

PointerRouter::Pointer* PointerRouter::find(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

const PointerRouter::Pointer* PointerRouter::find(int id) const {
    for (const auto& p : pointers_)
        if (p.id == id) return &p;
    return nullptr;
}

bool PointerRouter::over(const Pointer& p, Vec2 position) {
    GameObject* target = p.target.get();
    if (!target) return false;
    const auto hit = raycaster_.raycast(position);
    // False when something else is hit first, even if the position lies within the target's
    // rectangle.
    return hit && hit->target == target;
}

void PointerRouter::deliver(GameObject& target, Kind kind, const PointerEvent& event) {
    // Handlers may switch objects on and off or add components: collect first, check each.
    std::vector<Handle<Component>> handlers;
    for (const auto& c : target.components())
        if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        Component* c = h.get();
        // A handler that ran earlier in this loop may have removed or disabled this component.
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<PointerHandler*>(c);
        switch (kind) {
        case Kind::Down: handler->onPointerDown(event); break;
        case Kind::Move: handler->onPointerMove(event); break;
        case Kind::Up: handler->onPointerUp(event); break;
        }
    }
    // Whatever the handlers did may have moved, shown or hidden interface objects.
    raycaster_.invalidate();
}

void PointerRouter::down(int id, Vec2 position) {
    if (find(id)) up(id, position); // a down we never saw lift: finish it first
    used_ = true;
    if (!firstDown_) firstDown_ = position;
    Pointer p;
    p.id = id;
    p.position = p.pressPosition = position;
    const auto hit = raycaster_.raycast(position);
    GameObject* target = hit ? hit->target : nullptr;
    p.target = target;
    p.inside = target != nullptr;
    // Stored before handlers run, so one that asks isDown or target already sees this pointer. It
    // is stored without a target too, so sliding onto an object later does not press it.
    pointers_.push_back(p);
    if (!target) return;
    if (Selectable* s = target->getComponent<Selectable>()) pressedSelectable_ = s;
    PointerEvent e{id, position, position, Vec2(0.0f), true};
    deliver(*target, Kind::Down, e);
}

void PointerRouter::move(int id, Vec2 position) {
    Pointer* p = find(id);
    if (!p) return;
    const Vec2 delta = position - p->position;
    p->position = position;
    GameObject* target = p->target.get();
    if (!target) return;
    p->inside = over(*p, position);
    PointerEvent e{id, position, p->pressPosition, delta, p->inside};
    // p is not used after this: a handler that calls back into the router could change pointers_
    // and leave it dangling.
    deliver(*target, Kind::Move, e);
}

void PointerRouter::up(int id, Vec2 position) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it == pointers_.end()) return;
    Pointer p = *it;
    // Erased before delivery, so during the up handlers isDown is already false for this id.
    pointers_.erase(it);
    GameObject* target = p.target.get();
    // A target switched off while held gets no up event, but the pointer is forgotten all the
    // same.
    if (!target || !target->activeInHierarchy()) return;
    const bool inside = over(p, position);
    PointerEvent e{id, position, p.pressPosition, position - p.position, inside};
    deliver(*target, Kind::Up, e);
}

void PointerRouter::cancelAll() {
    // used_ and firstDown_ are left alone; takeUsed and beginFrame clear those.
    pointers_.clear();
    hover_.reset();
    pressedSelectable_.reset();
}

void PointerRouter::setHover(std::optional<Vec2> mouse) {
    if (!mouse) {
        hover_.reset();
        return;
    }
    const auto hit = raycaster_.raycast(*mouse);
    hover_ = hit ? hit->target : nullptr;
}

bool PointerRouter::isDown(int id) const { return find(id) != nullptr; }

std::optional<Vec2> PointerRouter::position(int id) const {
    if (const Pointer* p = find(id)) return p->position;
    return std::nullopt;
}

bool PointerRouter::pressing(const GameObject& object) const {
    for (const auto& p : pointers_)
        if (p.inside && p.target.get() == &object) return true;
    return false;
}

GameObject* PointerRouter::target(int id) const {
    const Pointer* p = find(id);
    return p ? p->target.get() : nullptr;
}

Selectable* PointerRouter::takePressedSelectable() {
    Selectable* s = pressedSelectable_.get();
    pressedSelectable_.reset();
    return s;
}

bool PointerRouter::takeUsed() {
    const bool used = used_;
    used_ = false;
    return used;
}

} // namespace engine
