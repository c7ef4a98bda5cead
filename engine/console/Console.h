#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// The command console: the same commands headless (stdin, --exec FILE) and in the window's
// overlay. Every command answers exactly one line, "ok <JSON value>" or "error <message>".
class Console {
public:
    struct Reply {
        bool ok = true;
        Json value;
        std::string error;
        // A command that needs frames to pass (step, run, load) answers after them: the runner
        // lets `waitFrames` frames pass, then frames until `until` holds (if set), then asks `then`.
        int waitFrames = 0;
        std::function<bool()> until;
        int untilLimitFrames = 100000;
        std::function<Reply()> then;

        static Reply success(Json v = nullptr) {
            Reply r;
            r.value = std::move(v);
            return r;
        }
        static Reply failure(std::string message) {
            Reply r;
            r.ok = false;
            r.error = std::move(message);
            return r;
        }
        bool waits() const { return waitFrames > 0 || until != nullptr; }
        std::string line() const;
    };
    using Handler = std::function<Reply(const std::vector<std::string>& args)>;

    struct Command {
        std::string name;
        std::string usage;
        std::string help;
        Handler handler;
    };

    static Console& instance();

    void add(std::string name, std::string usage, std::string help, Handler handler);
    bool has(std::string_view name) const;
    const std::map<std::string, Command, std::less<>>& commands() const { return commands_; }

    // Runs one line. Blank lines and lines starting with '#' are not commands (nullopt).
    // The reply may ask for frames to pass first (see Reply); ConsoleRunner handles that.
    std::optional<Reply> run(std::string_view line);

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }
    void clearQuit() { quit_ = false; }

    // Splits a command line: words separated by spaces; a JSON string ("a b"), array or object
    // is one word. Throws std::invalid_argument on an unterminated quote or bracket.
    static std::vector<std::string> tokenize(std::string_view line);
    // A word as a JSON value: JSON when it parses, otherwise the word as text.
    static Json parseValue(const std::string& word);
    // A word as text: a JSON string is unquoted, anything else taken as written.
    static std::string parseText(const std::string& word);

private:
    std::map<std::string, Command, std::less<>> commands_;
    bool quit_ = false;
};

} // namespace engine
