#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/ComponentList.h"

#include <vector>

namespace engine {

class MeshRenderer;

// Outlines every mesh renderer below its object in a flat colour, drawn over everything else, so
// the outline shows through walls. Nothing is drawn unless the component is enabled and its
// highlight is switched on: a game can keep it disabled in a scene and turn it on for a while.
class OutlineHighlight final : public Component {
    MM_COMPONENT(OutlineHighlight, Component)

public:
    OutlineHighlight() = default;
    ~OutlineHighlight() override;

    ::engine::Color Color{1.0f, 0.35f, 0.1f, 1.0f};
    float Width = 4.0f;       // pixels at 1080 lines; scales with the view's height
    float FillAlpha = 0.12f;  // 0..1: a faint fill of the shape inside the outline

    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool on) { highlighted_ = on; }
    // Enabled, active and switched on.
    bool drawn() const;

    // The enabled renderers below this object, its own included (inactive ones left out).
    std::vector<const MeshRenderer*> renderers() const;

    // Every enabled highlight of every scene (the scene renderer filters by scene).
    static const std::vector<OutlineHighlight*>& enabledHighlights() { return list().items(); }

    void onEnable() override;
    void onDisable() override;
    void onValidate() override;

private:
    static ComponentList<OutlineHighlight>& list();
    std::size_t slot_ = ComponentList<OutlineHighlight>::kNone;
    bool highlighted_ = false;
};

} // namespace engine
