// The news banner arrives as Base64 text (stored under "News"): the strict decoder must refuse
// every malformed text, and whatever it accepts must be the one canonical encoding of its bytes.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::text(data, size);
    std::string error;
    if (auto bytes = engine::Base64::decode(input, &error)) {
        if (!error.empty()) std::abort();                             // success with a reason
        if (engine::Base64::encode(*bytes) != input) std::abort();    // accepted a non-canonical text
    } else if (error.empty()) {
        std::abort(); // a refusal must say why
    }
    // Any bytes survive the way there and back.
    const std::string encoded = engine::Base64::encode(input);
    auto back = engine::Base64::decode(encoded);
    if (!back || std::string(back->begin(), back->end()) != input) std::abort();
    return 0;
}
