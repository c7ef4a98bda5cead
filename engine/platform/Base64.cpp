/*
 * Converts bytes to Base64 text and back through two tables, the alphabet and its inverse, which
 * is built at compile time. Both directions work on groups of three bytes and four characters,
 * packed into the low 24 bits of an integer. The decoder accepts only text the encoder could have
 * produced, so each byte sequence has exactly one accepted spelling.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

// Inverts kAlphabet: indexed by character code, it gives the digit 0 to 63. The fill with kInvalid
// is needed because 0 is a real digit, that of 'A'.
constexpr std::array<int, 256> makeReverseTable() {
    std::array<int, 256> table{};
    for (int& v : table)
        v = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}

constexpr std::array<int, 256> kReverse = makeReverseTable();

bool fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

} // namespace

std::string Base64::encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        // Takes six bits at a time from the top: "Man" is 0x4D616E, digits 19, 22, 5, 46, so
        // "TWFu".
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back(kAlphabet[v & 63]);
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out += "==";
    } else if (rest == 2) {
        const std::uint32_t v = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8);
        out.push_back(kAlphabet[(v >> 18) & 63]);
        out.push_back(kAlphabet[(v >> 12) & 63]);
        out.push_back(kAlphabet[(v >> 6) & 63]);
        out.push_back('=');
    }
    return out;
}

std::string Base64::encode(std::string_view bytes) {
    return encode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::decode(std::string_view text, std::string* error) {
    if (text.size() % 4 != 0) {
        fail(error, "Base64 length is not a multiple of four");
        return std::nullopt;
    }
    // Empty text has no padding, skips the loop and decodes to an empty vector, not to nullopt.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    for (std::size_t group = 0; group < text.size(); group += 4) {
        std::uint32_t v = 0;
        int count = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t pos = group + k;
            if (pos >= dataChars) break; // the padding of the last group
            // The cast keeps characters above 127 from becoming negative indexes where char is
            // signed.
            const int digit = kReverse[static_cast<unsigned char>(text[pos])];
            if (digit == kInvalid) {
                fail(error, text[pos] == '=' ? "Base64 padding in the middle of the text"
                                             : "Base64 text holds a character outside the alphabet");
                return std::nullopt;
            }
            v |= std::uint32_t(digit) << (18 - 6 * k);
            ++count;
        }
        if (count == 4) {
            out.push_back(std::uint8_t(v >> 16));
            out.push_back(std::uint8_t(v >> 8));
            out.push_back(std::uint8_t(v));
        } else if (count == 3) {
            // Three digits carry 18 bits but only 16 are data, so the lowest two must be zero:
            // "TWE=" passes, "TWF=" leaves 0x40 and is refused.
            if (v & 0xFF) {
                fail(error, "Base64 text has stray bits before its padding");
                return std::nullopt;
            }
            out.push_back(std::uint8_t(v >> 16));
            out.push_back(std::uint8_t(v >> 8));
        } else { // count == 2: one padding character would have given 3
            // Two digits carry 12 bits for one byte, so the lower four must be zero: "TQ=="
            // passes, "TR==" does not.
            if (v & 0xFFFF) {
                fail(error, "Base64 text has stray bits before its padding");
                return std::nullopt;
            }
            out.push_back(std::uint8_t(v >> 16));
        }
    }
    return out;
}

} // namespace engine
