#include "engine/render/RenderComponents.h"

#include "engine/render/LightGlow.h"

namespace engine {

void linkRenderComponents() {
    (void)LightGlow::staticType();
}

} // namespace engine
