#include "engine/platform/Png.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h> // the implementation lives in engine_platform's Png.cpp

namespace engine {
namespace {

Image gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = std::uint8_t(x * 255 / std::max(1, w - 1));
            p[1] = std::uint8_t(y * 255 / std::max(1, h - 1));
            p[2] = std::uint8_t((x + y) & 0xFF);
            p[3] = std::uint8_t((x * 7 + y * 13) & 0xFF); // alpha must survive exactly
        }
    return image;
}

void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

TEST(PngTest, RoundTripsPixelsExactly) {
    const Image image = gradient(37, 19); // odd sizes: no row padding assumptions
    const auto bytes = Png::encode(image);
    ASSERT_TRUE(bytes);
    ASSERT_GT(bytes->size(), 8u);
    EXPECT_EQ((*bytes)[1], 'P'); // the PNG signature
    const auto back = Png::decode(*bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 19);
    EXPECT_EQ(back->rgba, image.rgba);
}

TEST(PngTest, DecodesJpegToOpaqueRgba) {
    Image rgb(16, 8);
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16 * 8; ++i)
        pixels.insert(pixels.end(), {200, 40, 40});
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(appendTo, &jpeg, 16, 8, 3, pixels.data(), 95));
    const auto image = Png::decode(jpeg);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    const std::uint8_t* p = image->pixel(5, 5);
    EXPECT_NEAR(p[0], 200, 6);
    EXPECT_NEAR(p[1], 40, 6);
    EXPECT_EQ(p[3], 255);
}

// Found by fuzzing: the packaged stb_image writes past its Huffman tables when a JPEG's table
// counts more than 256 symbols. Such a file is refused before it reaches the decoder.
TEST(PngTest, RefusesJpegHuffmanTableWithTooManySymbols) {
    std::vector<std::uint8_t> pixels(8 * 8 * 3, 128);
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(appendTo, &jpeg, 8, 8, 3, pixels.data(), 90));
    ASSERT_TRUE(Png::decode(jpeg)); // the file as written is fine
    // A DHT segment right after SOI whose 16 counts add up to 16 * 255 symbols.
    std::vector<std::uint8_t> table = {0xFF, 0xC4, 0x00, 0x13, 0x00};
    table.insert(table.end(), 16, 0xFF);
    jpeg.insert(jpeg.begin() + 2, table.begin(), table.end());
    std::string error;
    EXPECT_FALSE(Png::decode(jpeg, &error));
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;

    // With fill bytes before the start marker, which the decoder skips.
    jpeg.insert(jpeg.begin(), 3, 0xFF);
    error.clear();
    EXPECT_FALSE(Png::decode(jpeg, &error));
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
    jpeg.erase(jpeg.begin(), jpeg.begin() + 3);

    // The same counts in a segment too short to hold them: the decoder still reads all 16.
    jpeg[4] = 0x00;
    jpeg[5] = 0x0A;
    error.clear();
    EXPECT_FALSE(Png::decode(jpeg, &error));
    EXPECT_NE(error.find("Huffman"), std::string::npos) << error;
}

// Found by fuzzing: a scan that names a Huffman table no DHT segment defined made the packaged
// stb_image decode with uninitialised tables and read far outside them. Refused first.
TEST(PngTest, RefusesJpegScanWithUndefinedHuffmanTable) {
    std::vector<std::uint8_t> pixels(8 * 8 * 3, 128);
    std::vector<std::uint8_t> jpeg;
    ASSERT_TRUE(stbi_write_jpg_to_func(appendTo, &jpeg, 8, 8, 3, pixels.data(), 90));
    ASSERT_TRUE(Png::decode(jpeg));
    std::size_t sos = 0;
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xDA) {
            sos = i;
            break;
        }
    ASSERT_GT(sos, 0u);
    ASSERT_EQ(jpeg[sos + 4], 3); // three components, each (id, DC table << 4 | AC table)
    for (const std::uint8_t tables : {0x20, 0x02, 0x33}) {
        auto broken = jpeg;
        broken[sos + 6] = tables;
        std::string error;
        EXPECT_FALSE(Png::decode(broken, &error)) << int(tables);
        EXPECT_NE(error.find("Huffman table that no DHT segment defines"), std::string::npos) << error;
    }
    // Tables the file does define stay fine in any component.
    auto swapped = jpeg;
    swapped[sos + 6] = 0x11;
    EXPECT_TRUE(Png::decode(swapped));
}

