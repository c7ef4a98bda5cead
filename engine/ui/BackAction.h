#pragma once

#include "engine/core/Component.h"

namespace engine {

class Button;

// Marks the button that Esc, the Android back key and gamepad B press: of all marked buttons
// that are shown and interactable on canvases taking input, the topmost one (highest canvas,
// then latest in drawing order) is clicked.
class BackAction final : public Component {
    MM_COMPONENT(BackAction, Component)

public:
    Button* button() const;
    void onValidate() override;
};

} // namespace engine
