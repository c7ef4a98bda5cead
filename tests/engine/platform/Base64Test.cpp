#include "engine/platform/Base64.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

std::string asString(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::encode(std::string_view(plain)), encoded) << plain;
        const auto decoded = Base64::decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(asString(*decoded), plain);
    }
}

TEST(Base64Test, RoundTripsEveryByteValueAtEveryPaddingLength) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(255 - i));
    for (std::size_t cut : {256u, 255u, 254u}) {
        std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut));
        const auto back = Base64::decode(Base64::encode(part));
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, part);
    }
}

TEST(Base64Test, RejectsMalformedText) {
    // clang-format off
    const char* bad[] = {
        "Zm9",      // not a multiple of four
        "Zm9vY",    // ditto
        "Zg=a",     // padding in the middle of a group
        "Zg==Zm8=", // padding before the end
        "====",     // padding only
        "Z===",     // three padding characters
        "Zm9!",     // outside the alphabet
        "Zm9v\nYg==", // whitespace is not accepted
        "Zh==",     // stray bits before the padding
        "Zm9=",     // ditto
        "Zm-_",     // the URL-safe alphabet is a different encoding
    };
    // clang-format on
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Base64::decode(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

} // namespace
} // namespace engine
