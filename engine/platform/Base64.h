#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Standard Base64 (RFC 4648 alphabet, '=' padding), used to carry images and blobs in JSON.
class Base64 {
public:
    Base64() = delete;

    static std::string encode(std::span<const std::uint8_t> bytes);
    static std::string encode(std::string_view bytes);

    // Strict: the length must be a multiple of four, padding only at the end, no whitespace,
    // no characters outside the alphabet and no stray bits in the last group. Anything else
    // gives nullopt (and a reason in `error` when given).
    static std::optional<std::vector<std::uint8_t>> decode(std::string_view text,
                                                           std::string* error = nullptr);
};

} // namespace engine
