/*
 * Turns the shared tap flag into a request to show the linked safe. The enter and exit callbacks
 * maintain canUse, and update polls it together with the flag.
 */
#include "game/interactables/SafeTrigger.h"

#include "engine/physics/Collider.h"
#include "game/interactables/SafeInputManager.h"
#include "game/interactables/SafeItemController.h"

namespace game {

MM_REGISTER_TYPE(SafeTrigger)
void SafeTrigger::reflect(engine::TypeBuilder<SafeTrigger>& t) {
    t.field("_safeItemController", &SafeTrigger::_safeItemController).field("canUse", &SafeTrigger::canUse);
}

void SafeTrigger::update() {
    SafeInputManager* input = SafeInputManager::instance.get();
    // The tap is not consumed here: the request goes out again each frame until the flag drops or
    // the player leaves.
    if (!canUse || !input || !input->triggerInteractKey) return;
    if (SafeItemController* item = _safeItemController.get()) item->ShowSafeLock();
}

void SafeTrigger::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) canUse = true;
}

void SafeTrigger::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Player")) canUse = false;
}

} // namespace game
