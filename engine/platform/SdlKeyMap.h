#pragma once

#include "engine/platform/InputCodes.h"

namespace engine {

// Internal to the platform's SDL glue: an SDL_Scancode value (as int, so that this header
// stays free of SDL) to our key. Unmapped scancodes give Key::Unknown.
Key keyFromSdlScancode(int scancode);

} // namespace engine
