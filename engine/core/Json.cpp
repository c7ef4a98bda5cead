#include "engine/core/Json.h"

namespace engine {
namespace {

// The deepest nesting of arrays and objects in the text, stopping as soon as it passes `limit`
// (with the byte where it did). Brackets inside strings do not count.
std::optional<std::size_t> tooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's messages start with its exception's id ("[json.exception.parse_error.101] ").
std::string withoutId(const char* what) {
    std::string_view text(what);
    if (text.starts_with("[json.exception.")) {
        if (const auto close = text.find("] "); close != std::string_view::npos) text.remove_prefix(close + 2);
    }
    return std::string(text);
}

} // namespace

Json parseJson(std::string_view text) {
    if (const auto at = tooDeepAt(text, kMaxJsonDepth))
        throw JsonError(JsonError::Kind::TooDeep, "nested deeper than " + std::to_string(kMaxJsonDepth) +
                                                      " levels (at byte " + std::to_string(*at) + ")");
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& e) {
        throw JsonError(JsonError::Kind::NumberRange, withoutId(e.what()));
    } catch (const Json::exception& e) {
        throw JsonError(JsonError::Kind::Syntax, withoutId(e.what()));
    }
}

std::optional<Json> tryParseJson(std::string_view text, std::string* error) {
    try {
        return parseJson(text);
    } catch (const JsonError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

} // namespace engine
