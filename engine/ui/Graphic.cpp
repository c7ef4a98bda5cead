#include "engine/ui/Graphic.h"

#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(Graphic)
void Graphic::reflect(TypeBuilder<Graphic>& t) {
    t.field("Color", &Graphic::Color).field("RaycastTarget", &Graphic::RaycastTarget);
}

Vec4 Graphic::drawColor() const {
    const engine::Color c = Color * tint_;
    return glm::clamp(c.toVec4(), Vec4(0.0f), Vec4(1.0f));
}

} // namespace engine
