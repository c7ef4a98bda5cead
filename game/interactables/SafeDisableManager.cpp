/*
 * DisablePlayer(true) turns off the safe ray, the crosshair image and the player's controller
 * together, and false turns them back on. A handle that resolves to null is skipped and the rest
 * still switch. The first object to wake claims instance; a later one destroys its own object.
 */
#include "game/interactables/SafeDisableManager.h"

#include "engine/core/Scene.h"
#include "game/interactables/SafeRaycast.h"

namespace game {

MM_REGISTER_TYPE(SafeDisableManager)
void SafeDisableManager::reflect(engine::TypeBuilder<SafeDisableManager>& t) {
    t.field("crosshair", &SafeDisableManager::crosshair)
        .field("player", &SafeDisableManager::player)
        .field("raycastManager", &SafeDisableManager::raycastManager)
        .op("DisablePlayer", &SafeDisableManager::DisablePlayer);
    engine::ClassState::add("SafeDisableManager.instance", [] { instance.reset(); });
}

void SafeDisableManager::awake() {
    if (!instance) instance = this;
    else if (instance.get() != this) scene()->destroy(&gameObject());
}

void SafeDisableManager::onDestroy() {
    // A duplicate removed by awake also ends here and must not clear the first one's handle.
    if (instance.get() == this) instance.reset();
}

void SafeDisableManager::DisablePlayer(bool disable) {
    if (SafeRaycast* ray = raycastManager.get()) ray->setEnabled(!disable);
    if (engine::UiImage* image = crosshair.get()) image->setEnabled(!disable);
    if (engine::Behaviour* controller = player.get()) controller->setEnabled(!disable);
}

} // namespace game
