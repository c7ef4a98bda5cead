#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/UiImage.h"

namespace game {

class SafeItemController;

// A forward ray from its object that finds safe parts tagged "InteractiveObject", reddens the
// crosshair over them and opens the hit safe's screen while SafeInputManager.openKey is set.
// Nothing in the game sets openKey: the touch game opens safes through SafeTrigger.
class SafeRaycast : public engine::Behaviour {
    MM_COMPONENT(SafeRaycast, engine::Behaviour)

public:
    std::int32_t rayLength = 10; // m
    std::uint32_t layerMaskInteract = 0xFFFFFFFFu;
    std::string exludeLayerName;
    engine::Handle<SafeItemController> raycasted_obj;
    engine::Handle<engine::UiImage> crosshair;
    bool isCrosshairActive = false;
    bool doOnce = false;

    static constexpr const char* kInteractableTag = "InteractiveObject";

    void update() override;

private:
    void setCrosshairRed(bool red);
};

} // namespace game
