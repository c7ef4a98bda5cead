/*
 * Sets the fog switch anew each update, so a value set elsewhere lasts only until the next one.
 */
#include "game/effects/NoFog.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"

namespace game {

MM_REGISTER_TYPE(NoFog)
void NoFog::reflect(engine::TypeBuilder<NoFog>&) {}

void NoFog::update() {
    engine::RenderSettings::setFogEnabled(engine::Time::timeScale() != 0.0f);
}

} // namespace game
