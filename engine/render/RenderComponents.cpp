#include "engine/render/RenderComponents.h"

#include "engine/render/Decal.h"
#include "engine/render/LightGlow.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void linkRenderComponents() {
    (void)Decal::staticType();
    (void)LightGlow::staticType();
    (void)ParticleSystem::staticType();
}

} // namespace engine
