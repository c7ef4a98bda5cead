/*
 * Checks how sound names become clips: which names count as plain relative references, how
 * generated sounds and files under the content folder's sounds directory are both reached by name,
 * and how failed lookups return null and leave a log line. The file-based tests share a fixture
 * that points the application's content path at a temporary tree and clears the library's static
 * state before and after each test. Small WAV files written byte by byte serve as the sounds to
 * load.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/audio/ProceduralSounds.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AudioClipLibrary, OnlyPlainRelativeNamesAreAccepted) {
    for (const char* ok : {"rain", "ambience/rain.ogg", "a-b_c.wav", "x/y/z"})
        EXPECT_TRUE(AudioClipLibrary::isSafeReference(ok)) << ok;
    for (const char* bad : {"", "../secrets", "a/../../b", "/etc/passwd", "a//b", "a\\b", "./a", "a/", "c:x",
                            "two words", "new\nline", "~/x"})
        EXPECT_FALSE(AudioClipLibrary::isSafeReference(bad)) << bad;
}

// A minimal 16-bit mono WAV of n samples.
void writeWav(const fs::path& path, int samples) {
    std::vector<uint8_t> b;
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(t[i]));
    };
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field: 36 header bytes plus two per sample, so
    // 10 samples give 56 in a 64-byte file.
    u32(36 + 2 * samples);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    tag("data");
    u32(2 * samples);
    for (int i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(i * 100));
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

class ContentSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Application::contentPath();
        // One folder per test: ctest runs them side by side.
        root_ = fs::temp_directory_path() /
                ("marrowmere_clip_library_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "content" / "sounds");
        Application::setContentPath(root_ / "content");
        // The library outlives a single test, so a clip found earlier could otherwise answer for a
        // name under the new content path.
        AudioClipLibrary::clear();
    }
    void TearDown() override {
        AudioClipLibrary::clear();
        Application::setContentPath(previous_);
        fs::remove_all(root_);
    }
    fs::path previous_, root_;
};

TEST_F(ContentSoundsTest, ResolvesGeneratedSoundsThenFilesUnderSounds) {
    // This compares pointers, so the library must hand on the very clip the generator returns, not
    // an equal copy.
    EXPECT_EQ(AudioClipLibrary::get("drone"), ProceduralSounds::get("drone"));

    writeWav(root_ / "content" / "sounds" / "steps" / "gravel.wav", 10);
    const AudioClipPtr bare = AudioClipLibrary::get("steps/gravel");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->frames(), 10);
    EXPECT_EQ(AudioClipLibrary::get("steps/gravel"), bare) << "loaded once";
    ASSERT_TRUE(AudioClipLibrary::get("steps/gravel.wav"));
}

TEST_F(ContentSoundsTest, FailuresAreReportedOnce) {
    LogCapture log;
    EXPECT_FALSE(AudioClipLibrary::get("missing"));
    EXPECT_FALSE(AudioClipLibrary::get("missing"));
    // The count is taken before the next bad name is tried, because that one logs a message of its
    // own.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_FALSE(AudioClipLibrary::get("../outside"));
    EXPECT_TRUE(log.contains("not a plain relative name"));
}

TEST_F(ContentSoundsTest, SymlinksOutOfTheSoundsFolderAreRefused) {
    writeWav(root_ / "elsewhere" / "secret.wav", 4);
    std::error_code ec;
    fs::create_symlink(root_ / "elsewhere", root_ / "content" / "sounds" / "linked", ec);
    // Creating links can fail for lack of support or permission; the error code turns that into a
    // skip instead of an exception.
    if (ec) GTEST_SKIP() << "no symlinks here: " << ec.message();
    LogCapture log;
    // The name itself is plain and relative, so only checking where the path really leads can
    // refuse it.
    EXPECT_FALSE(AudioClipLibrary::get("linked/secret"));
    EXPECT_TRUE(log.contains("outside the sounds folder"));
}

} // namespace
} // namespace engine
