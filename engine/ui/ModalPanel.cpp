/*
 * Exposes the panel's two settings and finds the first enabled ModalPanel on an object, passing
 * over disabled ones.
 */
#include "engine/ui/ModalPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(ModalPanel)
void ModalPanel::reflect(TypeBuilder<ModalPanel>& t) {
    t.field("Dim", &ModalPanel::Dim).field("HideBehind", &ModalPanel::HideBehind);
}

ModalPanel* ModalPanel::on(const GameObject& object) {
    for (ModalPanel* m : object.getComponents<ModalPanel>())
        if (m->enabled()) return m;
    return nullptr;
}

} // namespace engine
