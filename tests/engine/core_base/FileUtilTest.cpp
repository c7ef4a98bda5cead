/*
 * Checks reading, atomic replacing, removing and listing of files in a temporary folder that is
 * made for each test and deleted after it. Replacing writes a temporary file and renames it over
 * the target, so many checks list the folder afterwards to see that just the target is left.
 */
#include "engine/core/FileUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::FileUtil;

namespace {

class FileUtilTest : public ::testing::Test {
protected:
    // mkdtemp writes the name it chose over the six X's, so it needs a writable string that ends
    // in them, and the path is taken from that string afterwards.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "fileutil-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        // With an error code remove_all reports a failure without throwing, so clean-up cannot end
        // the test run.
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

    // Writes without FileUtil, so a test's starting files do not depend on the code being tested.
    static void writePlain(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path folder_;
};

TEST_F(FileUtilTest, WriteThenReadGivesTheSameBytes) {
    // The explicit length keeps the NUL from ending the string: 12 bytes are written out and the
    // 13th is the literal's closing NUL. The same file is used for each text, so every write after
    // the first is also a replacement.
    const std::vector<std::string> texts = {
        "",
        "{\"MyStringValue\":\"Done\"}",
        std::string("nul\0inside\xff\xfe", 13),
        std::string(300 * 1024, 'x'), // more than one read buffer
    };
    const fs::path file = folder_ / "data.json";
    for (const std::string& text : texts) {
        std::string error;
        ASSERT_TRUE(FileUtil::writeFileAtomically(file, text, &error)) << error;
        const std::optional<std::string> read = FileUtil::readWholeFile(file, &error);
        ASSERT_TRUE(read.has_value()) << error;
        EXPECT_EQ(*read, text);
    }
}

TEST_F(FileUtilTest, ReplacingAFileLeavesOnlyTheTarget) {
    const fs::path file = folder_ / "Play Mode.json";
    // The old text is longer than the new one, so writing in place without truncating would leave
    // its tail behind.
    writePlain(file, "old content that is longer than the new one");
    ASSERT_TRUE(FileUtil::writeFileAtomically(file, "new"));
    ASSERT_TRUE(FileUtil::writeFileAtomically(file, "newer"));
    EXPECT_EQ(FileUtil::readWholeFile(file), "newer");
    EXPECT_EQ(FileUtil::listFiles(folder_), std::vector<fs::path>{file});
}

TEST_F(FileUtilTest, NameAtTheFileSystemLimitIsWritten) {
    // The temporary file's name must not grow past the limit the target's name already uses.
    const fs::path file = folder_ / (std::string(250, 'k') + ".json");
    std::string error;
    ASSERT_TRUE(FileUtil::writeFileAtomically(file, "1", &error)) << error;
    EXPECT_EQ(FileUtil::readWholeFile(file), "1");
    EXPECT_EQ(FileUtil::listFiles(folder_).size(), 1u);
}

TEST_F(FileUtilTest, FailedReplaceRemovesTheTemporaryAndKeepsTheTarget) {
    // A non-empty folder cannot be renamed over, so the write fails after the temporary exists.
    const fs::path target = folder_ / "Busy.json";
    fs::create_directory(target);
    writePlain(target / "inside.txt", "kept");
    std::string error;
    EXPECT_FALSE(FileUtil::writeFileAtomically(target, "text", &error));
    EXPECT_FALSE(error.empty());
    // listFiles skips folders, so Busy.json itself is not listed and an empty list means that no
    // temporary is left.
    EXPECT_TRUE(FileUtil::listFiles(folder_).empty()) << "a temporary file was left behind";
    EXPECT_EQ(FileUtil::readWholeFile(target / "inside.txt"), "kept");
}

TEST_F(FileUtilTest, WriteIntoAMissingFolderFails) {
    std::string error;
    EXPECT_FALSE(FileUtil::writeFileAtomically(folder_ / "missing" / "a.json", "x", &error));
    EXPECT_FALSE(error.empty());
    // The writer does not create missing parent folders.
    EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

TEST_F(FileUtilTest, ReadOfWhatIsNotAFileFails) {
    fs::create_directory(folder_ / "sub");
    // On Linux a folder can be opened for reading and fails at the read itself, so it takes
    // another error path than an absent file.
    for (const fs::path& path : {folder_ / "absent.json", folder_ / "sub"}) {
        std::string error;
        EXPECT_FALSE(FileUtil::readWholeFile(path, &error).has_value()) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
}

TEST_F(FileUtilTest, RemoveFile) {
    const fs::path file = folder_ / "a.json";
    writePlain(file, "x");
    EXPECT_TRUE(FileUtil::removeFile(file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(FileUtil::removeFile(file)) << "removing what is not there is no failure";

    const fs::path busy = folder_ / "busy";
    fs::create_directory(busy);
    writePlain(busy / "inside", "x");
    std::string error;
    // A folder with something in it is not removed, and that counts as a failure, unlike a missing
    // file.
    EXPECT_FALSE(FileUtil::removeFile(busy, &error));
    EXPECT_FALSE(error.empty());
}

TEST_F(FileUtilTest, ListFilesGivesRegularFilesDirectlyInside) {
    writePlain(folder_ / "b.json", "x");
    writePlain(folder_ / "a.dat", "x");
    fs::create_directory(folder_ / "sub");
    writePlain(folder_ / "sub" / "deep.json", "x");
    // The result is sorted by path: b.json was written first but comes second.
    EXPECT_EQ(FileUtil::listFiles(folder_), (std::vector<fs::path>{folder_ / "a.dat", folder_ / "b.json"}));

    std::string error;
    // A missing folder gives an empty list just as an empty folder does; the error text tells the
    // two apart.
    EXPECT_TRUE(FileUtil::listFiles(folder_ / "absent", &error).empty());
    EXPECT_FALSE(error.empty());
}

} // namespace
