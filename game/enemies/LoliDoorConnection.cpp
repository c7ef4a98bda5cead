/*
 * Registers the girl ghost's door connection, adding no fields.
 */
#include "game/enemies/LoliDoorConnection.h"

namespace game {

MM_REGISTER_TYPE(LoliDoorConnection)
void LoliDoorConnection::reflect(engine::TypeBuilder<LoliDoorConnection>&) {}

} // namespace game
