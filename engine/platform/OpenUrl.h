#pragma once

#include <string>
#include <string_view>

namespace engine {

// Only web addresses are handed to the system: "http://" or "https://" (scheme in any case),
// something after the scheme, and no control characters or spaces — so a string from a
// scene, a web reply or the console can never launch a local file or another handler.
// On refusal `reason` says why (the address itself is not repeated, it may carry tokens).
bool isOpenableURL(std::string_view url, std::string* reason = nullptr);

// Opens the address in the system browser (SDL_OpenURL). Refused addresses are logged and
// give false, as does a failure of the system to open it. A headless run opens nothing: it
// logs the address's scheme and host and gives true.
bool openURL(std::string_view url);

} // namespace engine
