#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {
using Json = nlohmann::json;

// JSON that comes from outside (content files, console arguments) is read with parseJson.
// Nesting is limited, because printing, copying and walking a value recurse: a value nested
// 100,000 deep would run out of stack long after it parsed. Every failure comes back as one
// JsonError, including a number beyond the range of a double ("1e400").
constexpr int kMaxJsonDepth = 512;

class JsonError : public std::runtime_error {
public:
    enum class Kind {
        Syntax,      // not JSON at all
        NumberRange, // well-formed, but a number does not fit a double
        TooDeep,     // nested deeper than kMaxJsonDepth
    };
    JsonError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

Json parseJson(std::string_view text);
// The same without exceptions: nullopt, and the reason in `error` when given.
std::optional<Json> tryParseJson(std::string_view text, std::string* error = nullptr);

} // namespace engine
