#pragma once

#include "engine/core/Types.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The styling markup tags put on a stretch of text. Unset members leave the text's own setting.
struct RichTextStyle {
    bool bold = false;
    std::optional<Vec4> color; // RGBA 0..1
    std::optional<float> size; // pixels

    bool operator==(const RichTextStyle&) const = default;
};

struct RichTextRun {
    std::u32string text;
    RichTextStyle style;
};

// Markup in interface strings: <b>…</b>, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>
// …</color>, and <size=N>…</size> (N in pixels, 1..512). Tag names and colour names ignore case,
// values may be quoted. Tags nest, and each kind closes independently of the others, so
// "<b><color=red>x</b></color>" works. A tag counts only when it is well formed and has its
// partner: an unknown tag, a bad value, a closing tag with nothing open or an opening tag never
// closed stays in the text as written.
class RichText {
public:
    RichText() = delete;

    // Runs of text with their style; adjacent runs with the same style are merged and empty
    // runs dropped.
    static std::vector<RichTextRun> parse(std::u32string_view text);

    // "#RGB"-style hex (6 or 8 digits after '#') or one of: red, green, blue, white, black,
    // yellow, cyan, magenta, orange, grey/gray, clear.
    static std::optional<Vec4> parseColor(std::string_view value);
};

} // namespace engine
