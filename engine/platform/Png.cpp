#include "engine/platform/Png.h"

#include "engine/core/FileUtil.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>

// The one translation unit that compiles stb_image and stb_image_write. Only the two formats
// we read are compiled in; stdio is not needed (files are read through FileUtil).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace engine {
namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

} // namespace

std::optional<std::vector<std::uint8_t>> Png::encode(const Image& image, std::string* error) {
    if (!image.valid()) {
        setError(error, "cannot encode an empty or inconsistent image");
        return std::nullopt;
    }
    if (image.width > kMaxDimension || image.height > kMaxDimension) {
        setError(error, "image is too large to encode");
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    const int ok = stbi_write_png_to_func(appendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                                          image.width * 4);
    if (!ok || out.empty()) {
        setError(error, "PNG encoder failed");
        return std::nullopt;
    }
    return out;
}

std::optional<Image> Png::decode(std::span<const std::uint8_t> bytes, std::string* error, int maxSide) {
    if (bytes.empty()) {
        setError(error, "no image data");
        return std::nullopt;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        setError(error, "image data is too large");
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
        setError(error, std::string("not a readable PNG or JPEG image: ") + stbi_failure_reason());
        return std::nullopt;
    }
    const int limit = std::min(maxSide, kMaxDimension);
    if (w <= 0 || h <= 0 || w > limit || h > limit) {
        setError(error, "image dimensions " + std::to_string(w) + "x" + std::to_string(h) + " are out of range");
        return std::nullopt;
    }
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!pixels) {
        setError(error, std::string("image data is corrupt: ") + stbi_failure_reason());
        return std::nullopt;
    }
    Image image(w, h);
    std::memcpy(image.rgba.data(), pixels, image.rgba.size());
    stbi_image_free(pixels);
    return image;
}

bool Png::writeFile(const std::filesystem::path& path, const Image& image, std::string* error) {
    auto bytes = encode(image, error);
    if (!bytes) return false;
    return FileUtil::writeFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
}

std::optional<Image> Png::readFile(const std::filesystem::path& path, std::string* error) {
    auto text = FileUtil::readWholeFile(path, error);
    if (!text) return std::nullopt;
    return decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text->data()), text->size()),
        error);
}

} // namespace engine
