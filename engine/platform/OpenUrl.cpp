/*
 * Opens a web address in the system's browser after checking its form. openURL() runs
 * isOpenableURL() first, then either logs the host when headless or passes the address to SDL. Log
 * messages carry a reason or the scheme and host, not the full address.
 */
#include "engine/platform/OpenUrl.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <SDL.h>

#include <cctype>

namespace engine {
namespace {

// The prefix must be given in lower case, because only the text's letters are folded.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Always returns false, so a check can set the optional reason and fail in one statement.
bool refuse(std::string* reason, const char* text) {
    if (reason) *reason = text;
    return false;
}

// "https://example.org" of an accepted address: no user, password, path or query, which may
// carry tokens.
std::string schemeAndHost(std::string_view url) {
    const std::size_t scheme = url.find("://") + 3;
    std::string_view rest = url.substr(scheme);
    // The path, query and fragment go before the search for "@", so an "@" inside a path isn't
    // mistaken for the end of the user part.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
    std::string out(url.substr(0, scheme));
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out + std::string(rest);
}

} // namespace

bool isOpenableURL(std::string_view url, std::string* reason) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else
        return refuse(reason, "only http and https addresses are opened");
    if (url.size() == schemeLength || url[schemeLength] == '/')
        return refuse(reason, "the address names no host");
    for (const char ch : url) {
        // As a signed char, UTF-8 bytes from 0x80 up would be negative and be refused as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F) return refuse(reason, "the address contains control characters");
        if (c == ' ') return refuse(reason, "the address contains spaces");
    }
    return true;
}

bool openURL(std::string_view url) {
    std::string reason;
    if (!isOpenableURL(url, &reason)) {
        Log::warning("Refused to open an address: " + reason);
        return false;
    }
    if (Application::isHeadless()) {
        // Bots and tests press buttons headless; a browser must not start under them.
        Log::info("Headless: not opening an address on " + schemeAndHost(url));
        // Reported as success, so callers behave as if the browser had opened.
        return true;
    }
    // A string_view need not end in a null character, which SDL's C interface requires.
    const std::string copy(url);
    if (SDL_OpenURL(copy.c_str()) != 0) {
        Log::warning(std::string("The system could not open the address: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace engine
