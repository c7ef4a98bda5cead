/*
 * Runs a text console: handleInput() edits the input line and hands finished lines to the submit
 * callback, addOutput() collects the text to show, and prepare() and draw() put both on screen.
 * prepare() lays the text out into two caches and draw() only paints those, so prepare() has to
 * run first with the same pass size. While the console is closed, both do nothing and
 * handleInput() reacts to the toggle key alone.
 */
#include "engine/ui/ConsoleOverlay.h"

#include <algorithm>

#include "engine/platform/InputState.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiText.h"

namespace engine {
namespace {

// Removes the last UTF-8 code point.
void popCodePoint(std::string& s) {
    // Continuation bytes have the form 10xxxxxx. For the bytes E2 82 AC the loop drops AC and 82,
    // then E2, and stops there, so no partial character is left.
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break; // reached the lead byte (or an ASCII one)
    }
}

// A pixel rectangle of a pass as a local rectangle of the pass's root frame (one unit a pixel).
UiRect toLocal(const RectF& r, Vec2 passSize) {
    // Pass pixels run down from the top-left corner, the root frame runs up from the centre, and a
    // rectangle starts at its lower edge. In a 1920x1080 pass, a 1920x100 strip at (0, 0) becomes
    // x = -960, y = 440.
    return UiRect{r.x - passSize.x * 0.5f, passSize.y * 0.5f - r.y - r.height, r.width, r.height};
}

} // namespace

ConsoleOverlay::ConsoleOverlay(Submit submit) : submit_(std::move(submit)) {}

void ConsoleOverlay::setOpen(bool open) {
    // The callback hears of real changes only, so closing a closed console does not notify it.
    if (open == open_) return;
    open_ = open;
    if (openChanged_) openChanged_(open);
}

