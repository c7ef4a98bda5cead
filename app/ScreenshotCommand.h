#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class Console;
}

// `screenshot [NAME]`: the next presented frame is written to <data folder>/screenshots/NAME.png.
// The name is confined to that folder (letters, digits, '-', '_', '.'), so a command file cannot
// write anywhere else. Headless there is nothing to capture and the command says so.
class ScreenshotCommand {
public:
    using Capture = std::function<bool(const std::filesystem::path&)>;

    // `capture` is null headless.
    void install(engine::Console& console, Capture capture);
    // Called by the window loop after drawing and before presenting.
    void afterDraw();

    static std::optional<std::string> safeName(const std::string& requested);

private:
    Capture capture_;
    std::optional<std::filesystem::path> pending_;
    std::optional<bool> lastResult_;
};