// Found by fuzzing: stb_image allocates what a PNG chunk claims before reading it, so a tiny
// file could ask for gigabytes. A chunk longer than the data is refused first.
TEST(PngTest, RefusesPngChunkLongerThanTheData) {
    auto bytes = *Png::encode(gradient(2, 2));
    ASSERT_TRUE(Png::decode(bytes));
    // The first chunk after IHDR (8 + 25 bytes) is IDAT; it now claims 2 GB.
    ASSERT_EQ(std::string(bytes.begin() + 37, bytes.begin() + 41), "IDAT");
    bytes[33] = 0x7F, bytes[34] = 0xFF, bytes[35] = 0xFF, bytes[36] = 0x00;
    std::string error;
    EXPECT_FALSE(Png::decode(bytes, &error));
    EXPECT_NE(error.find("PNG chunk claims more bytes"), std::string::npos) << error;
    // Cut inside a chunk: the same.
    auto cut = *Png::encode(gradient(2, 2));
    cut.resize(cut.size() - 16);
    EXPECT_FALSE(Png::decode(cut, &error));
    EXPECT_NE(error.find("PNG chunk claims more bytes"), std::string::npos) << error;
}

// An empty IDAT chunk before the data is legal; it decodes like the same file without it.
TEST(PngTest, DecodesPngWhoseFirstDataChunkIsEmpty) {
    const auto plain = *Png::encode(gradient(3, 2));
    // The signature and IHDR take 8 + 25 bytes; an empty IDAT (length 0, its name, its CRC) goes next.
    std::vector<std::uint8_t> bytes(plain.begin(), plain.begin() + 33);
    const std::uint8_t emptyIdat[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    bytes.insert(bytes.end(), std::begin(emptyIdat), std::end(emptyIdat));
    bytes.insert(bytes.end(), plain.begin() + 33, plain.end());
    const auto image = Png::decode(bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->rgba, gradient(3, 2).rgba);
}

TEST(PngTest, RefusesBrokenData) {
    const auto good = *Png::encode(gradient(8, 8));
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 40);
    std::vector<std::uint8_t> noise(300);
    for (std::size_t i = 0; i < noise.size(); ++i)
        noise[i] = std::uint8_t(i * 31 + 7);
    // A valid header claiming a picture far beyond the limit: refused before allocating.
    std::vector<std::uint8_t> huge = good;
    huge[16] = 0x00;
    huge[17] = 0x01;
    huge[18] = 0x86;
    huge[19] = 0xA0; // width 100000
    huge[20] = 0x00;
    huge[21] = 0x01;
    huge[22] = 0x86;
    huge[23] = 0xA0; // height 100000

    const std::vector<std::uint8_t> cases[] = {{}, truncated, noise, huge};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(Png::decode(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(PngTest, RefusesToEncodeInconsistentImages) {
    Image image(4, 4);
    image.rgba.resize(10);
    std::string error;
    EXPECT_FALSE(Png::encode(image, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Png::encode(Image{}));
}

TEST(PngTest, WritesAndReadsFiles) {
    const auto dir = std::filesystem::temp_directory_path() / ("png-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const Image image = gradient(5, 3);
    ASSERT_TRUE(Png::writeFile(dir / "a.png", image));
    const auto back = Png::readFile(dir / "a.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, image.rgba);
    std::string error;
    EXPECT_FALSE(Png::readFile(dir / "missing.png", &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
