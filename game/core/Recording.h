#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/AppEvent.h"
#include "engine/platform/InputEvent.h"
#include "game/core/GameStateHash.h"

namespace game {

// A recorded run: how it started (seed, frame time, first scene, the data folder's files and
// the older preferences) and, in order, everything that entered its frames — console lines
// (whoever typed them: a player in the overlay, a command file, a test; of the bot only its
// `bot on`, since the replayed bot plays the same way again), the
// window's device input, focus and pause, the screen size — with each frame's time and a hash
// of the game state after it, and every second the hash's parts. A replay feeds the same
// input into a fresh run and compares the hashes.
//
// The file is text, one item per line, written as the run goes (a run that crashes leaves a
// file without its end line, which reads as truncated):
//   marrowmere-recording 1          format version
//   game 0.1.0                      the game's version
//   seed 19789 | fixed-dt 0.02 (or "real") | scene Logo | input none|device | screen 1280 720 1
//   data-file NAME BASE64           one per file of the data folder; prefs BASE64 (optional)
//   begin
//   c LINE                          a console line starts (before the next frame)
//   e EVENT                         device input fed to the input state (engine::InputEvent)
//   p                               the window's input frame begins (its poll)
//   a focus-lost|focus-gained|paused|resumed
//   s WIDTH HEIGHT PIXEL-SCALE      the screen from this frame on
//   f DT HASH                       a frame ran for DT seconds; HASH is the state after it
//   h SECOND FRAME PLAYER ENEMIES CLOCK COLLECTED WORLD    the parts, after a whole second
//   end FRAMES
class Recording {
public:
    static constexpr int kFormatVersion = 1;

    struct Screen {
        int width = 1280;
        int height = 720;
        float pixelScale = 1.0f;
        bool operator==(const Screen&) const = default;
    };

    struct Header {
        std::string gameVersion;
        std::uint32_t seed = 0;
        double fixedFrameTime = 0.0; // 0: the frames ran on the real clock (their times are recorded)
        std::string firstScene;
        bool deviceInput = false;    // a window run: the input state was live
        Screen screen;
        std::vector<std::pair<std::string, std::string>> dataFiles; // name, content
        std::optional<std::string> preferences;                     // the preferences file's content
    };

    struct Step {
        enum class Kind { Console, Input, Poll, App, Screen, Frame, Check };
        Kind kind = Kind::Frame;
        std::string line;            // Console
        engine::InputEvent input;    // Input
        engine::AppEventType app = engine::AppEventType::FocusGained;
        Recording::Screen screen;
        double frameTime = 0.0;      // Frame
        std::uint64_t hash = 0;      // Frame: the total
        std::uint64_t second = 0;    // Check
        std::uint64_t frame = 0;     // Check: the frame it follows (1 = the first)
        GameStateHash parts;         // Check
    };

    Header header;
    std::vector<Step> steps;
    std::uint64_t frames = 0;

    // The whole file, or nothing and a reason naming the line (a missing end: "truncated").
    static std::optional<Recording> read(const std::filesystem::path& file, std::string& error);
    static std::optional<Recording> parse(std::string_view text, std::string& error);

    // Whole seconds of frame time, as the recorder and the replay both count them.
    class Seconds {
    public:
        // True when this frame completed another whole second.
        bool add(double frameTime);
        std::uint64_t completed() const { return completed_; }

    private:
        double elapsed_ = 0.0;
        std::uint64_t completed_ = 0;
    };
};

} // namespace game
