#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/ComponentList.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

// Blurs the frame's picture of the scene (not the interface drawn over it) as strongly as its
// material's "_BlurScale" says: 0 sharp, up to 1 the blur blends in, 1 a soft blur (a Gaussian
// about 1/100 of the picture's height wide), more spreads it further, up to kMaxScale. Put it
// on the camera that draws the scene; the game drives "_BlurScale" at run time. The material is
// this blur's own copy of the named one, so a scene that loads again starts from the designer's
// value.
//
// On the GPU the blur is a pass of its own over the finished picture (GlScreenBlur), on both
// quality levels; headless nothing is drawn, but the strength is still reported (stats).
class ScreenBlur final : public Component {
    MM_COMPONENT(ScreenBlur, Component)

public:
    static constexpr float kMaxScale = 8.0f;

    ScreenBlur() = default;
    ~ScreenBlur() override;

    std::string Material = "screen-blur"; // its "_BlurScale" is the strength

    // This blur's own copy of the named material, made on first use.
    std::shared_ptr<::engine::Material> material();
    // "_BlurScale" limited to 0..kMaxScale (anything not finite: 0).
    float strength() const;
    // Sets "_BlurScale" (the console's "Strength").
    void setStrength(float scale);

    // The strongest enabled blur of `scene` (0: none).
    static float strengthFor(const Scene* scene);

    void onEnable() override;
    void onDisable() override;

private:
    static ComponentList<ScreenBlur>& list();
    std::size_t slot_ = ComponentList<ScreenBlur>::kNone;
    mutable std::shared_ptr<::engine::Material> own_;
    mutable std::string ownName_;
};

} // namespace engine
