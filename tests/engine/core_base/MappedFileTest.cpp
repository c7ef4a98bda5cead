/*
 * Opens real files through MappedFile and checks their bytes, a replacement by rename, an empty
 * file and two paths that must be refused. Each test works in a temporary folder of its own, which
 * the fixture creates, fills through write() and removes afterwards.
 */
#include "engine/core/MappedFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::MappedFile;

namespace {

class MappedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mappedfile-XXXXXX").string();
        // mkdtemp fills in the six X's in place, so pattern is the real folder name only once this
        // has succeeded.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    fs::path write(const char* name, const std::string& bytes) {
        const fs::path file = folder_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is used.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    fs::path folder_;
};

TEST_F(MappedFileTest, GivesTheFilesBytesAndKeepsThemWhenTheFileIsReplaced) {
    std::string bytes(70000, '\0');
    // The pattern repeats every 251 bytes, which does not divide a 4096-byte page, so a misplaced
    // page would show up.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
    const fs::path file = write("font.ttc", bytes);
    auto mapped = MappedFile::open(file);
    ASSERT_TRUE(mapped);
    EXPECT_TRUE(mapped->mapped());
    ASSERT_EQ(mapped->bytes().size(), bytes.size());
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), reinterpret_cast<const char*>(mapped->bytes().data())));

    // An update writes a new file and renames it over the old one: what was mapped stays.
    const fs::path next = write("font.ttc.new", std::string(10, 'x'));
    fs::rename(next, file);
    // The new file has 10 bytes, so byte 69999 can come only from the old contents.
    EXPECT_EQ(static_cast<char>(mapped->bytes()[69999]), bytes[69999]);
}

TEST_F(MappedFileTest, AnEmptyFileHasNoBytesAndWhatIsNoFileIsRefused) {
    auto empty = MappedFile::open(write("empty", ""));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->bytes().empty());

    std::string error;
    EXPECT_FALSE(MappedFile::open(folder_ / "missing", &error));
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_FALSE(MappedFile::open(folder_, &error));
    EXPECT_EQ(error, "not a regular file");
}

} // namespace
