/*
 * Passes a request to show the safe's screen on to the linked controller, or drops it when the
 * handle resolves to null.
 */
#include "game/interactables/SafeItemController.h"

#include "game/interactables/SafeController.h"

namespace game {

MM_REGISTER_TYPE(SafeItemController)
void SafeItemController::reflect(engine::TypeBuilder<SafeItemController>& t) {
    t.field("_safeController", &SafeItemController::_safeController).op("ShowSafeLock", &SafeItemController::ShowSafeLock);
}

void SafeItemController::ShowSafeLock() {
    if (SafeController* controller = _safeController.get()) controller->ShowSafeLock();
}

} // namespace game
