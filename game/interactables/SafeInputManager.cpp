/*
 * Publishes the first manager to wake as the shared instance that the safe scripts look up; a
 * later one destroys its own object.
 */
#include "game/interactables/SafeInputManager.h"

#include "engine/core/Scene.h"

namespace game {

MM_REGISTER_TYPE(SafeInputManager)
void SafeInputManager::reflect(engine::TypeBuilder<SafeInputManager>& t) {
    t.field("openKey", &SafeInputManager::openKey)
        .field("closeKey", &SafeInputManager::closeKey)
        .field("triggerInteractKey", &SafeInputManager::triggerInteractKey);
    engine::ClassState::add("SafeInputManager.instance", [] { instance.reset(); });
}

void SafeInputManager::awake() {
    if (instance) {
        if (instance.get() != this) scene()->destroy(&gameObject());
        return;
    }
    instance = this;
}

void SafeInputManager::onDestroy() {
    // Without the comparison, a removed duplicate would clear the handle of the manager still in
    // use.
    if (instance.get() == this) instance.reset();
}

} // namespace game
