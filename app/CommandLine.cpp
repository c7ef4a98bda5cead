/*
 * Turns argv into a CommandLine value, or into an error text and no value. parse walks the words
 * once, and an option that takes a value moves the same index on, so the loop goes on behind it.
 * What may stand beside --replay is checked only after the loop, so the order of the options does
 * not matter there. botLine goes the other way and turns the parsed bot choices into a console
 * line.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string>

namespace {

// The whole text has to be the number: "12x" stops at the x, so p is not end and it is refused. An
// empty text, "-1" and 4294967296 are refused by from_chars itself. "12x" still leaves 12 in out,
// so out counts only when the result is true.
bool parseNumber(const char* text, uint32_t& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

// Takes "0.02" as well as "2e-2". from_chars also reads "inf" and "nan", so a caller has to check
// the range itself.
bool parseNumber(const char* text, double& out) {
    const char* end = text + std::strlen(text);
    auto [p, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && p == end;
}

bool isDifficulty(const std::string& s) { return s == "Easy" || s == "Normal" || s == "Hard" || s == "Deadly"; }

} // namespace

std::string CommandLine::botLine() const {
    std::string line = "bot on";
    // Seed before difficulty, the order --bot reads them in. Either may be missing: "bot on 7",
    // "bot on Easy", or plain "bot on".
    if (botSeed) line += " " + std::to_string(*botSeed);
    if (!botDifficulty.empty()) line += " " + botDifficulty;
    return line;
}

const char* CommandLine::usage() {
    return "usage: marrowmere [--headless] [--data-dir DIR] [--content-dir DIR] [--prefs-file FILE]\n"
           "                  [--seed N] [--fixed-dt SECONDS] [--scene NAME] [--exec FILE]... [--quiet]\n"
           "                  [--record FILE] [--replay FILE] [--bot [SEED] [DIFFICULTY]]\n"
           "  --headless    no window, no GPU, no sound device; console commands from stdin\n"
           "  --data-dir    the persistent data folder (default: the per-user data folder)\n"
           "  --seed        the random seed of the run\n"
           "  --fixed-dt    every frame advances exactly this many seconds (headless default 0.02)\n"
           "  --scene       the first scene (default Logo)\n"
           "  --exec        runs the console commands of FILE first (repeatable)\n"
           "  --record      writes the seed, the settings and every frame's input to FILE\n"
           "  --replay      plays FILE back headless and checks the state of every frame against it\n"
           "  --bot         the bot player plays from the start (SEED: its choices, default the run's seed;\n"
           "                DIFFICULTY: Easy, Normal, Hard or Deadly, what it picks in the menu); headless,\n"
           "                the run answers its status once the night is over\n"
           "  --quiet       log warnings and errors only\n"
           "  --version     prints the game's version\n";
}

std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    // firstScene holds "Logo" from the start, so its value cannot tell whether --scene was given;
    // the check for --replay needs to know.
    bool sceneGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves the loop's own i onto the value, so the next round starts behind it. The word is
        // taken as it stands, even when it begins with dashes.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            c.headless = true;
        } else if (arg == "--quiet") {
            c.quiet = true;
        } else if (arg == "--help" || arg == "-h") {
            c.help = true;
        } else if (arg == "--version") {
            c.version = true;
        } else if (arg == "--data-dir" || arg == "--content-dir" || arg == "--prefs-file" || arg == "--scene" ||
                   arg == "--exec" || arg == "--record" || arg == "--replay") {
            const char* v = value(arg.c_str());
            if (!v) return std::nullopt;
            // An option given twice keeps its last value; only --exec collects, in the order
            // given.
            if (arg == "--data-dir") c.dataDir = v;
            else if (arg == "--content-dir") c.contentDir = v;
            else if (arg == "--prefs-file") c.prefsFile = v;
            else if (arg == "--scene") c.firstScene = v, sceneGiven = true;
            else if (arg == "--record") c.recordFile = v;
            else if (arg == "--replay") c.replayFile = v;
            else c.execFiles.emplace_back(v);
        } else if (arg == "--seed") {
            const char* v = value("--seed");
            uint32_t n = 0;
            if (!v || !parseNumber(v, n)) {
                // A missing value has already set its own message, which must not be replaced.
                // This relies on the caller passing in an empty error.
                if (error.empty()) error = "--seed needs a whole number";
                return std::nullopt;
            }
            c.seed = n;
        } else if (arg == "--bot") {
            c.bot = true;
            // Both words are optional: take what follows only when it is a seed or a difficulty.
            uint32_t n = 0;
            // "--bot 7 Easy" takes both words. In "--bot Easy 7" the first test fails, Easy is
            // taken, and 7 goes back to the loop, where it is an unknown option.
            if (i + 1 < argc && parseNumber(argv[i + 1], n)) c.botSeed = n, ++i;
            if (i + 1 < argc && isDifficulty(argv[i + 1])) c.botDifficulty = argv[++i];
        } else if (arg == "--fixed-dt") {
            const char* v = value("--fixed-dt");
            double f = 0;
            // Written as a negated range so that NaN, which fails both comparisons, is refused
            // too. 0 is refused, 1 is allowed.
            if (!v || !parseNumber(v, f) || !(f > 0.0 && f <= 1.0)) {
                if (error.empty()) error = "--fixed-dt needs a number of seconds in (0, 1]";
                return std::nullopt;
            }
            c.fixedDt = f;
        } else {
            error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (c.replayFile) {
        // Everything that shapes the run comes from the recording; the replay's data folder is
        // a temporary one, so the player's own is never touched.
        const bool shaped = c.bot || c.recordFile || c.dataDir || c.prefsFile || c.seed || c.fixedDt || !c.execFiles.empty() ||
                            sceneGiven;
        if (shaped) {
            error = "--replay takes the seed, settings and input from the recording: it combines only with "
                    "--content-dir and --quiet";
            return std::nullopt;
        }
        c.headless = true;
    }
    return c;
}
