/*
 * Registers the heal amount component and binds its value by name.
 */
#include "game/player/HealConnection.h"

namespace game {

MM_REGISTER_TYPE(HealConnection)
void HealConnection::reflect(engine::TypeBuilder<HealConnection>& t) {
    t.field("HealAmount", &HealConnection::HealAmount);
}

} // namespace game
