#pragma once

namespace engine {

class InputState;

// The input state of the running window, for behaviours that read devices directly (keyboard
// bindings, swipes). Null headless: such behaviours then only take what the console feeds them.
class ActiveInput {
public:
    static const InputState* state();
    static void set(const InputState* state);
};

} // namespace engine
