#include "engine/render/ProceduralTextures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace engine {
namespace {

float luminance(const Image& img, int x, int y) {
    const std::uint8_t* p = img.pixel(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

// Mean absolute step between neighbouring columns x and x+1 (wrapping), over all rows.
float columnStep(const Image& img, int x) {
    float sum = 0.0f;
    for (int y = 0; y < img.height; ++y) sum += std::abs(luminance(img, x, y) - luminance(img, (x + 1) % img.width, y));
    return sum / float(img.height);
}

float rowStep(const Image& img, int y) {
    float sum = 0.0f;
    for (int x = 0; x < img.width; ++x) sum += std::abs(luminance(img, x, y) - luminance(img, x, (y + 1) % img.height));
    return sum / float(img.width);
}

TEST(ProceduralTexturesTest, SurfacesAreDetailedRepeatableAndSeamless) {
    for (std::string_view name : ProceduralTextures::names()) {
        if (name == "white") continue;
        SCOPED_TRACE(std::string(name));
        const auto img = ProceduralTextures::generate(name);
        ASSERT_TRUE(img);
        ASSERT_TRUE(img->valid());
        EXPECT_TRUE(img->width == 256 || img->width == 512);
        EXPECT_EQ(img->width, img->height);

        // Not a flat colour: the luminance spreads (relative to the mean: dark wood is dark).
        double mean = 0.0, sq = 0.0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                const double l = luminance(*img, x, y);
                mean += l;
                sq += l * l;
            }
        const double n = double(img->width) * img->height;
        const double deviation = std::sqrt(sq / n - (mean / n) * (mean / n));
        EXPECT_GT(deviation / (mean / n), 0.02);
        EXPECT_EQ(img->pixel(0, 0)[3], 255);

        // Same name and seed, same picture; another seed, another picture.
        EXPECT_EQ(ProceduralTextures::generate(name)->rgba, img->rgba);
        EXPECT_NE(ProceduralTextures::generate(name, 7)->rgba, img->rgba);

        // The wrap from the last column to the first is no harsher than an ordinary step inside.
        float inner = 0.0f;
        for (int x = 0; x < img->width - 1; ++x) inner = std::max(inner, columnStep(*img, x));
        EXPECT_LE(columnStep(*img, img->width - 1), inner * 1.05f + 0.5f);
        float innerRows = 0.0f;
        for (int y = 0; y < img->height - 1; ++y) innerRows = std::max(innerRows, rowStep(*img, y));
        EXPECT_LE(rowStep(*img, img->height - 1), innerRows * 1.05f + 0.5f);
    }
}

TEST(ProceduralTexturesTest, UnknownNamesGiveNothing) {
    EXPECT_FALSE(ProceduralTextures::generate("marble"));
    EXPECT_FALSE(ProceduralTextures::known("marble"));
    EXPECT_TRUE(ProceduralTextures::known("wallpaper-stripes"));
    const auto white = ProceduralTextures::generate("white");
    ASSERT_TRUE(white);
    for (std::uint8_t v : white->rgba) EXPECT_EQ(v, 255);
}

} // namespace
} // namespace engine
