/*
 * Turns one line of text into a command call and one reply. run splits the line with tokenize,
 * looks the first word up in commands_ and hands the remaining words, still raw text, to the
 * handler that add stored. Handlers turn those words into values themselves, with parseValue or
 * parseText. A line that cannot be split, an unknown command and a std::exception thrown by a
 * handler all come back as failure replies.
 */
#include "engine/console/Console.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace engine {

std::string Console::Reply::line() const {
    if (ok) return "ok " + value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // One line, and nothing a terminal would act on (an ESC from an argument echoed back).
    return "error " + Log::printable(error);
}

Console& Console::instance() {
    static Console console;
    return console;
}

void Console::add(std::string name, std::string usage, std::string help, Handler handler) {
    // name is copied here, not moved, because the next line still needs it as the key. Adding a
    // name again replaces the earlier command.
    Command c{name, std::move(usage), std::move(help), std::move(handler)};
    commands_[std::move(name)] = std::move(c);
}

bool Console::has(std::string_view name) const { return commands_.find(name) != commands_.end(); }

std::vector<std::string> Console::tokenize(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
        if (i >= n) break;
        const std::size_t begin = i;
        if (line[i] == '"' || line[i] == '[' || line[i] == '{') {
            // Scan to the matching close, honouring strings and escapes.
            int depth = 0;
            bool inString = false;
            for (; i < n; ++i) {
                const char c = line[i];
                if (inString) {
                    if (c == '\\') ++i;
                    else if (c == '"') {
                        inString = false;
                        // A quote closed outside brackets ends the word; inside them, as in ["a
                        // b", 2], it only ends the string and the scan goes on.
                        if (depth == 0) {
                            ++i;
                            break;
                        }
                    }
                    continue;
                }
                if (c == '"') inString = true;
                else if (c == '[' || c == '{') ++depth;
                else if (c == ']' || c == '}') {
                    // Both bracket kinds share one depth: [1,{"a":2}] goes 1, 2, 1, 0 and ends at
                    // the last bracket.
                    if (--depth == 0) {
                        ++i;
                        break;
                    }
                }
            }
            // A trailing backslash can push i past n, but inString is then still set, so this
            // throws before substr uses i.
            if (inString || depth > 0) throw std::invalid_argument("unterminated quote or bracket");
            // A quoted path may run on into ":Component.Field" (e.g. "My Object":Light.range).
            while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
        } else {
            while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
        }
        words.emplace_back(line.substr(begin, i - begin));
    }
    return words;
}

Json Console::parseValue(const std::string& word) {
    try {
        return parseJson(word);
    } catch (const JsonError& e) {
        // A bare word is text; JSON that is too deep or holds an impossible number is a mistake.
        if (e.kind() == JsonError::Kind::Syntax) return word;
        throw std::invalid_argument(std::string("argument ") + e.what());
    }
}

std::string Console::parseText(const std::string& word) {
    if (word.size() >= 2 && word.front() == '"') {
        // Text that opens with a quote but is not a valid JSON string falls through and keeps its
        // quotes.
        if (const auto j = tryParseJson(word); j && j->is_string()) return j->get<std::string>();
    }
    return word;
}

std::optional<Console::Reply> Console::run(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || line[first] == '#') return std::nullopt;
    std::vector<std::string> words;
    try {
        words = tokenize(line);
    } catch (const std::invalid_argument& e) {
        return Reply::failure(e.what());
    }
    if (words.empty()) return Reply::failure("empty command");
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) return Reply::failure("unknown command '" + words[0] + "' (try help)");
    words.erase(words.begin());
    try {
        return it->second.handler(words);
    } catch (const FieldError& e) {
        // A FieldError message goes out as it is; other exceptions get the command's name in
        // front.
        return Reply::failure(e.what());
    } catch (const std::exception& e) {
        return Reply::failure(it->first + ": " + e.what());
    }
}

} // namespace engine
