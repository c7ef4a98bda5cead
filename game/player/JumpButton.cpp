/*
 * Registers the jump widget and binds its pressed state by name.
 */
#include "game/player/JumpButton.h"

namespace game {

MM_REGISTER_TYPE(JumpButton)
void JumpButton::reflect(engine::TypeBuilder<JumpButton>& t) { t.field("Pressed", &JumpButton::Pressed); }

} // namespace game
