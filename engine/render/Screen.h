#pragma once

namespace engine {

// The screen's resolution as the game sees it. The native size is the window's drawable size
// (the render module reports it each frame; 1280x720 until it does, the landscape window's
// default). A resolution set below it renders the 3D scene at that size and stretches it over
// the window — on a desktop the window itself is never resized — through the renderer's render
// scale, height over native height (the aspect stays the window's).
//
// The set resolution lasts for the application run, across scenes; a fresh run starts native.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // The current resolution in pixels: the one last set, or the native size.
    static int width();
    static int height();
    static int nativeWidth();
    static int nativeHeight();

    // Widths and heights below 1 are taken as 1; the full-screen flag is the window's business
    // on a desktop and only remembered. A rate of 0 or less means "the display's own".
    static void setResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
    // Back to the native size.
    static void resetResolution();
    static bool fullScreen();
    static int preferredRefreshRate();

    // The fraction of the native height the 3D scene renders at (0.1..1).
    static float resolutionScale();

    // Platform side: the window's drawable size (ignored when not positive).
    static void setNativeSize(int width, int height);
};

} // namespace engine
