/*
 * Converts input events to one-line text and back, and feeds them into an InputState. toText()
 * writes the kind's word followed by that kind's values, and parse() picks the kind from the first
 * word and reads the same values in the same order. The two switches therefore have to change
 * together. The word tables are shared by both directions and indexed by enum value, so their
 * order is part of the text format. applyTo() hands the fields that matter for the kind to the
 * matching feeding method.
 */
#include "engine/platform/InputEvent.h"

#include "engine/core/Format.h"
#include "engine/platform/InputState.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using Kind = InputEvent::Kind;

// Same order as InputEvent::Kind: toText() indexes with the kind and parse() casts the found index
// back, so "mouse-move" at index 3 is Kind::MouseMove. A missing entry at the end would compile
// and leave an empty word.
constexpr std::array<std::string_view, 14> kKindWords = {
    "key-down", "key-up", "text", "mouse-move", "mouse-button", "wheel", "finger-down", "finger-move",
    "finger-up", "pad-added", "pad-removed", "pad-button", "pad-axis", "release-all",
};

// Same order as GamepadAxis, without Count, because the index is cast to and from the enum.
constexpr std::array<std::string_view, 6> kAxisWords = {"LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};
// Same order as MouseButton, for the same reason.
constexpr std::array<std::string_view, 5> kMouseWords = {"Left", "Middle", "Right", "X1", "X2"};

std::string number(float v) { return toInvariantString(v); }

std::string point(Vec2 p) { return number(p.x) + " " + number(p.y); }

// Splits on spaces only. Runs of spaces and spaces at either end yield no empty words, so "3  640
// " gives "3" and "640". The results are views into the line, which must outlive them.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > begin) out.push_back(line.substr(begin, i - begin));
    }
    return out;
}

template <std::size_t N> std::optional<std::size_t> indexOf(const std::array<std::string_view, N>& table, std::string_view word) {
    for (std::size_t i = 0; i < N; ++i)
        if (table[i] == word) return i;
    return std::nullopt;
}

// Searches through gamepadButtonName() so that writing and reading share one table. Count is
// excluded, so the fallback name "Unknown" never matches.
std::optional<GamepadButton> gamepadButtonFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        if (gamepadButtonName(static_cast<GamepadButton>(i)) == name) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

// Reads the values of one line in order; any miss fails the whole line.
class Reader {
public:
    // Takes over the list of words, but the characters still belong to the line being parsed.
    explicit Reader(std::vector<std::string_view> w) : words_(std::move(w)) {}
    bool ok() const { return ok_; }
    // True once each word has been consumed. It says nothing about whether they were well formed,
    // which is what ok() tells.
    bool done() const { return next_ == words_.size(); }
    // Running out of words marks the line as failed and returns an empty view instead of stopping,
    // so callers can read all their values first and check once at the end.
    std::string_view word() {
        if (next_ >= words_.size()) {
            ok_ = false;
            return {};
        }
        return words_[next_++];
    }
    float real() {
        auto v = parseFloat(word());
        // Infinity and NaN are refused even where the number parser accepts them, so they can't
        // enter positions or axis values through text.
        if (!v || !std::isfinite(*v)) ok_ = false;
        return v.value_or(0.0f);
    }
    Vec2 vec2() {
        // x is read in its own statement because C++ leaves the evaluation order of function
        // arguments open. With both reads inside the call, x and y could be swapped.
        const float x = real();
        return Vec2(x, real());
    }
    long long whole() {
        const std::string_view w = word();
        long long v = 0;
        auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        // The whole word must be used up: "12a" parses as 12 but stops at the "a", so it fails. An
        // empty word fails too, and so does a number too large for long long.
        if (ec != std::errc() || p != w.data() + w.size()) ok_ = false;
        return v;
    }
    bool upDown() {
        const std::string_view w = word();
        if (w != "down" && w != "up") ok_ = false;
        // Any word other than "down" reads as up, but the failure set above rejects the line
        // unless it was exactly "up".
        return w == "down";
    }
    void fail() { ok_ = false; }

private:
    std::vector<std::string_view> words_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

} // namespace

// Fields that the kind doesn't use are ignored and keep their defaults. The state does its own
// filtering of duplicates and out-of-range codes, so a replay goes through the same rules as live
// input.
void InputEvent::applyTo(InputState& state) const {
    switch (kind) {
    case Kind::KeyDown: state.keyDown(key, repeat); break;
    case Kind::KeyUp: state.keyUp(key); break;
    case Kind::Text: state.textEntered(text); break;
    case Kind::MouseMove: state.mouseMoved(position, delta); break;
    case Kind::MouseButton: state.mouseButton(mouseButton, down, position); break;
    case Kind::MouseWheel: state.mouseWheel(delta); break;
    case Kind::FingerDown: state.fingerDown(finger, position); break;
    case Kind::FingerMove: state.fingerMoved(finger, position); break;
    case Kind::FingerUp: state.fingerUp(finger, position); break;
    case Kind::GamepadAdded: state.gamepadAdded(pad, text); break;
    case Kind::GamepadRemoved: state.gamepadRemoved(pad); break;
    case Kind::GamepadButton: state.gamepadButton(pad, gamepadButton, down); break;
    case Kind::GamepadAxis: state.gamepadAxis(pad, axis, value); break;
    case Kind::ReleaseAll: state.releaseAll(); break;
    }
}

