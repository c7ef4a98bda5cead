#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class GameObject;

// Makes its object a modal panel. While the object is shown, the interface behind it — what
// its canvas draws before it and every canvas drawn below — is out of reach: a pointer pressed
// anywhere off the panel is caught by it, the keyboard and gamepad focus stays on the panel
// (it moves in when the panel opens and goes back to where it was when the panel closes), and
// Esc / Android back / gamepad B press only a BackAction button in front of it. Behind the
// panel the whole screen is dimmed by Dim, or left undrawn with HideBehind (a panel over a view
// of its own, such as the open book). Of several open modal panels the topmost rules.
class ModalPanel final : public Component {
    MM_COMPONENT(ModalPanel, Component)

public:
    // Drawn over the whole screen just under the panel; alpha 0 draws nothing.
    ::engine::Color Dim{0.0f, 0.0f, 0.0f, 0.6f};
    // The interface behind the panel is not drawn at all (Dim is then not needed).
    bool HideBehind = false;

    // The enabled modal panel on `object`, if any.
    static ModalPanel* on(const GameObject& object);
};

} // namespace engine
