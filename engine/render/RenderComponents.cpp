/*
 * Names four component types and discards the results: the reference alone makes the linker keep
 * their object files from a static library.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Decal.h"
#include "engine/render/LightGlow.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenBlur.h"

namespace engine {

void linkRenderComponents() {
    (void)Decal::staticType();
    (void)LightGlow::staticType();
    (void)ParticleSystem::staticType();
    (void)ScreenBlur::staticType();
}

} // namespace engine