void ConsoleOverlay::addOutput(const std::string& line) {
    // One entry per line of text, so the panel never shows more than it has room for.
    std::size_t start = 0;
    // The <= lets an empty string through as one blank entry; likewise "a\n" gives "a" and a blank
    // one.
    while (start <= line.size()) {
        const std::size_t end = line.find('\n', start);
        output_.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    while (output_.size() > kKeptLines) output_.pop_front();
}

bool ConsoleOverlay::handleInput(const InputState& input) {
    // Tested before the open check because this key also opens the console. The frame that closes
    // it still counts as used, so the press reaches nothing else.
    if (input.keyPressed(Key::Backquote)) {
        toggle();
        return true;
    }
    if (!open_) return false;
    if (input.keyPressed(Key::Escape)) {
        setOpen(false);
        return true;
    }
    // Works byte by byte. The cast to unsigned keeps UTF-8 bytes from 0x80 up from looking
    // negative and being dropped as control characters.
    for (char c : input.text()) {
        // The toggle key types a backquote (or a tilde with shift); control characters are not text.
        if (c == '`' || c == '~' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) continue;
        if (input_.size() < kMaxInput) input_ += c;
    }
    if (input.keyPressedOrRepeated(Key::Backspace)) popCodePoint(input_);
    // historyIndex_ equal to the history size means a fresh line. With three entries, Up goes from
    // 3 to 2, the newest, and stops at 0. The recalled entry replaces whatever was being typed.
    if (input.keyPressedOrRepeated(Key::Up) && !history_.empty()) {
        if (historyIndex_ > 0) --historyIndex_;
        input_ = history_[historyIndex_];
    }
    if (input.keyPressedOrRepeated(Key::Down) && !history_.empty()) {
        // Going past the newest entry returns to an empty fresh line.
        if (historyIndex_ + 1 < history_.size()) input_ = history_[++historyIndex_];
        else {
            historyIndex_ = history_.size();
            input_.clear();
        }
    }
    if (input.keyPressed(Key::Enter) || input.keyPressed(Key::KeypadEnter)) {
        const std::string line = input_;
        input_.clear();
        if (!line.empty()) {
            // Echoed before the callback runs, so that answers it adds appear below the command.
            addOutput("> " + line);
            // A line repeated directly is stored once, but the index returns to the fresh line
            // either way.
            if (history_.empty() || history_.back() != line) history_.push_back(line);
            historyIndex_ = history_.size();
            if (submit_) submit_(line);
        }
    }
    // An open console claims the keyboard every frame, even one without a key press.
    return true;
}

ConsoleOverlay::Geometry ConsoleOverlay::geometry(Vec2 passSize) {
    Geometry g;
    g.font = std::max(12.0f, std::round(passSize.y / 45.0f));
    g.line = std::round(g.font * 1.25f);
    g.pad = std::round(g.font * 0.6f);
    const float outputHeight = g.line * float(kShownLines);
    g.panel = RectF{0.0f, 0.0f, passSize.x, std::min(passSize.y, outputHeight + g.line + g.pad * 3.0f)};
    g.outputRect = RectF{g.pad, g.pad, passSize.x - 2.0f * g.pad, outputHeight};
    g.inputRect = RectF{g.pad, g.pad * 2.0f + outputHeight, passSize.x - 2.0f * g.pad, g.line};
    return g;
}

std::string ConsoleOverlay::outputBlock() const {
    std::string block;
    // Starts at the newest kShownLines entries: with 50 kept, at index 30.
    const std::size_t first = output_.size() > kShownLines ? output_.size() - kShownLines : 0;
    for (std::size_t i = first; i < output_.size(); ++i) {
        if (i > first) block += '\n';
        block += output_[i];
    }
    return block;
}

void ConsoleOverlay::layout(UiPainter& painter, Cached& cache, const std::string& text, const RectF& rect, float font,
                            TextAlignment alignment) {
    const Vec2 size(rect.width, rect.height);
    const std::uint32_t generation = painter.text().atlas().generation();
    // Laid-out text refers to glyphs in the atlas, so a new atlas generation makes it stale even
    // if the text is the same. The alignment is not compared because each cache is used with just
    // one.
    if (cache.valid && cache.text == text && cache.size == size && cache.fontSize == font && cache.generation == generation)
        return;
    TextSettings s;
    s.font = "regular";
    s.fontSize = font;
    s.wrap = false;
    s.richText = false;
    s.alignment = alignment;
    cache.result = painter.text().layout().layout(text, size, s);
    cache.text = text;
    cache.size = size;
    cache.fontSize = font;
    // Taken from the result, not from the value read above, in case the generation moved on during
    // the layout call.
    cache.generation = cache.result.atlasGeneration;
    cache.valid = true;
}

void ConsoleOverlay::prepare(UiPainter& painter, Vec2 passSize) {
    if (!open_) return;
    const Geometry g = geometry(passSize);
    layout(painter, outputCache_, outputBlock(), g.outputRect, g.font, TextAlignment::LowerLeft);
    // The underscore is the cursor, which always stands at the end of the line.
    layout(painter, inputCache_, "> " + input_ + "_", g.inputRect, g.font, TextAlignment::MiddleLeft);
}

void ConsoleOverlay::draw(UiPainter& painter, Vec2 passSize) {
    if (!open_) return;
    const Geometry g = geometry(passSize);
    const UiFrame frame = UiFrame::root(passSize, 1.0f);
    painter.drawRect(frame, toLocal(g.panel, passSize), {}, {0, 0, 1, 1}, Vec4(0.02f, 0.015f, 0.02f, 0.82f));
    // Extends the input line by half a pad above and below. It is drawn after the panel and before
    // the text, so it tints the one and stays behind the other.
    const RectF inputBand{0.0f, g.inputRect.y - g.pad * 0.5f, passSize.x, g.line + g.pad};
    painter.drawRect(frame, toLocal(inputBand, passSize), {}, {0, 0, 1, 1}, Vec4(0.12f, 0.05f, 0.05f, 0.9f));
    painter.drawText(frame, toLocal(g.outputRect, passSize), outputCache_.result, Vec4(0.86f, 0.82f, 0.74f, 1.0f));
    painter.drawText(frame, toLocal(g.inputRect, passSize), inputCache_.result, Vec4(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace engine
