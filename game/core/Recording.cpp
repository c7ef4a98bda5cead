/*
 * Reads the text of a recorded run into a header and a list of steps, and refuses it with a reason
 * at the first thing that does not fit. parse goes line by line through three stages: the header
 * up to "begin", the body up to "end", and then nothing more. While it reads, it counts the frames
 * and keeps the last frame's hash, against which the later h and end lines are checked. The small
 * helpers above it return an empty optional for malformed text, and parse turns that into a
 * message with the line number. Seconds is separate: it counts whole seconds of frame time.
 */
#include "game/core/Recording.h"

#include <charconv>
#include <cmath>

#include "engine/core/FileUtil.h"
#include "engine/core/Format.h"
#include "engine/platform/Base64.h"

namespace game {
namespace {

using Step = Recording::Step;

// One line split at its first space: the item's word and the rest.
struct Line {
    std::string_view word;
    std::string_view rest;
};

// A line without a space is all word, with an empty rest. Only the first space splits, so a
// console line keeps its own spaces.
Line split(std::string_view line) {
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), line.substr(space + 1)};
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        // At the last word find returns npos, which min turns into the text's size. Two spaces in
        // a row give end equal to i, and no empty word is added.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        if (end > i) out.push_back(text.substr(i, end - i));
        i = end + 1;
    }
    return out;
}

// Accepts the text only if the number fills it completely: "12" passes, while "12x", " 12", "+12",
// an empty text and a value too large for T are refused.
template <class T> std::optional<T> whole(std::string_view w, int base = 10) {
    T v{};
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v, base);
    if (ec != std::errc() || p != w.data() + w.size()) return std::nullopt;
    return v;
}

std::optional<std::uint64_t> hash(std::string_view w) {
    // GameStateHash::hex pads to 16 digits, so a shorter word means a damaged hash, even if it
    // would parse as a number.
    if (w.size() != 16) return std::nullopt;
    return whole<std::uint64_t>(w, 16);
}

std::optional<Recording::Screen> screen(std::string_view text) {
    const auto w = words(text);
    if (w.size() != 3) return std::nullopt;
    const auto width = whole<int>(w[0]), height = whole<int>(w[1]);
    const auto scale = engine::parseFloat(w[2]);
    // Writing the test as !(scale > 0) also refuses NaN, for which each comparison is false;
    // isfinite then refuses infinity.
    if (!width || !height || !scale || *width <= 0 || *height <= 0 || !(*scale > 0.0f) || !std::isfinite(*scale))
        return std::nullopt;
    return Recording::Screen{*width, *height, *scale};
}

std::optional<engine::AppEventType> appEvent(std::string_view w) {
    using engine::AppEventType;
    // Only these four events can stand in a recording; RecordingWriter::app leaves out the others
    // for the same reason.
    for (AppEventType t : {AppEventType::FocusGained, AppEventType::FocusLost, AppEventType::Paused, AppEventType::Resumed})
        if (engine::appEventName(t) == w) return t;
    return std::nullopt;
}

} // namespace

// Counts the frame into the running sum and reports at most one completed second per call. A
// single frame of 2.5 s from the start moves completed_ from 0 to 2 and returns true once, so the
// numbers of the h lines can skip.
bool Recording::Seconds::add(double frameTime) {
    elapsed_ += frameTime;
    // A whole second by the frames' own sum (1e-9 absorbs the sum's rounding: 50 × 0.02).
    if (elapsed_ + 1e-9 < static_cast<double>(completed_ + 1)) return false;
    // Uses the same 1e-9 as the test above; a bare floor of 0.9999999999 would give 0 although the
    // second was just counted as complete.
    completed_ = static_cast<std::uint64_t>(std::floor(elapsed_ + 1e-9));
    return true;
}

std::optional<Recording> Recording::read(const std::filesystem::path& file, std::string& error) {
    auto text = engine::FileUtil::readWholeFile(file, &error);
    if (!text) return std::nullopt;
    return parse(*text, error);
}

