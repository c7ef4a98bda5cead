/*
 * Converts between UTF-8 bytes and code points. Decoding picks a length from the lead byte, then
 * checks each following byte before using it; encoding picks a length from the size of the value.
 * Both put `replacement` where the input is invalid, so encode's output is always well-formed.
 */
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

} // namespace

std::u32string Utf8::decode(std::string_view text) {
    std::u32string out;
    // Each step consumes at least one byte and adds one code point, so this is never too small.
    out.reserve(text.size());
    // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
    // tests.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        // The allowed range of the second byte excludes overlong forms, surrogates and values
        // above U+10FFFF; the remaining bytes are plain continuation bytes.
        unsigned char secondLow = 0x80;
        unsigned char secondHigh = 0xBF;
        char32_t value = 0;
        if (inRange(lead, 0xC2, 0xDF)) {
            length = 2;
            value = lead & 0x1F;
        } else if (inRange(lead, 0xE0, 0xEF)) {
            length = 3;
            value = lead & 0x0F;
            // E0 80 to E0 9F would encode values below U+0800, which fit in two bytes.
            if (lead == 0xE0) secondLow = 0xA0;
            // ED A0 would begin U+D800, the first surrogate.
            if (lead == 0xED) secondHigh = 0x9F;
        } else if (inRange(lead, 0xF0, 0xF4)) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0) secondLow = 0x90;
            // F4 90 would begin U+110000.
            if (lead == 0xF4) secondHigh = 0x8F;
        } else {
            // Lands here for stray continuation bytes, C0, C1 and F5 to FF, none of which can
            // start a sequence.
            out.push_back(replacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool valid = true;
        for (int k = 1; k < length; ++k, ++j) {
            const unsigned char low = k == 1 ? secondLow : 0x80;
            const unsigned char high = k == 1 ? secondHigh : 0xBF;
            // The bounds test comes first, so a truncated tail is never read. The offending byte
            // is not consumed: E2 82 41 gives one U+FFFD, then decodes 41 as 'A'.
            if (j >= size || !inRange(bytes[j], low, high)) {
                valid = false;
                break;
            }
            // E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
            value = (value << 6) | (bytes[j] & 0x3F);
        }
        out.push_back(valid ? value : replacement);
        i = j;
    }
    return out;
}

std::string Utf8::encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text) {
        // Must precede the length choice, so that the replacement is itself encoded, as three
        // bytes.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            // U+1F600 becomes F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

} // namespace engine
