/*
 * Splits text with bold, colour and size tags into runs of plain text, each with one style.
 * findTags collects the well-formed tags and marks those that have a partner; parse then walks the
 * matched ones in order and adds the text between them under the style in force. A malformed,
 * unknown or unpaired tag stays in the output as ordinary text. Each kind is paired on its own, so
 * tags of different kinds may cross instead of nesting.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>

namespace engine {
namespace {

enum class TagKind { Bold, Color, Size };
// Sizes the array of stacks that findTags indexes by kind, so it must grow along with TagKind.
constexpr std::size_t tagKinds = 3;

struct Tag {
    std::size_t begin = 0; // position of '<'
    std::size_t end = 0;   // one past '>'
    TagKind kind = TagKind::Bold;
    bool closing = false;
    bool matched = false;
    Vec4 color{1.0f};
    float size = 0.0f;
};

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view unquote(std::string_view value) {
    // The length check keeps a lone quote character from counting as both the opening and the
    // closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> parseSize(std::string_view value) {
    value = unquote(value);
    // from_chars would also take a minus sign, inf or nan; asking for a digit first turns them
    // away, and .5 as well.
    if (value.empty() || !std::isdigit(static_cast<unsigned char>(value.front()))) return std::nullopt;
    float size = 0.0f;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), size);
    // The number must use up the whole value, so 12px is not a size.
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (!(size >= 1.0f && size <= 512.0f)) return std::nullopt;
    return size;
}

// The inside of "<...>" as a tag, or nullopt when it is not one of ours. Tags are plain ASCII,
// so anything else makes it text.
std::optional<Tag> parseTag(std::u32string_view inside) {
    std::string ascii;
    for (char32_t c : inside) {
        if (c < 0x21 || c > 0x7E) return std::nullopt; // no spaces, nothing outside printable ASCII
        ascii.push_back(static_cast<char>(c));
    }
    Tag tag;
    std::string_view body = ascii;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const std::size_t equals = body.find('=');
    // Without an equals sign the position is npos, and substr then takes the whole body.
    const std::string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? body.substr(equals + 1) : std::string_view{};

    if (equalsIgnoringCase(name, "b")) {
        tag.kind = TagKind::Bold;
        // Even an empty value, as in b=, makes it plain text.
        if (hasValue) return std::nullopt;
    } else if (equalsIgnoringCase(name, "color")) {
        tag.kind = TagKind::Color;
        if (tag.closing) {
            if (hasValue) return std::nullopt;
        } else {
            const auto color = hasValue ? RichText::parseColor(unquote(value)) : std::nullopt;
            if (!color) return std::nullopt;
            tag.color = *color;
        }
    } else if (equalsIgnoringCase(name, "size")) {
        tag.kind = TagKind::Size;
        if (tag.closing) {
            if (hasValue) return std::nullopt;
        } else {
            const auto size = hasValue ? parseSize(value) : std::nullopt;
            if (!size) return std::nullopt;
            tag.size = *size;
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

std::vector<Tag> findTags(std::u32string_view text) {
    std::vector<Tag> tags;
    std::size_t i = 0;
    while ((i = text.find(U'<', i)) != std::u32string_view::npos) {
        const std::size_t close = text.find_first_of(U"<>", i + 1);
        if (close == std::u32string_view::npos) break;
        if (text[close] == U'<') { // "<a <b>": the first '<' is text
            i = close;
            continue;
        }
        if (auto tag = parseTag(text.substr(i + 1, close - i - 1))) {
            tag->begin = i;
            tag->end = close + 1;
            tags.push_back(*tag);
        }
        // Moves past the bracketed part whether or not it was a tag.
        i = close + 1;
    }
    // Pair each closing tag with the latest unpaired opening tag of its kind.
    std::array<std::vector<std::size_t>, tagKinds> open;
    // In the order b, color, /b, /color each closing tag finds its own opener although the pairs
    // cross. An opener left on its stack, or a closer that finds its stack empty, stays unmatched.
    for (std::size_t t = 0; t < tags.size(); ++t) {
        auto& stack = open[static_cast<std::size_t>(tags[t].kind)];
        if (!tags[t].closing) {
            stack.push_back(t);
        } else if (!stack.empty()) {
            tags[stack.back()].matched = true;
            tags[t].matched = true;
            stack.pop_back();
        }
    }
    return tags;
}

} // namespace

std::optional<Vec4> RichText::parseColor(std::string_view value) {
    if (!value.empty() && value.front() == '#') {
        const std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha stays at 255 when only six digits are given.
        unsigned channels[4] = {0, 0, 0, 255};
        for (std::size_t c = 0; c < hex.size() / 2; ++c) {
            const char* first = hex.data() + c * 2;
            const auto [end, ec] = std::from_chars(first, first + 2, channels[c], 16);
            // Both characters must be hex digits: for 1g the conversion stops after the 1 and the
            // colour is refused.
            if (ec != std::errc() || end != first + 2) return std::nullopt;
        }
        // #FF8000 becomes 1, about 0.502, 0 and 1.
        return Vec4(channels[0], channels[1], channels[2], channels[3]) / 255.0f;
    }
    struct Named {
        std::string_view name;
        Vec4 color;
    };
    static const Named named[] = {
        {"red", {1, 0, 0, 1}},      {"green", {0, 0.5f, 0, 1}},  {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},     {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
        {"yellow", {1, 1, 0, 1}},   {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"clear", {0, 0, 0, 0}},
    };
    for (const Named& entry : named) {
        if (equalsIgnoringCase(value, entry.name)) return entry.color;
    }
    return std::nullopt;
}

std::vector<RichTextRun> RichText::parse(std::u32string_view text) {
    const std::vector<Tag> tags = findTags(text);
    std::vector<RichTextRun> runs;
    int boldDepth = 0;
    std::vector<Vec4> colors;
    std::vector<float> sizes;

    auto currentStyle = [&] {
        RichTextStyle style;
        style.bold = boldDepth > 0;
        if (!colors.empty()) style.color = colors.back();
        if (!sizes.empty()) style.size = sizes.back();
        return style;
    };
    auto append = [&](std::u32string_view piece) {
        if (piece.empty()) return;
        RichTextStyle style = currentStyle();
        // Text whose style did not change joins the run before it, as with a bold pair inside text
        // that is already bold.
        if (!runs.empty() && runs.back().style == style) {
            runs.back().text += piece;
        } else {
            runs.push_back({std::u32string(piece), style});
        }
    };

    std::size_t at = 0;
    for (const Tag& tag : tags) {
        // The position at is not moved past an unmatched tag, so its characters come out with the
        // next piece.
        if (!tag.matched) continue;
        append(text.substr(at, tag.begin - at));
        at = tag.end;
        switch (tag.kind) {
        // A count rather than a flag, so closing an inner bold tag leaves the outer one in force.
        case TagKind::Bold: boldDepth += tag.closing ? -1 : 1; break;
        case TagKind::Color:
            // The stack cannot be empty here, because a matched closing tag has its matched opener
            // earlier in the list. Popping brings back the enclosing colour.
            if (tag.closing) colors.pop_back(); else colors.push_back(tag.color);
            break;
        case TagKind::Size:
            if (tag.closing) sizes.pop_back(); else sizes.push_back(tag.size);
            break;
        }
    }
    // The tail after the last matched tag, or the whole text when there was none.
    append(text.substr(at));
    return runs;
}

} // namespace engine
