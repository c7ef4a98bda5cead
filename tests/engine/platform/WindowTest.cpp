#include "engine/platform/Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

// Real windows (ctest runs these with SDL_VIDEODRIVER=offscreen, EGL, no X server).
namespace engine {
namespace {

namespace fs = std::filesystem;

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("window-test-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        settingsFile = dir / "engine" / "window.json";
        options.hidden = true;
        options.settingsPath = settingsFile;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<Window> open() {
        std::string error;
        auto w = Window::open(options, &error);
        if (!w) skipReason = error;
        return w;
    }

    fs::path dir;
    fs::path settingsFile;
    WindowOptions options;
    std::string skipReason;
};

TEST_F(WindowTest, OpensAGles3ContextAtTheDefaultSize) {
    auto w = open();
    if (!w) GTEST_SKIP() << "no GL context: " << skipReason;
    EXPECT_EQ(w->graphicsApi(), GraphicsApi::GLES3) << w->glVersion();
    EXPECT_EQ(w->glVersion().rfind("OpenGL ES 3", 0), 0u) << w->glVersion();
    EXPECT_EQ(w->width(), 1280);
    EXPECT_EQ(w->height(), 720);
    EXPECT_GE(w->drawableWidth(), w->width());
    EXPECT_GE(w->pixelScale(), 1.0f);
}

TEST_F(WindowTest, FallsBackToDesktopGl) {
    options.desktopGlOnly = true;
    auto w = open();
    if (!w) GTEST_SKIP() << "no desktop GL context: " << skipReason;
    EXPECT_EQ(w->graphicsApi(), GraphicsApi::DesktopGL33);
    EXPECT_EQ(w->glVersion().find("OpenGL ES"), std::string::npos) << w->glVersion();
}

TEST_F(WindowTest, RemembersSizeAndFullscreenAcrossRuns) {
    {
        auto w = open();
        if (!w) GTEST_SKIP() << "no GL context: " << skipReason;
        SDL_SetWindowSize(static_cast<SDL_Window*>(w->sdlWindow()), 1000, 600);
        w->setFullscreen(true);
        if (!w->isFullscreen()) GTEST_SKIP() << "this video driver has no fullscreen";
    } // closing writes the settings
    ASSERT_TRUE(fs::is_regular_file(settingsFile));
    const WindowSettings saved = WindowSettings::load(settingsFile);
    EXPECT_TRUE(saved.fullscreen);
    EXPECT_EQ(saved.width, 1000); // the windowed size, not the screen's
    EXPECT_EQ(saved.height, 600);

    auto again = open();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isFullscreen());
    again->setFullscreen(false);
    EXPECT_EQ(again->width(), 1000);
    EXPECT_EQ(again->height(), 600);
}

TEST_F(WindowTest, CorruptSettingsOpenAtTheDefaultSize) {
    fs::create_directories(settingsFile.parent_path());
    std::ofstream(settingsFile) << "{ not json";
    LogCapture log;
    auto w = open();
    if (!w) GTEST_SKIP() << "no GL context: " << skipReason;
    EXPECT_FALSE(w->isFullscreen());
    EXPECT_EQ(w->width(), 1280);
    EXPECT_EQ(w->height(), 720);
    EXPECT_TRUE(log.contains("corrupt"));
}

TEST_F(WindowTest, ContextCanBeRecreated) {
    auto w = open();
    if (!w) GTEST_SKIP() << "no GL context: " << skipReason;
    ASSERT_TRUE(w->recreateContext());
    ASSERT_NE(w->glContext(), nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentContext(), w->glContext()); // current again, ready for recreateResources()
}

} // namespace
} // namespace engine
