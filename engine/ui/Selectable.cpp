/*
 * Stores the new selection state before handing it to the widget's applySelectionState override;
 * reflection exposes Interactable alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Reflect.h"

namespace engine {

MM_REGISTER_TYPE(Selectable)
void Selectable::reflect(TypeBuilder<Selectable>& t) { t.field("Interactable", &Selectable::Interactable); }

void Selectable::setSelectionState(SelectionState state) {
    state_ = state;
    applySelectionState(state);
}

} // namespace engine
