/*
 * Switches the owning object's active flag through three operations that reflect registers by
 * name.
 */
#include "engine/core/ActivationSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(ActivationSwitch)
void ActivationSwitch::reflect(TypeBuilder<ActivationSwitch>& t) {
    t.op("Show", &ActivationSwitch::Show).op("Hide", &ActivationSwitch::Hide).op("Toggle", &ActivationSwitch::Toggle);
}

void ActivationSwitch::Show() { gameObject().setActive(true); }
void ActivationSwitch::Hide() { gameObject().setActive(false); }
// Flips the object's own flag, not its state in the hierarchy, so it works the same under an
// inactive parent.
void ActivationSwitch::Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

} // namespace engine
