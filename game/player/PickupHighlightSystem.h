#pragma once

#include "engine/core/Reflect.h"
#include "engine/render/OutlineHighlight.h"

namespace game {

// Outlines the pickup under the crosshair (a Book of Curses item or a heal, as the aim selected
// it) with the OutlineHighlight on it, so the player sees what a tap would take; the outline
// goes when the aim leaves it.
class PickupHighlightSystem : public engine::Behaviour {
    MM_COMPONENT(PickupHighlightSystem, engine::Behaviour)

public:
    void update() override;
    void onDisable() override;

private:
    void show(engine::OutlineHighlight* highlight);
    engine::Handle<engine::OutlineHighlight> shown_;
};

} // namespace game
