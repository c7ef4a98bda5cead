#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Types.h"

namespace engine {

class Button;
class GameObject;
class InputState;
class Selectable;
class UiRaycaster;

// Keyboard and gamepad control of the interface. Focus lives on one interactable selectable of
// the topmost canvas taking input that has any the player can reach (nothing on top of its
// centre). Arrows and the d-pad move it to the nearest selectable in that direction (a focused
// slider takes the presses along its axis as value steps); Enter, Space and gamepad A press the
// focused widget; Esc, Android back and gamepad B click the topmost BackAction button that no
// open ModalPanel covers. The first arrow press only shows the focus (on the top-left widget when
// none is focused). The focus is drawn only after the keyboard or gamepad was used, until the
// next pointer press. When a modal panel opens, a focus left behind it moves onto the panel (or
// is dropped if it was not shown); when the panel closes, the focus it replaced comes back.
class FocusNavigator {
public:
    explicit FocusNavigator(UiRaycaster& raycaster) : raycaster_(raycaster) {}

    void update(const InputState& input);
    // Follows modal panels opening and closing (see the class comment); every frame, before update.
    void followModals();

    // x right, y up.
    void navigate(Vec2 direction);
    void submit();
    // Clicks the topmost BackAction button; false when there is none.
    bool back();
    static Button* topmostBackButton();

    Selectable* focused() const { return focus_.get(); }
    void setFocus(Selectable* selectable, bool visible);
    // No focus, and no memory of the panels it came from (a new scene).
    void clear();
    bool visible() const { return visible_ && focus_.get(); }
    void hide() { visible_ = false; }

private:
    struct Candidate {
        Selectable* selectable;
        Vec2 center; // window pixels
    };
    std::vector<Candidate> candidates();
    // The focus if it is still among the candidates.
    const Candidate* current(const std::vector<Candidate>& list) const;
    // Makes sure something valid is focused; true when it was already (the press may act).
    bool ensureFocus();
    // The top-left candidate, focused (or nothing when there is none).
    void focusFirst(const std::vector<Candidate>& list, bool visible);

    // A modal panel that opened over a focus, and that focus.
    struct Opened {
        Handle<GameObject> modal;
        Handle<Selectable> focus;
    };

    UiRaycaster& raycaster_;
    Handle<Selectable> focus_;
    bool visible_ = false;
    std::vector<Opened> modals_; // bottom first
};

} // namespace engine
