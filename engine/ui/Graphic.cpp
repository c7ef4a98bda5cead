/*
 * Exposes a graphic's fields by name, lets animation clips write the channels of Color one at a
 * time, and works out the final colour from Color and the tint.
 */
#include "engine/ui/Graphic.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(Graphic)
void Graphic::reflect(TypeBuilder<Graphic>& t) {
    t.field("Color", &Graphic::Color).field("RaycastTarget", &Graphic::RaycastTarget);
    // Clips fade and tint widgets ("color.a" on a logo, a blinking mark).
    const char* channels[] = {"color.r", "color.g", "color.b", "color.a"};
    for (int i = 0; i < 4; ++i)
        AnimatedProperty::define(channels[i], [i](GameObject& o, float v) {
            if (auto* g = o.getComponent<Graphic>()) {
                float* c[] = {&g->Color.r, &g->Color.g, &g->Color.b, &g->Color.a};
                *c[i] = v;
            }
        });
}

Vec4 Graphic::drawColor() const {
    const engine::Color c = Color * tint_;
    // Only the product is clamped, so a Color channel of 2 under a tint of 0.5 gives 1.
    return glm::clamp(c.toVec4(), Vec4(0.0f), Vec4(1.0f));
}

} // namespace engine
