/*
 * Reads and drives a blur strength that lives in a material, not in the component. Until the
 * material is first asked for, the strength comes from the shared named one; after that it comes
 * from a private copy, so changes stay with this blur. Enabled blurs stand in a static list, which
 * strengthFor searches for one scene.
 */
#include "engine/render/ScreenBlur.h"

#include "engine/render/MaterialLibrary.h"

#include <algorithm>
#include <cmath>

namespace engine {

MM_REGISTER_TYPE(ScreenBlur)

void ScreenBlur::reflect(TypeBuilder<ScreenBlur>& t) {
    t.field("Material", &ScreenBlur::Material)
        .property<float>("Strength", &ScreenBlur::strength, &ScreenBlur::setStrength);
}

ComponentList<ScreenBlur>& ScreenBlur::list() {
    static ComponentList<ScreenBlur> blurs;
    return blurs;
}

ScreenBlur::~ScreenBlur() { list().remove(slot_); }

void ScreenBlur::onEnable() { list().add(this, slot_); }

void ScreenBlur::onDisable() { list().remove(slot_); }

std::shared_ptr<Material> ScreenBlur::material() {
    // A new name in Material makes a fresh copy here, and values set on the old copy are not
    // carried over.
    if (!own_ || ownName_ != Material) {
        own_ = std::make_shared<::engine::Material>(*MaterialLibrary::get(Material));
        ownName_ = Material;
    }
    return own_;
}

float ScreenBlur::strength() const {
    if (!own_) {
        // Not touched yet: the named material's own value.
        const float v = MaterialLibrary::get(Material)->getFloat("_BlurScale");
        return std::isfinite(v) ? std::clamp(v, 0.0f, kMaxScale) : 0.0f;
    }
    const float v = own_->getFloat("_BlurScale");
    // The finite check comes first because clamp would let NaN through; infinity also gives 0, not
    // kMaxScale.
    return std::isfinite(v) ? std::clamp(v, 0.0f, kMaxScale) : 0.0f;
}

// Stored as given and limited only on reading: 12 reads back as 8.
void ScreenBlur::setStrength(float scale) { material()->setFloat("_BlurScale", scale); }

float ScreenBlur::strengthFor(const Scene* scene) {
    // Blurs don't add up: strengths 0.5 and 2 give 2.
    float strongest = 0.0f;
    for (const ScreenBlur* b : list().items())
        if (b->scene() == scene && b->isActiveAndEnabled()) strongest = std::max(strongest, b->strength());
    return strongest;
}

} // namespace engine
