/*
 * Ties a highlight to the shared list of enabled highlights: enabling adds it, disabling or
 * destroying it removes it. Being in that list is not enough to be drawn, since drawn() also wants
 * the switch on.
 */
#include "engine/render/OutlineHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

MM_REGISTER_TYPE(OutlineHighlight)

void OutlineHighlight::reflect(TypeBuilder<OutlineHighlight>& t) {
    t.field("Color", &OutlineHighlight::Color)
        .field("Width", &OutlineHighlight::Width)
        .field("FillAlpha", &OutlineHighlight::FillAlpha)
        .property<bool>("Highlighted", &OutlineHighlight::highlighted, &OutlineHighlight::setHighlighted);
}

ComponentList<OutlineHighlight>& OutlineHighlight::list() {
    // Built on the first call, so it does not depend on the order in which other statics are
    // initialised.
    static ComponentList<OutlineHighlight> highlights;
    return highlights;
}

OutlineHighlight::~OutlineHighlight() { list().remove(slot_); }

void OutlineHighlight::onEnable() { list().add(this, slot_); }

void OutlineHighlight::onDisable() { list().remove(slot_); }

void OutlineHighlight::onValidate() {
    const std::string where = "OutlineHighlight on " + gameObject().path() + ": ";
    // NaN compares false with everything, so the range test alone would let it through.
    if (!std::isfinite(Width) || Width < 0.0f) {
        Log::warning(where + "Width must be 0 or more; using 0 (fill only)");
        Width = 0.0f;
    }
    if (!std::isfinite(FillAlpha) || FillAlpha < 0.0f || FillAlpha > 1.0f) {
        Log::warning(where + "FillAlpha must lie in 0..1; clamped");
        // std::clamp would return NaN unchanged, so non-finite values become 0: 1.5 turns into 1,
        // but infinity into 0.
        FillAlpha = std::isfinite(FillAlpha) ? std::clamp(FillAlpha, 0.0f, 1.0f) : 0.0f;
    }
}

bool OutlineHighlight::drawn() const { return highlighted_ && isActiveAndEnabled(); }

std::vector<const MeshRenderer*> OutlineHighlight::renderers() const {
    // Collected afresh on each call; the pointers are borrowed from the objects below.
    std::vector<const MeshRenderer*> out;
    for (MeshRenderer* r : gameObject().getComponentsInChildren<MeshRenderer>(false))
        if (r->isActiveAndEnabled() && r->Visible) out.push_back(r);
    return out;
}

} // namespace engine