std::optional<Recording> Recording::parse(std::string_view text, std::string& error) {
    // Every item ends with a newline: a last line without one was cut short.
    const bool cutShort = !text.empty() && text.back() != '\n';
    // Keeps everything up to and including the last newline, or nothing if there is none: "p\nf
    // 0.0" becomes "p\n". The whole lines are still checked, so an earlier error is reported
    // before the truncation.
    if (cutShort) text = text.substr(0, text.rfind('\n') == std::string_view::npos ? 0 : text.rfind('\n') + 1);
    Recording r;
    std::size_t lineNumber = 0;
    std::size_t at = 0;
    bool inBody = false, ended = false;
    std::optional<std::uint64_t> lastFrameHash;
    auto fail = [&](const std::string& why) -> std::optional<Recording> {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    while (at < text.size()) {
        const std::size_t newline = text.find('\n', at);
        const std::string_view line = text.substr(at, newline == std::string_view::npos ? text.size() - at : newline - at);
        at = newline == std::string_view::npos ? text.size() : newline + 1;
        ++lineNumber;
        // Even an empty line after the end line is refused here.
        if (ended) return fail("text after the end line");
        const auto [word, rest] = split(line);

        // The version is settled before any other item is read, since the meaning of the later
        // lines depends on it.
        if (lineNumber == 1) {
            if (word != "marrowmere-recording") return fail("not a recording (expected 'marrowmere-recording VERSION')");
            const auto version = whole<int>(rest);
            if (!version) return fail("the format version is not a number");
            if (*version != kFormatVersion)
                return fail("format version " + std::to_string(*version) + ", this game reads version " +
                            std::to_string(kFormatVersion));
            continue;
        }
        if (!inBody) {
            Header& h = r.header;
            if (word == "game") {
                h.gameVersion = std::string(rest);
            } else if (word == "seed") {
                const auto seed = whole<std::uint32_t>(rest);
                if (!seed) return fail("seed: expected a whole number");
                h.seed = *seed;
            } else if (word == "fixed-dt") {
                if (rest == "real") {
                    h.fixedFrameTime = 0.0;
                } else {
                    const auto dt = engine::parseDouble(rest);
                    // The negated range also refuses NaN. Zero is refused because a fixedFrameTime
                    // of 0.0 stands for the real clock, which the file spells "real".
                    if (!dt || !(*dt > 0.0 && *dt <= 1.0)) return fail("fixed-dt: expected seconds in (0, 1] or 'real'");
                    h.fixedFrameTime = *dt;
                }
            } else if (word == "scene") {
                h.firstScene = std::string(rest);
            } else if (word == "input") {
                if (rest != "none" && rest != "device") return fail("input: expected none or device");
                h.deviceInput = rest == "device";
            } else if (word == "screen") {
                const auto s = screen(rest);
                if (!s) return fail("screen: expected WIDTH HEIGHT PIXEL-SCALE");
                h.screen = *s;
            } else if (word == "data-file" || word == "prefs") {
                // The content is the last word (Base64, possibly empty); a file name may hold spaces.
                const std::size_t lastSpace = rest.rfind(' ');
                // For "data-file my save.json QUJD" the last space separates the name "my
                // save.json" from the content "ABC". An empty file still needs the space after its
                // name. The preferences have no name, so their whole rest is Base64.
                if (word == "data-file" && lastSpace == std::string_view::npos) return fail("data-file: expected NAME BASE64");
                const std::string_view encoded = word == "prefs" ? rest : rest.substr(lastSpace + 1);
                auto bytes = engine::Base64::decode(encoded, &error);
                // The message is put together from the decoder's error before fail overwrites that
                // same string.
                if (!bytes) return fail(std::string(word) + ": " + error);
                std::string content(bytes->begin(), bytes->end());
                if (word == "prefs") {
                    h.preferences = std::move(content);
                } else {
                    // Unescaped first and checked afterwards, so that a separator written as an
                    // escape cannot slip past the test. The explicit length 3 keeps the NUL
                    // character in the refused set.
                    auto name = engine::unescapeLine(rest.substr(0, lastSpace));
                    // Only plain file names: a recording never writes outside the replay's folder.
                    if (!name || name->empty() || *name == "." || *name == ".." ||
                        name->find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
                        return fail("data-file: not a plain file name");
                    h.dataFiles.emplace_back(std::move(*name), std::move(content));
                }
            } else if (word == "begin") {
                // The first scene is the one item a header must name; the others keep their
                // defaults when absent.
                if (h.firstScene.empty()) return fail("begin before the first scene was named");
                inBody = true;
            } else {
                return fail("unknown header item '" + std::string(word) + "'");
            }
            continue;
        }

        // A fresh step for each line, so the fields its kind does not use hold their defaults.
        Step step;
        if (word == "c") {
            auto unescaped = engine::unescapeLine(rest);
            if (!unescaped) return fail("a console line with a malformed escape");
            step.kind = Step::Kind::Console;
            step.line = std::move(*unescaped);
        } else if (word == "e") {
            std::string why;
            auto event = engine::InputEvent::parse(rest, &why);
            if (!event) return fail(why);
            step.kind = Step::Kind::Input;
            step.input = std::move(*event);
        } else if (word == "p" && rest.empty()) {
            step.kind = Step::Kind::Poll;
        } else if (word == "a") {
            const auto type = appEvent(rest);
            if (!type) return fail("unknown application event '" + std::string(rest) + "'");
            step.kind = Step::Kind::App;
            step.app = *type;
        } else if (word == "s") {
            const auto s = screen(rest);
            if (!s) return fail("s: expected WIDTH HEIGHT PIXEL-SCALE");
            step.kind = Step::Kind::Screen;
            step.screen = *s;
        } else if (word == "f") {
            const auto w = words(rest);
            const auto dt = w.size() == 2 ? engine::parseDouble(w[0]) : std::nullopt;
            const auto h = w.size() == 2 ? hash(w[1]) : std::nullopt;
            // Any time a frame can take (a window held by a debugger for a minute too).
            if (!dt || !std::isfinite(*dt) || *dt < 0.0 || !h) return fail("f: expected SECONDS HASH");
            step.kind = Step::Kind::Frame;
            step.frameTime = *dt;
            step.hash = *h;
            // Counted before the h line is read, so the first frame is number 1.
            ++r.frames;
            lastFrameHash = *h;
        } else if (word == "h") {
            const auto w = words(rest);
            if (w.size() != 2 + GameStateHash::PartCount) return fail("h: expected SECOND FRAME and the parts");
            const auto second = whole<std::uint64_t>(w[0]), frame = whole<std::uint64_t>(w[1]);
            // The frame number has to equal the count so far, which ties the line to the latest f
            // line.
            if (!second || !frame || *frame != r.frames) return fail("h: not after the frame it names");
            step.kind = Step::Kind::Check;
            step.second = *second;
            step.frame = *frame;
            for (int p = 0; p < GameStateHash::PartCount; ++p) {
                const auto part = hash(w[2 + static_cast<std::size_t>(p)]);
                if (!part) return fail("h: a part is not a hash");
                step.parts.setPart(static_cast<GameStateHash::Part>(p), *part);
            }
            // Before the first f line lastFrameHash is empty and equals no number, so a check
            // without a frame is refused as well.
            if (step.parts.total() != lastFrameHash) return fail("h: the parts do not make the frame's hash");
        } else if (word == "end") {
            const auto count = whole<std::uint64_t>(rest);
            // Catches a file that lost or gained whole f lines in the middle, which the newline
            // test cannot see.
            if (!count || *count != r.frames)
                return fail("end: names " + std::string(rest) + " frames, the recording holds " + std::to_string(r.frames));
            ended = true;
            continue;
        } else {
            return fail("unknown item '" + std::string(word) + "'");
        }
        r.steps.push_back(std::move(step));
    }
    if (!inBody) {
        // A file holding only a piece of its first line has lineNumber 0 too; cutShort tells it
        // from an empty one.
        error = lineNumber == 0 && !cutShort ? "the file is empty" : "truncated: the header has no 'begin' line";
        return std::nullopt;
    }
    if (!ended) {
        error = "truncated after frame " + std::to_string(r.frames) +
                (cutShort ? " (its last line is cut short)" : " (no end line: the recorded run did not finish)");
        return std::nullopt;
    }
    // Reached only with an end line present, so the piece cut off at the top stood behind it, as
    // in "end 5\nxy".
    if (cutShort) {
        error = "text after the end line";
        return std::nullopt;
    }
    return r;
}

} // namespace game