std::string InputEvent::toText() const {
    // The enum value is the table index, so kind must be a real enumerator. The same goes for
    // mouseButton and axis below.
    std::string out(kKindWords[static_cast<std::size_t>(kind)]);
    const std::string pd = std::to_string(pad);
    switch (kind) {
    // The repeat word is written only when set, as in "key-down W repeat". parse() treats its
    // absence as false.
    case Kind::KeyDown: out += " " + std::string(keyName(key)) + (repeat ? " repeat" : ""); break;
    case Kind::KeyUp: out += " " + std::string(keyName(key)); break;
    case Kind::Text: out += " " + escapeLine(text); break;
    case Kind::MouseMove: out += " " + point(position) + " " + point(delta); break;
    case Kind::MouseButton:
        out += " " + std::string(kMouseWords[static_cast<std::size_t>(mouseButton)]) + (down ? " down " : " up ") + point(position);
        break;
    case Kind::MouseWheel: out += " " + point(delta); break;
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp: out += " " + std::to_string(finger) + " " + point(position); break;
    case Kind::GamepadAdded: out += " " + pd + " " + escapeLine(text); break;
    case Kind::GamepadRemoved: out += " " + pd; break;
    case Kind::GamepadButton:
        out += " " + pd + " " + std::string(gamepadButtonName(gamepadButton)) + (down ? " down" : " up");
        break;
    case Kind::GamepadAxis: out += " " + pd + " " + std::string(kAxisWords[static_cast<std::size_t>(axis)]) + " " + number(value); break;
    case Kind::ReleaseAll: break;
    }
    return out;
}

std::optional<InputEvent> InputEvent::parse(std::string_view line, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<InputEvent> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // Without a space, head becomes the whole line and rest stays empty, which is how
    // "release-all" is read.
    const std::size_t space = line.find(' ');
    const std::string_view head = line.substr(0, space);
    const std::string_view rest = space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
    const auto kindIndex = indexOf(kKindWords, head);
    if (!kindIndex) return fail("unknown input event '" + std::string(head) + "'");

    InputEvent e;
    e.kind = static_cast<Kind>(*kindIndex);
    // Text and pad names are the rest of the line as written (they may hold spaces).
    if (e.kind == Kind::Text) {
        // Handled before the line is split into words, since splitting would lose runs of spaces
        // inside the typed text.
        auto text = unescapeLine(rest);
        if (!text) return fail("text: a malformed escape");
        e.text = std::move(*text);
        return e;
    }
    Reader r(words(rest));
    switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
        const auto key = keyFromName(r.word());
        if (!key) r.fail();
        e.key = key.value_or(Key::Unknown);
        // The only optional value in the format. If a word follows the key it has to be "repeat";
        // anything else fails the line.
        if (e.kind == Kind::KeyDown && !r.done()) {
            e.repeat = r.word() == "repeat";
            if (!e.repeat) r.fail();
        }
        break;
    }
    case Kind::MouseMove:
        e.position = r.vec2();
        e.delta = r.vec2();
        break;
    case Kind::MouseButton: {
        const auto b = indexOf(kMouseWords, r.word());
        if (!b) r.fail();
        // The fallback 0 only keeps the cast valid. The failure already recorded makes the check
        // at the end discard the event.
        e.mouseButton = static_cast<MouseButton>(b.value_or(0));
        e.down = r.upDown();
        e.position = r.vec2();
        break;
    }
    case Kind::MouseWheel: e.delta = r.vec2(); break;
    case Kind::FingerDown:
    case Kind::FingerMove:
    case Kind::FingerUp:
        e.finger = r.whole();
        e.position = r.vec2();
        break;
    case Kind::GamepadAdded: {
        e.pad = static_cast<int>(r.whole());
        // The name starts after the first space in rest: for "0 My Pad" the id is 0 and the name
        // "My Pad". With no space the name is empty. This case returns by itself because the
        // reader still holds the name's words, which the final done() check would reject.
        const std::size_t nameAt = rest.find(' ');
        auto name = unescapeLine(nameAt == std::string_view::npos ? std::string_view() : rest.substr(nameAt + 1));
        if (!r.ok() || !name) return fail("pad-added: expected ID NAME");
        e.text = std::move(*name);
        return e;
    }
    case Kind::GamepadRemoved: e.pad = static_cast<int>(r.whole()); break;
    case Kind::GamepadButton: {
        e.pad = static_cast<int>(r.whole());
        const auto b = gamepadButtonFromName(r.word());
        if (!b) r.fail();
        e.gamepadButton = b.value_or(GamepadButton::A);
        e.down = r.upDown();
        break;
    }
    case Kind::GamepadAxis: {
        e.pad = static_cast<int>(r.whole());
        const auto a = indexOf(kAxisWords, r.word());
        if (!a) r.fail();
        e.axis = static_cast<GamepadAxis>(a.value_or(0));
        e.value = r.real();
        break;
    }
    case Kind::Text:
    case Kind::ReleaseAll: break;
    }
    // ok() catches missing or malformed values and done() catches extra ones: "key-up W X" reads
    // W, leaves X and is refused. Values after "release-all" are refused here as well.
    if (!r.ok() || !r.done()) return fail(std::string(head) + ": unexpected values '" + std::string(rest) + "'");
    return e;
}

} // namespace engine
