#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's command line. Every option is for development, tests and bots; a player starts the
// game with none.
struct CommandLine {
    bool headless = false;
    bool quiet = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> prefsFile;
    std::optional<uint32_t> seed;
    std::optional<double> fixedDt;
    std::string firstScene = "Logo";
    std::vector<std::string> execFiles;
    std::optional<std::string> recordFile; // --record: the run's seed, settings and input, frame by frame
    std::optional<std::string> replayFile; // --replay: runs a recording again headless and checks its hashes
    // --bot [SEED] [DIFFICULTY]: the bot player plays from the first frame (as "bot on" would);
    // headless, the run answers once its night is over and then reads stdin as usual.
    bool bot = false;
    std::optional<uint32_t> botSeed;
    std::string botDifficulty;
    bool help = false;
    bool version = false;

    // Parses argv; on a bad option returns nullopt and sets `error`.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string& error);
    static const char* usage();
    // The console line that starts the bot as the command line asked ("bot on 7 Easy").
    std::string botLine() const;
};
