/*
 * Keeps an event object switched off until the count reaches kDwell, then switches it on.
 */
#include "game/horror/HorrorActionArea.h"

#include "engine/core/Time.h"
#include "game/horror/HorrorActionFrame.h"

namespace game {

MM_REGISTER_TYPE(HorrorActionArea)
void HorrorActionArea::reflect(engine::TypeBuilder<HorrorActionArea>& t) {
    t.field("HorrorAction", &HorrorActionArea::HorrorAction);
}

void HorrorActionArea::start() {
    engine::setActiveIfAlive(HorrorAction.get(), false);
    Action = false;
}

void HorrorActionArea::update() {
    const float dt = engine::Time::deltaTime();
    if (!horror::EventTimer(Timer, Action, kDwell, dt)) return;
    if (Timer >= kDwell) {
        Timer += dt;
        // Repeated on every later frame that passes the gate, so an object switched off elsewhere
        // comes back on.
        engine::setActiveIfAlive(HorrorAction.get(), true);
    }
}

} // namespace game
