#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lets a button (or a delayed call, or a message) show and hide the object it sits on: the
// panels of a menu carry one, and their buttons bind to Show, Hide and Toggle.
class ActivationSwitch final : public Component {
    MM_COMPONENT(ActivationSwitch, Component)

public:
    void Show();
    void Hide();
    void Toggle();
};

} // namespace engine
