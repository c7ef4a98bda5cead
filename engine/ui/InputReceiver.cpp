/*
 * Registers the component and exposes its one field, KeyboardFocus, by name.
 */
#include "engine/ui/InputReceiver.h"

#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(InputReceiver)
void InputReceiver::reflect(TypeBuilder<InputReceiver>& t) { t.field("KeyboardFocus", &InputReceiver::KeyboardFocus); }

} // namespace engine
