#include "engine/platform/WindowSettings.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

class WindowSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("window-settings-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "engine" / "window.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(WindowSettingsTest, SavesIntoTheEngineSubfolderAndReadsBack) {
    WindowSettings s;
    s.fullscreen = true;
    s.width = 1600;
    s.height = 900;
    ASSERT_TRUE(s.save(file)); // creates engine/
    EXPECT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(WindowSettings::load(file), s);
}

TEST_F(WindowSettingsTest, DefaultPathIsInTheEngineSubfolderOfTheDataFolder) {
    const fs::path previous = Application::persistentDataPath();
    Application::setPersistentDataPath(dir);
    EXPECT_EQ(WindowSettings::defaultPath(), dir / "engine" / "window.json");
    Application::setPersistentDataPath(previous);
}

TEST_F(WindowSettingsTest, MissingFileGivesTheFallbackSilently) {
    LogCapture log;
    WindowSettings fallback;
    fallback.width = 1024;
    fallback.height = 600;
    EXPECT_EQ(WindowSettings::load(file, fallback), fallback);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(WindowSettingsTest, CorruptFilesGiveDefaultsAndALogLine) {
    const char* corrupt[] = {
        "",
        "{\"fullscreen\": tru",
        "[1, 2, 3]",
        "\x89PNG\r\n\x1a\n binary",
        "{\"fullscreen\": \"yes\"}",
        "{\"width\": 999999, \"height\": 720}",
        "{\"width\": 1280}",
        "{\"width\": 100, \"height\": 100}",
        "{\"width\": 1280.5, \"height\": 720}",
        "{\"width\": -1280, \"height\": 720}",
    };
    for (const char* text : corrupt) {
        write(text);
        LogCapture log;
        const WindowSettings s = WindowSettings::load(file);
        EXPECT_FALSE(s.fullscreen) << text;
        EXPECT_EQ(s.width, WindowSettings::kDefaultWidth) << text;
        EXPECT_EQ(s.height, WindowSettings::kDefaultHeight) << text;
        EXPECT_FALSE(log.lines().empty()) << text;
    }
}

TEST_F(WindowSettingsTest, AValidFieldSurvivesABrokenNeighbour) {
    write("{\"fullscreen\": true, \"width\": \"wide\", \"height\": 720}");
    const WindowSettings s = WindowSettings::load(file);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.width, WindowSettings::kDefaultWidth);
}

TEST_F(WindowSettingsTest, UnreadablePathIsLoggedNotFatal) {
    fs::create_directories(file); // a folder where the file should be
    LogCapture log;
    EXPECT_EQ(WindowSettings::load(file), WindowSettings{});
    EXPECT_FALSE(log.lines().empty());
    EXPECT_FALSE(WindowSettings{}.save(file));
}

} // namespace
} // namespace engine
