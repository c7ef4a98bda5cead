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
#if defined(__clang__)
// Two checks of the sanitizers are waived for stb's own code, because what they flag there is
// harmless: it copies zero bytes from a null buffer for a PNG whose first IDAT chunk is empty
// (legal), and its JPEG arithmetic overflows on corrupt coefficients (wrong pixels of a broken
// file). Memory errors, whatever their cause, are still caught by the address sanitizer.
#pragma clang attribute push(__attribute__((no_sanitize("nonnull-attribute", "signed-integer-overflow"))), apply_to = function)
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif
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

// stb_image (as packaged) trusts what a JPEG says of its Huffman tables, and a corrupt file is
// refused before stb sees it when it would make stb misuse them:
// - symbol counts adding up to more than 256 write past the tables;
// - a scan that codes with a table no DHT segment defined makes stb decode with uninitialised
//   tables (its decoder state is not zeroed), which indexes far outside them.
// The walk follows the segments by their lengths and, inside the entropy-coded data, takes every
// 0xFF followed by a marker code as the next segment, as a decoder does. Empty: the tables fit.
std::string jpegHuffmanTableFault(std::span<const std::uint8_t> b) {
    const std::size_t n = b.size();
    // SOI as the decoder finds it: 0xFF, any number of fill bytes, 0xD8.
    std::size_t i = 0;
    while (i < n && b[i] == 0xFF) ++i;
    if (i == 0 || i >= n || b[i] != 0xD8) return {}; // not a JPEG
    ++i;
    bool defined[2][4] = {}; // [DC, AC][table id] as DHT segments defined them so far
    bool progressive = false;
    while (i + 1 < n) {
        if (b[i] != 0xFF) {
            ++i;
            continue;
        }
        const std::uint8_t marker = b[i + 1];
        if (marker == 0xFF) { // fill byte
            ++i;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2; // stuffed byte, TEM, SOI, restart: no length follows
            continue;
        }
        if (marker == 0xD9 || i + 3 >= n) break;
        const std::size_t length = (std::size_t(b[i + 2]) << 8) | b[i + 3];
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) progressive = marker == 0xC2;
        if (marker == 0xC4) {
            const std::size_t end = std::min(n, i + 2 + length);
            for (std::size_t p = i + 4; p < end;) {
                std::size_t symbols = 0;
                // stb reads all 16 counts even past the segment's end (a short segment).
                for (std::size_t k = p + 1; k < std::min(n, p + 17); ++k) symbols += b[k];
                if (symbols > 256) return "a JPEG Huffman table holds more than 256 symbols";
                const int kind = b[p] >> 4, id = b[p] & 15;
                if (kind <= 1 && id <= 3) defined[kind][id] = true; // others stb refuses itself
                p += 17 + symbols;
            }
        }
        if (marker == 0xDA && i + 4 < n) {
            // Ns, then Ns pairs (component, DC table << 4 | AC table), then Ss, Se, Ah << 4 | Al.
            const std::size_t count = b[i + 4];
            const std::size_t tail = i + 5 + 2 * count;
            if (tail + 2 < n) {
                const int ss = b[tail], ah = b[tail + 2] >> 4;
                // What stb decodes with: baseline both tables; progressive DC scans their DC table
                // (a DC refinement none), AC scans their AC table.
                const bool usesDc = !progressive || (ss == 0 && ah == 0);
                const bool usesAc = !progressive || ss != 0;
                for (std::size_t c = 0; c < count; ++c) {
                    const int dc = b[i + 6 + 2 * c] >> 4, ac = b[i + 6 + 2 * c] & 15;
                    if ((usesDc && dc <= 3 && !defined[0][dc]) || (usesAc && ac <= 3 && !defined[1][ac]))
                        return "a JPEG scan uses a Huffman table that no DHT segment defines";
                }
            }
        }
        i += 2 + length;
    }
    return {};
}

// stb_image grows its buffer to whatever length a PNG data chunk claims before it checks that
// the bytes are there: a 100-byte file could make it allocate 2 GB. A chunk (up to IEND) that
// claims more bytes than the file has left is corrupt, and refused before stb sees it.
bool pngChunksFit(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() < 8 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) return true; // not a PNG
    std::size_t i = 8;
    while (b.size() - i >= 8) {
        const std::uint32_t length = (std::uint32_t(b[i]) << 24) | (std::uint32_t(b[i + 1]) << 16) |
                                     (std::uint32_t(b[i + 2]) << 8) | b[i + 3];
        const bool end = b[i + 4] == 'I' && b[i + 5] == 'E' && b[i + 6] == 'N' && b[i + 7] == 'D';
        if (std::size_t(length) + 12 > b.size() - i) return end && length == 0; // IEND may lack its CRC
        if (end) return true;
        i += std::size_t(length) + 12;
    }
    return true;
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
    if (!pngChunksFit(bytes)) {
        setError(error, "image data is corrupt: a PNG chunk claims more bytes than the data holds");
        return std::nullopt;
    }
    if (const std::string fault = jpegHuffmanTableFault(bytes); !fault.empty()) {
        setError(error, "image data is corrupt: " + fault);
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
