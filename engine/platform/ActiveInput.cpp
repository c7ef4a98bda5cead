/*
 * Keeps one process-wide, non-owning pointer to an input state, null until set.
 */
#include "engine/platform/ActiveInput.h"

namespace engine {
namespace {
const InputState* active = nullptr;
}

const InputState* ActiveInput::state() { return active; }
void ActiveInput::set(const InputState* state) { active = state; }

} // namespace engine
