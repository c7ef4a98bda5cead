/*
 * Holds the steps that the spells share. One sink call moves a single frame's distance, so callers
 * repeat it each frame.
 */
#include "game/curses/SpellEffects.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game::spell {

void sink(engine::GameObject* object) {
    if (!object) return;
    object->transform().translate(engine::Vec3(0.0f, -kSinkSpeed * engine::Time::deltaTime(), 0.0f), true);
}

void detach(engine::GameObject* object) {
    // Objects that are already roots are skipped, so repeated calls are harmless.
    if (object && object->transform().parent()) object->transform().setParent(nullptr, true);
}

void destroy(engine::GameObject& object) { object.scene().destroy(&object); }

} // namespace game::spell
