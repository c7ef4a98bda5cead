#pragma once

// Culture-invariant text for the game's labels and log lines: '.' is always the decimal
// separator and ',' the group separator, whatever the device's locale.
//
// format() fills composite placeholders: "{index}", "{index:fmt}", "{index,alignment}",
// "{index,alignment:fmt}"; "{{" and "}}" stand for braces. A positive alignment pads on the left
// (right-aligns), a negative one on the right. A placeholder that cannot be filled (index out of
// range, no closing brace, junk inside) is copied to the output as written and logged once per
// pattern as a warning.
//
// Number formats (fmt):
//   ""/"G"/"Gn"  general: shortest text that reads back as the same value (floats as float,
//                doubles as double), or n significant digits; exponent form "1E+15" from 1e15
//                up and below 0.0001
//   "D"/"Dn"     integer, zero-padded to n digits (non-integers fall back to "G")
//   "F"/"Fn"     fixed, n decimals (default 2); "N"/"Nn" the same with group separators
//   "E"/"En"     exponent form d.dddddE+ddd with n decimals (default 6)
//   "P"/"Pn"     value x 100 with n decimals (default 2), grouped, then " %"
//   "X"/"Xn"     hexadecimal of integers (upper or lower case as the letter), zero-padded
//   custom       '0' digit or zero, '#' digit if significant, '.' decimal point, ',' between
//                digit placeholders groups thousands (right before the point or at the end it
//                divides by 1000), '%' multiplies by 100, 'text' or "text" and \c are literal,
//                ';' separates positive;negative;zero sections; anything else is copied.
//                Exponent placeholders (E+0) are not supported and come out as text.
// Numbers round half AWAY from zero on their shortest decimal text ("{0:00}" of 2.5 -> "03",
// "{0:0.0}" of 0.25 -> "0.3", 0.35f -> "0.4"). A value that rounds to zero has no '-'.
// NaN and infinities read "NaN", "Infinity" and "-Infinity". Booleans are "True"/"False"; text
// ignores the number format.
#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One value handed to format(): built implicitly from any integer type, float, double, bool,
// char (as a character) and text. Text is held by view: it lives only as long as the call.
class FormatArg {
public:
    enum class Kind { Signed, Unsigned, Float, Double, Bool, Text };

    FormatArg() : kind_(Kind::Text) {}
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T v)
        : integerBytes_(static_cast<int>(sizeof(T))) {
        if constexpr (std::is_signed_v<T>) {
            kind_ = Kind::Signed;
            signed_ = v; // NOLINT(bugprone-signed-char-misuse): int8_t is a number here
        } else {
            kind_ = Kind::Unsigned;
            unsigned_ = v;
        }
    }
    FormatArg(float v) : kind_(Kind::Float), double_(v) {}
    FormatArg(double v) : kind_(Kind::Double), double_(v) {}
    FormatArg(bool v) : kind_(Kind::Bool), bool_(v) {}
    FormatArg(char c) : kind_(Kind::Text), charValue_(c), text_(&charValue_, 1) {}
    FormatArg(std::string_view text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const std::string& text) : kind_(Kind::Text), text_(text) {}
    FormatArg(const char* text)
        : kind_(Kind::Text), text_(text ? std::string_view(text) : std::string_view()) {}
    FormatArg(const FormatArg& other) { *this = other; }
    FormatArg& operator=(const FormatArg& other);

    Kind kind() const { return kind_; }
    int64_t asSigned() const { return signed_; }
    uint64_t asUnsigned() const { return unsigned_; }
    double asDouble() const { return double_; }
    bool asBool() const { return bool_; }
    std::string_view asText() const { return text_; }
    // Size in bytes of the integer type it came from (hexadecimal of negatives uses it).
    int integerBytes() const { return integerBytes_; }

private:
    Kind kind_ = Kind::Text;
    int64_t signed_ = 0;
    uint64_t unsigned_ = 0;
    double double_ = 0.0;
    bool bool_ = false;
    int integerBytes_ = 0;
    char charValue_ = 0;
    std::string_view text_;
};

std::string formatArgs(std::string_view pattern, std::span<const FormatArg> args);

template <typename... Args> std::string format(std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return formatArgs(pattern, std::span<const FormatArg>(list.data(), list.size()));
}

// One value with one number format, as a placeholder "{0:fmt}" would write it.
std::string formatValue(const FormatArg& value, std::string_view numberFormat = {});

// The shortest text that reads back as the same value ("0.2", "1", "-0", "1e+20", "NaN",
// "Infinity", "-Infinity"). parseFloat reads all of them back.
std::string toInvariantString(float value);
std::string toInvariantString(double value);
std::string toInvariantString(long long value);
std::string toInvariantString(unsigned long long value);
template <std::integral T>
requires(!std::same_as<T, bool>) std::string toInvariantString(T value) {
    if constexpr (std::is_signed_v<T>)
        return toInvariantString(static_cast<long long>(value));
    else
        return toInvariantString(static_cast<unsigned long long>(value));
}
inline std::string toInvariantString(bool value) {
    return value ? "True" : "False";
}

// Invariant parsing of the whole text (surrounding spaces and a leading '+' allowed); nothing
// when the text is not entirely a number or is out of range.
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// Any bytes as text that fits on one line and reads back exactly: a backslash is written "\\"
// and a control character (a newline, a NUL) "\xHH"; everything else is kept as it is.
// unescapeLine gives nothing for a malformed escape.
std::string escapeLine(std::string_view bytes);
std::optional<std::string> unescapeLine(std::string_view text);

} // namespace engine
