/*
 * Plays a recording through a real engine without a window and compares the game state after every
 * frame played. The header sets up the world first: data folder, preferences, seed, first scene.
 * The steps then run in recorded order: console lines, input, application events and screen
 * changes act between frames, a Frame step advances the game and hashes it, and a Check step names
 * the parts that differ once a frame has. What the loop finds is kept in a few optionals, from
 * which the verdict and the exit status are made after the engine is gone.
 */
#include "app/ReplayRunner.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "app/ScreenshotCommand.h"
#include "engine/audio/AudioSystem.h"
#include "engine/console/Console.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/core/PreferencesStore.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ActiveInput.h"
#include "engine/platform/InputState.h"
#include "engine/render/NullRenderer2D.h"
#include "engine/ui/ConsoleOverlay.h"
#include "game/core/GameStateHash.h"
#include "game/core/Recording.h"

namespace {

namespace fs = std::filesystem;
using game::GameStateHash;
using game::Recording;

// The replay's own folder: the recorded data files, and the older preferences beside them.
class ReplayFolder {
public:
    // On failure error is set and false returned. What was made up to then is still removed by the
    // destructor, since root_ is set as soon as the folder exists.
    bool create(const Recording::Header& header, std::string& error) {
        std::string pattern = (fs::temp_directory_path() / "marrowmere-replay-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs a string it may change.
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a temporary folder";
            return false;
        }
        root_ = pattern;
        std::error_code ec;
        fs::create_directory(data(), ec);
        if (ec) {
            error = "cannot make " + data().string() + ": " + ec.message();
            return false;
        }
        for (const auto& [name, content] : header.dataFiles)
            if (!engine::FileUtil::writeFileAtomically(data() / name, content, &error)) return false;
        // A recording without preferences gets no file, so the store starts with nothing on disk.
        if (header.preferences && !engine::FileUtil::writeFileAtomically(preferences(), *header.preferences, &error))
            return false;
        return true;
    }
    ~ReplayFolder() {
        std::error_code ec;
        // root_ is empty when no folder was made, and then nothing is deleted. A failed removal is
        // ignored rather than thrown from the destructor.
        if (!root_.empty()) fs::remove_all(root_, ec);
    }
    fs::path data() const { return root_ / "data"; }
    fs::path preferences() const { return root_ / "preferences.json"; }

private:
    fs::path root_;
};

// Names the differing parts in the order of Part, separated by commas. An empty result means that
// all parts agree, which runReplay reports as "matches again".
std::string differingParts(const GameStateHash& recorded, const GameStateHash& replayed) {
    std::string out;
    for (int p = 0; p < GameStateHash::PartCount; ++p) {
        const auto part = static_cast<GameStateHash::Part>(p);
        if (recorded.part(part) == replayed.part(part)) continue;
        if (!out.empty()) out += ", ";
        out += GameStateHash::partName(part);
    }
    return out;
}

} // namespace

