/*
 * Keeps a front-to-back list of the frames a pointer can hit and answers queries from it. The
 * first query after invalidate() rebuilds the list, and later ones reuse it. Objects can vanish or
 * be hidden in between, so queries check them again.
 */
#include "engine/ui/UiRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiLayout.h"

namespace engine {

// A pointer handler that is not a pointer area does not count here; it is reached through
// handlerObject from a target on its own object or below it.
bool UiRaycaster::isRaycastTarget(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->RaycastTarget) return true;
        if (const auto* p = dynamic_cast<const PointerHandler*>(c.get()); p && p->isPointerArea()) return true;
    }
    return false;
}

GameObject* UiRaycaster::handlerObject(GameObject& hit, const GameObject& canvasObject) {
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& o = t->gameObject();
        for (const auto& c : o.components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return &o;
        // Tested after the components, so a handler on the canvas object itself still counts, but
        // nothing above it does.
        if (&o == &canvasObject) break;
    }
    return nullptr;
}

void UiRaycaster::rebuild() {
    entries_.clear();
    topModal_.reset();
    for (Canvas* canvas : Canvas::rootsInDrawOrder()) {
        if (!canvas->acceptsInput()) continue;
        const UiFrame whole = canvas->frame();
        UiLayout::walk(canvas->gameObject(), whole, [&](GameObject& o, const UiFrame& f) {
            if (ModalPanel::on(o)) {
                // Everything gathered so far lies behind the panel.
                entries_.clear();
                // Added before the panel's own graphics, so after the reversal it is tried after
                // them. It takes the whole canvas frame, so points beside the panel are caught
                // too.
                entries_.push_back({Handle<GameObject>(&o), Handle<Canvas>(canvas), whole, true});
                topModal_ = &o;
            }
            if (isRaycastTarget(o)) entries_.push_back({Handle<GameObject>(&o), Handle<Canvas>(canvas), f});
            return true;
        });
    }
    // Gathered in drawing order, bottom canvas first: the reverse is topmost first.
    std::reverse(entries_.begin(), entries_.end());
    valid_ = true;
}

std::optional<UiHit> UiRaycaster::raycast(Vec2 windowPoint) {
    if (!valid_) rebuild();
    for (const Entry& e : entries_) {
        GameObject* o = e.object.get();
        Canvas* c = e.canvas.get();
        if (!o || !c || !o->activeInHierarchy()) continue;
        if (!e.frame.contains(windowPoint)) continue;
        UiHit hit;
        hit.hit = o;
        hit.canvas = c;
        // A null target still counts as a hit: the interface took the point. Only nullopt means
        // nothing was there.
        hit.target = e.blocker ? nullptr : handlerObject(*o, c->gameObject());
        return hit;
    }
    return std::nullopt;
}

GameObject* UiRaycaster::topModal() {
    if (!valid_) rebuild();
    GameObject* o = topModal_.get();
    return o && o->activeInHierarchy() ? o : nullptr;
}

} // namespace engine
