// The news banner is a PNG fetched from the web server and kept as Base64: whatever bytes come,
// the decoder answers an image or a reason, and a decoded image encodes and decodes back to the
// same pixels.
#include <cstdlib>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = engine::Png::decode(std::span<const std::uint8_t>(data, size), &error);
    if (!image) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!image->valid() || image->width > engine::Png::kMaxDimension || image->height > engine::Png::kMaxDimension)
        std::abort();
    // Large pictures take long to re-encode; the round trip is checked on small ones.
    if (static_cast<long long>(image->width) * image->height > 256 * 256) return 0;
    auto encoded = engine::Png::encode(*image, &error);
    if (!encoded) std::abort();
    auto again = engine::Png::decode(*encoded, &error);
    if (!again || again->width != image->width || again->height != image->height || again->rgba != image->rgba)
        std::abort();
    return 0;
}
