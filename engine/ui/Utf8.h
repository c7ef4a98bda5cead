#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 to code points for text on screen. Text comes from translation tables, scene files and
// the network, so broken input is expected: it never throws and never reads past the end.
class Utf8 {
public:
    Utf8() = delete;

    static constexpr char32_t replacement = U'\uFFFD';

    // Each ill-formed sequence (stray continuation byte, overlong form, surrogate, value above
    // U+10FFFF, truncated sequence) becomes one U+FFFD per maximal invalid subpart, the way
    // Unicode recommends, and decoding resumes at the next byte that can start a sequence.
    static std::u32string decode(std::string_view text);

    // The inverse, for tests and logs. Code points that cannot be encoded become U+FFFD.
    static std::string encode(std::u32string_view text);
};

} // namespace engine
