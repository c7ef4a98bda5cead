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

} // namespace

Json parseJson(std::string_view text) {
    if (const auto at = tooDeepAt(text, kMaxJsonDepth))
        throw JsonError(JsonError::Kind::TooDeep, "nested deeper than " + std::to_string(kMaxJsonDepth) +
                                                      " levels (at byte " + std::to_string(*at) + ")");
    try {
        return Json::parse(text);
    } catch (const Json::out_of_range& e) {
        throw JsonError(JsonError::Kind::NumberRange, e.what());
    } catch (const Json::exception& e) {
        throw JsonError(JsonError::Kind::Syntax, e.what());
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
