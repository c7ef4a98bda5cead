#pragma once

#include "engine/core/Component.h"
#include "engine/core/Types.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The base of widgets the player operates and the keyboard or gamepad can focus: buttons,
// sliders and toggles. A widget that is not Interactable still catches pointers (nothing behind
// it is reached) but does not react.
class Selectable : public Component, public PointerHandler {
    MM_COMPONENT(Selectable, Component)

public:
    bool Interactable = true;

    bool isInteractable() const { return Interactable && isActiveAndEnabled(); }
    void setInteractable(bool interactable) { Interactable = interactable; }

    // Set by the interface module every frame from the pointers, the hover and the focus.
    SelectionState selectionState() const { return state_; }
    void setSelectionState(SelectionState state);

    // Enter, Space or gamepad A while focused.
    virtual void onSubmit() {}
    // An arrow or d-pad press while focused (x right, y up); true when the widget used it (a
    // slider's value) instead of focus moving on.
    virtual bool onNavigate(Vec2 direction) { return false; }
    // Brings what the widget shows in line with its fields (the module calls it before laying
    // out and drawing).
    virtual void refresh() {}

protected:
    Selectable() = default;
    virtual void applySelectionState(SelectionState state) {}

private:
    SelectionState state_ = SelectionState::Normal;
};

} // namespace engine
