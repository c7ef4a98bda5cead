/*
 * Casts one ray per frame from its object along the forward direction and turns a tagged hit into
 * a red crosshair and, while openKey is set, a request to show the safe's screen. doOnce and
 * isCrosshairActive carry the aim between frames, so the component lookup and the colour change
 * happen when the aim starts, and the white colour returns when it ends.
 */
#include "game/interactables/SafeRaycast.h"

#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/interactables/SafeInputManager.h"
#include "game/interactables/SafeItemController.h"

namespace game {

MM_REGISTER_TYPE(SafeRaycast)
void SafeRaycast::reflect(engine::TypeBuilder<SafeRaycast>& t) {
    t.field("rayLength", &SafeRaycast::rayLength)
        .field("layerMaskInteract", &SafeRaycast::layerMaskInteract)
        .field("exludeLayerName", &SafeRaycast::exludeLayerName)
        .field("raycasted_obj", &SafeRaycast::raycasted_obj)
        .field("crosshair", &SafeRaycast::crosshair)
        .field("isCrosshairActive", &SafeRaycast::isCrosshairActive)
        .field("doOnce", &SafeRaycast::doOnce);
}

void SafeRaycast::update() {
    std::uint32_t mask = layerMaskInteract;
    if (!exludeLayerName.empty())
        if (auto layer = engine::Layers::index(exludeLayerName)) mask |= 1u << *layer;
    const auto hit = engine::Physics::raycast(transform().position(), transform().forward(), static_cast<float>(rayLength), mask);
    if (hit && hit->gameObject && hit->gameObject->compareTag(kInteractableTag)) {
        if (!doOnce) {
            raycasted_obj = hit->gameObject->getComponent<SafeItemController>();
            setCrosshairRed(true);
        }
        isCrosshairActive = true;
        doOnce = true;
        SafeInputManager* input = SafeInputManager::instance.get();
        // The flag is read but not cleared, so the request repeats each frame while it stays set.
        if (input && input->openKey)
            if (SafeItemController* item = raycasted_obj.get()) item->ShowSafeLock();
        return;
    }
    // Runs once after the aim is lost; clearing doOnce lets the next hit look up its component
    // again.
    if (isCrosshairActive) {
        setCrosshairRed(false);
        doOnce = false;
        isCrosshairActive = false;
    }
}

void SafeRaycast::setCrosshairRed(bool red) {
    if (engine::UiImage* image = crosshair.get())
        image->Color = red ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
}

} // namespace game
