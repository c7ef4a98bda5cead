/*
 * Registers the maid's door connection, with no reflected fields added.
 */
#include "game/enemies/MaidDoorConnection.h"

namespace game {

MM_REGISTER_TYPE(MaidDoorConnection)
void MaidDoorConnection::reflect(engine::TypeBuilder<MaidDoorConnection>&) {}

} // namespace game
