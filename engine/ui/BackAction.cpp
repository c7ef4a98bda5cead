/*
 * Looks up the Button on its own object anew on each call, and logs an error at validation if
 * there is none.
 */
#include "engine/ui/BackAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

namespace engine {

MM_REGISTER_TYPE(BackAction)
void BackAction::reflect(TypeBuilder<BackAction>& t) {}

Button* BackAction::button() const { return gameObject().getComponent<Button>(); }

void BackAction::onValidate() {
    if (!button()) Log::error("BackAction on '" + gameObject().path() + "' has no Button on its object");
}

} // namespace engine
