#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// PNG encoding and PNG/JPEG decoding (stb_image / stb_image_write). Broken or hostile data
// gives nullopt with a reason, never a crash; pictures larger than kMaxDimension on a side are
// refused before any pixel memory is allocated.
class Png {
public:
    Png() = delete;

    static constexpr int kMaxDimension = 16384;

    static std::optional<std::vector<std::uint8_t>> encode(const Image& image, std::string* error = nullptr);
    // PNG or JPEG bytes to RGBA8 (grey and RGB pictures get alpha 255). Pictures wider or taller
    // than maxSide (at most kMaxDimension) are refused from their header, before decoding.
    static std::optional<Image> decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr,
                                       int maxSide = kMaxDimension);

    // Encodes and writes atomically (temporary file, then rename); the folder must exist.
    static bool writeFile(const std::filesystem::path& path, const Image& image,
                          std::string* error = nullptr);
    static std::optional<Image> readFile(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace engine
