/*
 * Lets a console command wait for a picture that only the drawing code can take. The command
 * stores a path in pending_ and answers with a reply that waits; afterDraw hands the path to the
 * capture function and stores the outcome in lastResult_, which ends the wait. So afterDraw has to
 * be called after drawing, or the reply stays open.
 */
#include "app/ScreenshotCommand.h"

#include <cstdio>

#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"

// "a.png" and "a" both give "a.png". ".png" alone is too short to be stripped and falls to the
// rule against a leading dot. Slashes are refused, so the result is a single file name.
std::optional<std::string> ScreenshotCommand::safeName(const std::string& requested) {
    std::string name = requested;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".png") name.resize(name.size() - 4);
    if (name.empty() || name.size() > 100 || name.front() == '.') return std::nullopt;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_' || c == '.';
        if (!ok) return std::nullopt;
    }
    return name + ".png";
}

void ScreenshotCommand::install(engine::Console& console, Capture capture) {
    capture_ = std::move(capture);
    console.add("screenshot", "screenshot [NAME]",
                "writes the next frame to <data folder>/screenshots/NAME.png and answers its path",
                [this](const std::vector<std::string>& args) {
                    using Reply = engine::Console::Reply;
                    // Without a capture function afterDraw does nothing, so a waiting reply would
                    // never end.
                    if (!capture_) return Reply::failure("no window: screenshots need the windowed game");
                    std::string name = args.empty() ? "frame-" + std::to_string(engine::Time::frameCount())
                                                    : engine::Console::parseText(args[0]);
                    auto safe = safeName(name);
                    if (!safe) return Reply::failure("screenshot: NAME may only hold letters, digits, '-', '_' and '.'");
                    const auto path = engine::Application::persistentDataPath() / "screenshots" / *safe;
                    pending_ = path;
                    // Otherwise the result of an earlier screenshot would end the wait at once.
                    lastResult_.reset();
                    Reply r;
                    r.until = [this] { return lastResult_.has_value(); };
                    r.then = [this, path] {
                        if (!*lastResult_) return Reply::failure("screenshot could not be written to " + path.string());
                        return Reply::success(path.string());
                    };
                    return r;
                });
}

void ScreenshotCommand::afterDraw() {
    if (!pending_ || !capture_) return;
    std::error_code ec;
    std::filesystem::create_directories(pending_->parent_path(), ec);
    // A false result ends the wait as well, since until asks only whether there is a value; then
    // turns it into the failure.
    lastResult_ = capture_(*pending_);
    pending_.reset();
}