int runReplay(const CommandLine& cl) {
    // Read without a test: the caller must have checked that replayFile is set.
    const std::string& file = *cl.replayFile;
    std::string error;
    std::optional<Recording> recording = Recording::read(file, error);
    if (!recording) {
        std::fprintf(stderr, "marrowmere: cannot replay %s: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    const Recording::Header& header = recording->header;
    // Another version is only a warning; whether the run still matches is for the hashes to say.
    if (header.gameVersion != engine::Application::version())
        engine::Log::warning("Replay: " + file + " was recorded by version " + header.gameVersion + ", this is " +
                             engine::Application::version());
    // Declared outside the engine's block, so the folder is deleted only when the function
    // returns, after the engine is gone.
    ReplayFolder folder;
    if (!folder.create(header, error)) {
        std::fprintf(stderr, "marrowmere: cannot replay %s: %s\n", file.c_str(), error.c_str());
        return 2;
    }
    // Both are set before the engine starts and the first scene loads, so the game reads the
    // recorded files and not the player's.
    engine::Application::setPersistentDataPath(folder.data());
    engine::PreferencesStore::setCurrent(std::make_shared<engine::FilePreferencesStore>(folder.preferences()));

    std::uint64_t frame = 0;
    Recording::Seconds seconds;
    // An empty firstFrame means that every frame so far has matched.
    std::optional<std::uint64_t> firstFrame, firstSecond;
    std::string parts;
    std::optional<std::uint64_t> partsSecond, partsFrame;
    engine::AudioSystem::initialise(engine::AudioBackendKind::Loopback);
    // No web client runs: the recorded run's requests were answered when the network answered,
    // which no replay can repeat; here every request fails at once, and nothing is sent.
    {
        engine::NullRenderer2D renderer;
        engine::EngineConfig config;
        // Every frame runs for its recorded time; the fixed path keeps the clock simulated.
        config.fixedFrameTime = header.fixedFrameTime > 0.0 ? header.fixedFrameTime : 0.02;
        config.seed = header.seed;
        engine::Engine engine(config);
        engine::Console& console = engine::Console::instance();
        console.clearQuit();
        engine::InputState input;
        Recording::Screen screen = header.screen;
        // A recording without device input gets null, as in the headless runner. The provider
        // refers to the local screen, so a Screen step changes what the modules are told from then
        // on.
        GameSetup setup = GameSetup::install(engine, console, renderer, header.deviceInput ? &input : nullptr, [&screen] {
            return engine::UiModule::Screen{screen.width, screen.height, screen.pixelScale};
        });
        setup.ui->setDrawsEveryFrame(false); // a replay shows nothing
        if (header.deviceInput) {
            engine::ActiveInput::set(&input);
            // The overlay takes the keys it took in the window; its lines come from the recording.
            setup.ui->setConsoleOverlay(std::make_unique<engine::ConsoleOverlay>([](const std::string&) {}));
        }
        ScreenshotCommand screenshots;
        screenshots.install(console, nullptr);

        if (!engine::SceneManager::loadSceneNow(header.firstScene, &error))
            engine::Log::error("First scene '" + header.firstScene + "' did not load: " + error);

        GameStateHash state;
        for (const Recording::Step& step : recording->steps) {
            using Kind = Recording::Step::Kind;
            switch (step.kind) {
            case Kind::Console:
                console.run(step.line); // its answer and any wait are the recorded run's business
                // A recorded line may ask to quit; the request is dropped, because the replay ends
                // with its steps and not by the console.
                console.clearQuit();
                break;
            case Kind::Input: step.input.applyTo(input); break;
            // A step of its own, so that the input's frame begins at the same place among the
            // input events as in the recording.
            case Kind::Poll: input.beginFrame(); break;
            case Kind::App:
                // Focus events pass on whether focus was gained. Of the others, Paused means pause
                // and anything else means resume.
                if (step.app == engine::AppEventType::FocusGained || step.app == engine::AppEventType::FocusLost)
                    engine.notifyFocus(step.app == engine::AppEventType::FocusGained);
                else
                    engine.notifyPause(step.app == engine::AppEventType::Paused);
                break;
            case Kind::Screen: screen = step.screen; break;
            case Kind::Frame: {
                // Taken before this frame's time is added: while no second is complete, the frame
                // belongs to second 1.
                const std::uint64_t second = seconds.completed() + 1;
                engine.frame(step.frameTime);
                ++frame;
                seconds.add(step.frameTime);
                state = GameStateHash::ofActiveScene();
                // Only the first mismatch is kept. The game plays on after it, because the parts
                // can be compared only at the next Check.
                if (!firstFrame && state.total() != step.hash) {
                    firstFrame = frame;
                    firstSecond = second;
                }
                break;
            }
            case Kind::Check:
                // Compares the state after the last frame played, not the one that first differed.
                // If frame 120 differs and the next Check follows frame 150, the parts are those
                // of frame 150 and may agree again.
                if (firstFrame && !partsSecond) {
                    parts = differingParts(step.parts, state);
                    partsSecond = step.second;
                    partsFrame = step.frame;
                }
                break;
            }
            // The breaks above leave only the switch, so the loop needs its own test.
            if (partsSecond) break; // the first divergence is told; the rest would only follow from it
        }
        // input ends with this block, so the global pointer to it has to be cleared first.
        engine::ActiveInput::set(nullptr);
    }
    // After the block, so the engine and its modules are destroyed while the audio system still
    // runs.
    engine::AudioSystem::shutdown();

    if (!firstFrame) {
        std::printf("replay: %s matches: %llu frames, %llu seconds\n", file.c_str(),
                    static_cast<unsigned long long>(frame), static_cast<unsigned long long>(seconds.completed()));
        return 0;
    }
    std::printf("replay: %s diverges at frame %llu (second %llu)", file.c_str(), static_cast<unsigned long long>(*firstFrame),
                static_cast<unsigned long long>(*firstSecond));
    // Three endings: the parts that differed at the Check, a state that agreed again by then, or
    // just a line end when no Check came after the divergence.
    if (partsSecond && !parts.empty())
        std::printf("; at second %llu (frame %llu) these parts differ: %s\n", static_cast<unsigned long long>(*partsSecond),
                    static_cast<unsigned long long>(*partsFrame), parts.c_str());
    else if (partsSecond)
        std::printf("; by second %llu (frame %llu) it matches again\n", static_cast<unsigned long long>(*partsSecond),
                    static_cast<unsigned long long>(*partsFrame));
    else
        std::printf("\n");
    // Also when the state matched again later: one differing frame is enough to fail.
    return 1;
}
