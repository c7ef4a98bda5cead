/*
 * Follows the aimed pickup each update and moves the outline to it, with a curse item taking
 * precedence over a heal. show() remembers the lit outline, so that one can be switched off when
 * the aim changes or the component is disabled.
 */
#include "game/player/PickupHighlightSystem.h"

#include "engine/core/GameObject.h"
#include "game/player/PlayerActionSystem.h"

namespace game {

MM_REGISTER_TYPE(PickupHighlightSystem)
void PickupHighlightSystem::reflect(engine::TypeBuilder<PickupHighlightSystem>&) {}

void PickupHighlightSystem::update() {
    engine::GameObject* aimed = PlayerActionSystem::MyBookOfCursesTool.get();
    if (!aimed) aimed = PlayerActionSystem::MyHeal.get();
    engine::OutlineHighlight* h = nullptr;
    // An inactive pickup yields no highlight, which makes show() clear the old one.
    if (aimed && aimed->activeInHierarchy()) h = aimed->getComponentInParent<engine::OutlineHighlight>();
    show(h);
}

void PickupHighlightSystem::onDisable() { show(nullptr); }

void PickupHighlightSystem::show(engine::OutlineHighlight* highlight) {
    engine::OutlineHighlight* old = shown_.get();
    // An unchanged target needs no work, so the highlight is switched only on a change.
    if (old == highlight) return;
    if (old) old->setHighlighted(false);
    if (highlight) highlight->setHighlighted(true);
    shown_ = highlight;
}

} // namespace game
