/*
 * Turns values into text by format strings, and parses numbers and escaped lines back.
 * formatArgs() walks a pattern and gives each placeholder to fillPlaceholder(), which calls
 * formatValue(). That makes a Decimal of a number and picks general, fixed, exponential or custom
 * output by the format; hexadecimal() works on the argument's bits instead. The output functions
 * rely on the Decimal being trimmed, which trim() restores after each rounding. Only the set of
 * patterns already warned about outlives a call.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

// A number as decimal digits: value = 0.DIGITS x 10^point, no leading or trailing zeros in
// digits (zero has none). Formatting works on this text so that rounding happens on the
// shortest decimal form of the value, the way a designer reads it.
struct Decimal {
    // May stay set when rounding leaves no digits; signOf() then omits the sign.
    bool negative = false;
    std::string digits;
    // 12.5 is "125" with point 2; 0.005 is "5" with point -2.
    int point = 0;

    bool isZero() const { return digits.empty(); }
    // Places outside the stored digits read as '0', so callers can pad on either side without
    // checking the range.
    char at(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)]
                                                                     : '0';
    }
    // Digit of the integer part at place p (10^p).
    char atPlace(int p) const { return at(point - 1 - p); }
    int integerDigits() const { return isZero() ? 0 : std::max(point, 0); }
};

// A leading zero dropped lowers the point by one, while trailing zeros do not affect it: "0125"
// with point 3 becomes "125" with point 2, still 12.5. Nothing but zeros becomes the one form of
// zero, no digits and point 0.
void trim(Decimal& d) {
    size_t first = d.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    d.digits.erase(0, first);
    d.point -= static_cast<int>(first);
    // A nonzero digit is known to remain, so the string cannot run empty here.
    while (d.digits.back() == '0')
        d.digits.pop_back();
}

Decimal decimalOfUnsigned(uint64_t magnitude, bool negative) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    Decimal d;
    d.negative = negative;
    d.digits.assign(buffer, result.ptr);
    // 1200 starts as "1200" with point 4 and is trimmed to "12" with the same point.
    d.point = static_cast<int>(d.digits.size());
    trim(d);
    return d;
}

// Reads std::to_chars' scientific text "-d.ddde+XX".
Decimal decimalOfScientific(const char* begin, const char* end) {
    Decimal d;
    const char* p = begin;
    if (p < end && *p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.') d.digits += *p;
    int exponent = 0;
    if (p < end) {
        ++p;
        // from_chars() reads a minus sign but not a plus sign.
        if (p < end && *p == '+') ++p;
        std::from_chars(p, end, exponent);
    }
    // The text has one digit before its point and a Decimal has none, hence the 1: "1.25e+02"
    // becomes "125" with point 3.
    d.point = exponent + 1;
    trim(d);
    return d;
}

Decimal decimalOfFloating(double value, bool asFloat) {
    char buffer[64];
    auto result = asFloat
                      ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value),
                                      std::chars_format::scientific)
                      : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return decimalOfScientific(buffer, result.ptr);
}

// Keeps the first `keep` digits, rounding half away from zero.
void roundToDigits(Decimal& d, int keep) {
    if (keep >= static_cast<int>(d.digits.size())) return;
    // The value is then below a tenth of the last kept place and cannot round up: 0.04 to no
    // decimals has point -1, so keep is -1 and the result is zero.
    if (keep < 0) {
        d.digits.clear();
        d.point = 0;
        return;
    }
    // The first dropped digit alone decides; the digits after it cannot change a rounding half
    // away from zero.
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries through nines. 9.996 to two decimals keeps "999", which turns to "000", gets a
        // '1' in front and has its point raised to 2: 10.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9')
            d.digits[static_cast<size_t>(i--)] = '0';
        // Also reached when keep is 0: 0.5 to no decimals has no digit left to raise, so the
        // inserted '1' makes it 1.
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.point += 1;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    trim(d);
}

// The digits before the point are kept as well: 12.345 to two decimals keeps 2 + 2 digits and
// becomes 12.35.
void roundToDecimals(Decimal& d, int decimals) {
    roundToDigits(d, d.point + decimals);
}

// Called after rounding, this makes -0.001 with two decimals "0.00" and not "-0.00".
std::string signOf(const Decimal& d) {
    return d.negative && !d.isZero() ? "-" : "";
}

// A comma follows each place divisible by 3 except the last: 1234567 gets them after places 6 and
// 3, "1,234,567". minDigits pads with zeros, so 7 with 3 digits is "007".
std::string integerPart(const Decimal& d, int minDigits, bool grouped) {
    int count = std::max(d.integerDigits(), minDigits);
    std::string s;
    for (int p = count - 1; p >= 0; --p) {
        s += d.atPlace(p);
        if (grouped && p > 0 && p % 3 == 0) s += ',';
    }
    return s;
}

std::string fixed(Decimal d, int decimals, bool grouped) {
    roundToDecimals(d, decimals);
    std::string s = signOf(d) + integerPart(d, 1, grouped);
    if (decimals > 0) {
        s += '.';
        // For 0.05 the point is -1, so the first index is -1 and reads as '0', the next finds the
        // '5'.
        for (int j = 0; j < decimals; ++j)
            s += d.at(d.point + j);
    }
    return s;
}

// minDigits counts the digits without letter and sign: -5 with 2 gives "E-05".
std::string exponentText(int exponent, char letter, int minDigits, bool plusSign) {
    std::string s(1, letter);
    if (exponent < 0)
        s += '-';
    else if (plusSign)
        s += '+';
    std::string digits = std::to_string(std::abs(exponent));
    s.append(static_cast<size_t>(std::max(0, minDigits - static_cast<int>(digits.size()))), '0');
    return s + digits;
}

// precision 0 = as many digits as the value has.
std::string general(Decimal d, int precision, bool floating, char exponentLetter) {
    // Rounding comes before the exponent is taken, because a carry can change it: 999.9 to 3
    // digits becomes 1000, whose exponent 3 reaches the limit and prints "1E+03".
    if (precision > 0) roundToDigits(d, precision);
    if (d.isZero()) return "0";
    int exponent = d.point - 1;
    // Without a precision, a floating value switches to the exponent form from 1E+15 on, while an
    // integer is written out in full.
    int limit = precision > 0 ? precision : (floating ? 15 : INT_MAX);
    std::string s = signOf(d);
    int size = static_cast<int>(d.digits.size());
    // On the small side 0.0001 stays plain, with exponent -4, and 0.00001 becomes "1E-05".
    if (exponent >= limit || exponent <= -5) {
        s += d.digits[0];
        if (size > 1) s += '.' + d.digits.substr(1);
        return s + exponentText(exponent, exponentLetter, 2, true);
    }
    // Three plain cases follow: the point lies before the digits (0.005), after them so that zeros
    // are filled in (1200 from "12"), or between them (12.5).
    if (d.point <= 0) return s + "0." + std::string(static_cast<size_t>(-d.point), '0') + d.digits;
    if (d.point >= size) return s + d.digits + std::string(static_cast<size_t>(d.point - size), '0');
    return s + d.digits.substr(0, static_cast<size_t>(d.point)) + '.' +
           d.digits.substr(static_cast<size_t>(d.point));
}

std::string exponential(Decimal d, int decimals, char letter) {
    // One digit stands before the point, hence the 1: 1234.5 with 2 decimals keeps "123" and
    // prints "1.23E+003".
    roundToDigits(d, decimals + 1);
    std::string s = signOf(d);
    s += d.at(0);
    if (decimals > 0) {
        s += '.';
        for (int j = 1; j <= decimals; ++j)
            s += d.at(j);
    }
    // Zero has point 0, which would read as exponent -1, so it is given exponent 0.
    return s + exponentText(d.isZero() ? 0 : d.point - 1, letter, 3, true);
}

std::string hexadecimal(const FormatArg& arg, int minDigits, bool upper) {
    uint64_t bits =
        arg.kind() == FormatArg::Kind::Signed ? static_cast<uint64_t>(arg.asSigned()) : arg.asUnsigned();
    // A negative number shows its two's complement in its own width: -1 in 4 bytes is eight F's,
    // not sixteen. Eight bytes need no mask, and a shift by 64 would be undefined; a width of 0
    // leaves all bits as well.
    if (arg.integerBytes() > 0 && arg.integerBytes() < 8)
        bits &= (uint64_t{1} << (arg.integerBytes() * 8)) - 1;
    char buffer[20];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string s(buffer, result.ptr);
    if (upper)
        std::transform(s.begin(), s.end(), s.begin(), [](char c) { return c >= 'a' ? char(c - 32) : c; });
    // A minDigits of -1, when the format gives no precision, adds nothing.
    return std::string(static_cast<size_t>(std::max(0, minDigits - static_cast<int>(s.size()))), '0') + s;
}

// ---- Custom patterns ----

// Calls literal(text) for quoted/escaped text and symbol(c) for every other character.
template <typename Literal, typename Symbol>
void scanPattern(std::string_view pattern, Literal literal, Symbol symbol) {
    // layoutOf() and customSection() both read a section through this loop, so they agree on which
    // characters are placeholders. A backslash at the very end yields nothing.
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            if (i + 1 < pattern.size()) literal(pattern.substr(++i, 1));
        } else if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, i + 1);
            // An unclosed quote runs to the end of the pattern.
            if (close == std::string_view::npos) close = pattern.size();
            literal(pattern.substr(i + 1, close - i - 1));
            i = close;
        } else {
            symbol(c);
        }
    }
}

// Splits at the first two semicolons outside quotes and escapes, giving one to three sections.
// Later semicolons stay in the third as ordinary text. Quotes and escapes must be skipped as in
// scanPattern(), or a section could end inside a literal.
std::vector<std::string_view> sections(std::string_view pattern) {
    std::vector<std::string_view> result;
    size_t start = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            size_t close = pattern.find(c, i + 1);
            i = close == std::string_view::npos ? pattern.size() : close;
        } else if (c == ';' && result.size() < 2) {
            result.push_back(pattern.substr(start, i - start));
            start = i + 1;
        }
    }
    result.push_back(pattern.substr(std::min(start, pattern.size())));
    return result;
}

// Describes one section. "#,##0.0#" has 4 integer placeholders with the first zero at index 3, and
// 2 fraction placeholders with the last zero at index 0; -1 means there is no zero.
struct Layout {
    int integerPlaceholders = 0;
    int firstIntegerZero = -1;
    bool hasPoint = false;
    int fractionPlaceholders = 0;
    int lastFractionZero = -1;
    bool grouping = false;
    // Each one divides the value by 1000.
    int thousandsScaling = 0;
    // Each one multiplies the value by 100.
    int percent = 0;
};

Layout layoutOf(std::string_view section) {
    Layout l;
    // What a comma means depends on what follows it: with integer placeholders on both sides it
    // turns grouping on, while before the point or at the end of the section it scales. So commas
    // are counted here until that is known.
    int pendingCommas = 0;
    scanPattern(
        section, [](std::string_view) {},
        [&](char c) {
            if (c == '0' || c == '#') {
                if (l.hasPoint) {
                    if (c == '0') l.lastFractionZero = l.fractionPlaceholders;
                    ++l.fractionPlaceholders;
                } else {
                    if (pendingCommas > 0 && l.integerPlaceholders > 0) l.grouping = true;
                    pendingCommas = 0;
                    if (c == '0' && l.firstIntegerZero < 0) l.firstIntegerZero = l.integerPlaceholders;
                    ++l.integerPlaceholders;
                }
            } else if (c == '.' && !l.hasPoint) {
                l.hasPoint = true;
                if (l.integerPlaceholders > 0) l.thousandsScaling = pendingCommas;
                pendingCommas = 0;
            } else if (c == ',' && !l.hasPoint) {
                ++pendingCommas;
            } else if (c == '%') {
                ++l.percent;
            }
        });
    if (!l.hasPoint && l.integerPlaceholders > 0) l.thousandsScaling = pendingCommas;
    return l;
}

// Lays out one section in two passes: layoutOf() counts the placeholders, then the second scan
// replaces them with digits and copies the other text. withSign is false where the section itself
// has to show the sign.
std::string customSection(Decimal d, std::string_view section, bool withSign, bool& roundedToZero) {
    Layout l = layoutOf(section);
    // Scaling only moves the point: 0.125 under "0.0%" goes from point 0 to 2 and prints "12.5%";
    // 1234567 under "0," goes from 7 to 4 and prints "1235".
    if (!d.isZero()) d.point += 2 * l.percent - 3 * l.thousandsScaling;
    roundToDecimals(d, l.fractionPlaceholders);
    roundedToZero = d.isZero();

    // Every integer placeholder from the first '0' on must show a digit: "#00" requires 2, so 5
    // prints "05".
    int minInteger = l.firstIntegerZero < 0 ? 0 : l.integerPlaceholders - l.firstIntegerZero;
    int integerCount = std::max(d.integerDigits(), minInteger);
    std::string fraction;
    for (int j = 0; j < l.fractionPlaceholders; ++j)
        fraction += d.at(d.point + j);
    // Zeros are dropped only at places after the last '0': 1.5 under "0.0##" goes from "500" to
    // "5". Under "0.##" a 2 loses its whole fraction, and the point with it.
    while (static_cast<int>(fraction.size()) > l.lastFractionZero + 1 && fraction.back() == '0')
        fraction.pop_back();

    std::string out = withSign ? signOf(d) : "";
    auto emitPlace = [&](int p) {
        out += d.atPlace(p);
        if (l.grouping && p > 0 && p % 3 == 0) out += ',';
    };
    // Counts down, so the placeholder met with n left stands for the place 10^(n-1).
    int integerLeft = l.integerPlaceholders;
    bool inFraction = false;
    size_t fractionIndex = 0;
    scanPattern(
        section, [&](std::string_view text) { out += text; },
        [&](char c) {
            if (c == '0' || c == '#') {
                if (inFraction) {
                    if (fractionIndex < fraction.size()) out += fraction[fractionIndex];
                    ++fractionIndex;
                    return;
                }
                // The first placeholder also takes every digit the pattern has no room for.
                int lowest = integerLeft - 1;
                int highest =
                    integerLeft == l.integerPlaceholders ? std::max(integerCount, integerLeft) - 1 : lowest;
                // 12345 under "00-00" gives the first placeholder places 4 and 3, and the result
                // is "123-45". Places beyond integerCount print nothing, so 5 under "##0" is just
                // "5".
                for (int p = highest; p >= lowest; --p)
                    if (p < integerCount) emitPlace(p);
                --integerLeft;
            } else if (c == '.') {
                if (inFraction) return;
                inFraction = true;
                // No placeholder came before the point to take the integer digits, so they go out
                // here: 12.5 under ".0" is "12.5", and 0.5 is ".5".
                if (l.integerPlaceholders == 0)
                    for (int p = integerCount - 1; p >= 0; --p)
                        emitPlace(p);
                if (!fraction.empty()) out += '.';
            } else if (c != ',') {
                // A percent sign ends up here and is printed. Commas are left out, as layoutOf()
                // has already read them.
                out += c;
            }
        });
    return out;
}

// The sections are for positive, negative and zero values. Under "0;(0);none", 5 gives "5", -5
// gives "(5)" and 0 gives "none". An empty or absent negative section falls back to the first one,
// with a minus sign.
std::string custom(const Decimal& d, std::string_view pattern) {
    auto parts = sections(pattern);
    bool zeroSection = parts.size() >= 3 && !parts[2].empty();
    bool roundedToZero = false;
    if (d.isZero() && zeroSection) return customSection(d, parts[2], false, roundedToZero);
    std::string out;
    if (d.negative && parts.size() >= 2 && !parts[1].empty())
        out = customSection(d, parts[1], false, roundedToZero);
    else
        out = customSection(d, parts[0], true, roundedToZero);
    // -0.2 under that pattern takes the negative section, rounds to zero there and is then
    // formatted again as zero: "none".
    if (roundedToZero && zeroSection) return customSection(Decimal{}, parts[2], false, roundedToZero);
    return out;
}

// ---- Placeholders ----

size_t codePoints(std::string_view s) {
    // Counts the bytes that do not continue a UTF-8 sequence, so that padding goes by characters,
    // not bytes.
    return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// False when there is no digit or the number passes the limit. Checking after each digit keeps
// `value` far from overflow. On failure `i` may have moved, so the caller has to give up the
// placeholder.
bool readNumber(std::string_view s, size_t& i, int limit, int& value) {
    size_t start = i;
    value = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        if (value > limit) return false;
        ++i;
    }
    return i > start;
}

void skipSpaces(std::string_view s, size_t& i) {
    while (i < s.size() && s[i] == ' ')
        ++i;
}

// Fills the placeholder starting at pattern[start] == '{'; false when it is not a valid one.
bool fillPlaceholder(std::string_view pattern, size_t start, std::span<const FormatArg> args,
                     std::string& out, size_t& end) {
    constexpr int kMaxIndex = 999999;
    constexpr int kMaxAlignment = 10000; // wider than any label; keeps bad data from allocating huge text
    // Reads index, optional alignment and optional format, as in "{0,-8:F2}". `out` and `end` are
    // changed only when all of it is valid, so that after a false the caller can copy the brace as
    // plain text.
    size_t i = start + 1;
    int index = 0;
    if (!readNumber(pattern, i, kMaxIndex, index)) return false;
    skipSpaces(pattern, i);
    int alignment = 0;
    if (i < pattern.size() && pattern[i] == ',') {
        ++i;
        skipSpaces(pattern, i);
        bool left = i < pattern.size() && pattern[i] == '-';
        if (left) ++i;
        if (!readNumber(pattern, i, kMaxAlignment, alignment)) return false;
        if (left) alignment = -alignment;
        skipSpaces(pattern, i);
    }
    std::string_view numberFormat;
    if (i < pattern.size() && pattern[i] == ':') {
        size_t formatStart = ++i;
        // The format ends at the first closing brace, even one inside quotes.
        while (i < pattern.size() && pattern[i] != '}') {
            if (pattern[i] == '{') return false;
            ++i;
        }
        numberFormat = pattern.substr(formatStart, i - formatStart);
    }
    if (i >= pattern.size() || pattern[i] != '}') return false;
    if (static_cast<size_t>(index) >= args.size()) return false;

    std::string text = formatValue(args[static_cast<size_t>(index)], numberFormat);
    size_t width = static_cast<size_t>(std::abs(alignment));
    size_t length = codePoints(text);
    std::string padding(width > length ? width - length : 0, ' ');
    // Negative alignment puts the text on the left: "abc" in "{0,5}" gets two spaces before it, in
    // "{0,-5}" two after it. Text wider than the field is not cut.
    out += alignment < 0 ? text + padding : padding + text;
    end = i + 1;
    return true;
}

void warnBadPattern(std::string_view pattern, size_t offset) {
    // Labels are formatted every frame: say it once per pattern.
    static std::unordered_set<std::string> warned;
    // The limit bounds the memory used by the set; once it is full, no further pattern is
    // reported.
    if (warned.size() >= 256 || !warned.emplace(pattern).second) return;
    constexpr size_t kShown = 120;
    std::string shown(pattern.substr(0, kShown));
    if (pattern.size() > kShown) shown += "...";
    Log::warning("format: cannot fill the placeholder at offset " + std::to_string(offset) + " of \"" +
                 shown + "\"; it is left as written");
}

std::optional<std::string_view> trimmedNumberText(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    // from_chars() does not take a plus sign, so it is removed here. A second sign is refused, or
    // "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    return text;
}

template <typename T> std::optional<T> parseWhole(std::string_view text) {
    auto trimmed = trimmedNumberText(text);
    if (!trimmed) return std::nullopt;
    T value{};
    auto result = std::from_chars(trimmed->data(), trimmed->data() + trimmed->size(), value);
    // The whole text has to be used up, so "12px" fails, and so does a number out of range for T.
    if (result.ec != std::errc() || result.ptr != trimmed->data() + trimmed->size()) return std::nullopt;
    return value;
}

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

} // namespace

// A plain member copy would leave text_ pointing into `other` for a single character. Other text
// is not copied, only viewed, so it has to outlive both objects.
FormatArg& FormatArg::operator=(const FormatArg& other) {
    kind_ = other.kind_;
    signed_ = other.signed_;
    unsigned_ = other.unsigned_;
    double_ = other.double_;
    bool_ = other.bool_;
    integerBytes_ = other.integerBytes_;
    charValue_ = other.charValue_;
    // A single character points at its own copy.
    text_ = other.text_.data() == &other.charValue_ ? std::string_view(&charValue_, 1) : other.text_;
    return *this;
}

std::string formatValue(const FormatArg& value, std::string_view numberFormat) {
    Decimal d;
    bool floating = false;
    switch (value.kind()) {
    case FormatArg::Kind::Bool:
        return value.asBool() ? "True" : "False";
    case FormatArg::Kind::Text:
        return std::string(value.asText());
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double:
        // Non-finite values have no digits to lay out, so the format is ignored for them, as it is
        // for Bool and Text.
        if (!std::isfinite(value.asDouble())) return nonFiniteText(value.asDouble());
        d = decimalOfFloating(value.asDouble(), value.kind() == FormatArg::Kind::Float);
        floating = true;
        break;
    case FormatArg::Kind::Signed: {
        int64_t v = value.asSigned();
        // Negating as unsigned also gives the right magnitude for the smallest int64_t, where -v
        // would overflow.
        d = decimalOfUnsigned(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), v < 0);
        break;
    }
    case FormatArg::Kind::Unsigned:
        d = decimalOfUnsigned(value.asUnsigned(), false);
        break;
    }

    if (numberFormat.empty()) return general(d, 0, floating, 'E');
    // A standard format is one letter and at most three digits of precision.
    char letter = numberFormat[0];
    std::string_view digits = numberFormat.substr(1);
    bool standard = ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
                    digits.size() <= 3 &&
                    std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (standard) {
        // -1 stands for no precision given, so that each letter below can apply its own default.
        int precision = -1;
        if (!digits.empty()) std::from_chars(digits.data(), digits.data() + digits.size(), precision);
        bool upper = letter <= 'Z';
        switch (upper ? letter : char(letter - 32)) {
        case 'G':
            return general(d, std::max(precision, 0), floating, upper ? 'E' : 'e');
        case 'R':
            return general(d, 0, floating, 'E');
        case 'F':
            return fixed(d, precision < 0 ? 2 : precision, false);
        case 'N':
            return fixed(d, precision < 0 ? 2 : precision, true);
        case 'E':
            return exponential(d, precision < 0 ? 6 : precision, upper ? 'E' : 'e');
        case 'P':
            // 0.256 moves from point 0 to 2 and prints "25.60 %". Zero has to keep its point of 0.
            if (!d.isZero()) d.point += 2;
            return fixed(d, precision < 0 ? 2 : precision, true) + " %";
        case 'D':
            if (floating) return general(d, 0, floating, 'E');
            // The sign is not counted in the precision: -5 with "D3" is "-005".
            return signOf(d) + integerPart(d, std::max(precision, 1), false);
        case 'X':
            if (floating) return general(d, 0, floating, 'E');
            return hexadecimal(value, precision, upper);
        default:
            break; // other letters read as a custom pattern
        }
    }
    return custom(d, numberFormat);
}

std::string formatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    bool bad = false;
    size_t badOffset = 0;
    auto markBad = [&](size_t offset) {
        // Only the first bad offset is kept for the warning.
        if (!bad) badOffset = offset;
        bad = true;
    };
    for (size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        // Tested before placeholders, so "{{0}}" prints "{0}" and fills nothing in.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            size_t end = 0;
            if (fillPlaceholder(pattern, i, args, out, end)) {
                i = end;
                continue;
            }
            // The brace is then copied below and the scan goes on right after it, so later
            // placeholders are still filled.
            markBad(i);
        } else if (c == '}') {
            markBad(i);
        }
        out += c;
        ++i;
    }
    if (bad) warnBadPattern(pattern, badOffset);
    return out;
}

// Has its own overload because widening to double would print 0.1f as 0.10000000149011612. The
// text is the shortest that reads back as the same float, whatever the locale.
std::string toInvariantString(float value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string toInvariantString(double value) {
    if (!std::isfinite(value)) return nonFiniteText(value);
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string toInvariantString(long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string toInvariantString(unsigned long long value) {
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Besides plain numbers this reads "NaN" and "Infinity", as toInvariantString() writes them.
std::optional<float> parseFloat(std::string_view text) {
    return parseWhole<float>(text);
}
std::optional<double> parseDouble(std::string_view text) {
    return parseWhole<double>(text);
}
// "1.5" is refused, since the point is left unread.
std::optional<int> parseInt(std::string_view text) {
    return parseWhole<int>(text);
}

// The result holds no control characters, so it fits on one line: a newline becomes \x0a. The
// backslash is doubled so that unescapeLine() can tell it from an escape. Bytes from 0x80 up pass
// unchanged, which leaves UTF-8 text readable.
std::string escapeLine(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        // A plain char may be signed; a byte from 0x80 up would then be negative and be taken for
        // a control character.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (byte < 0x20 || byte == 0x7f) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

// Reverses escapeLine() and takes hex digits in either case. Any other backslash sequence,
// including one cut short by the end of the text, gives nullopt.
std::optional<std::string> unescapeLine(std::string_view text) {
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 && hexDigit(text[i + 3]) >= 0) {
            // \x41 is 4 * 16 + 1 = 65, the letter A.
            out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
            // Skips three characters; the loop's own step passes the fourth.
            i += 3;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

} // namespace engine
