#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class InputState;
class UiPainter;

// The console in the window: the backquote key opens and closes a translucent panel over the
// top of the screen with the latest answers and an input line. Enter hands the line to the
// callback the application gives (which runs it through its console runner and feeds the
// answer back with addOutput()); Up and Down recall earlier lines; Esc closes. While open it
// takes the keyboard, so the interface's focus keys do nothing. Drawn by the interface module
// over everything else with the same text system. A headless run has no keyboard, so it never
// opens there.
class ConsoleOverlay {
public:
    using Submit = std::function<void(const std::string& line)>;

    explicit ConsoleOverlay(Submit submit);

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    void toggle() { setOpen(!open_); }
    // Told when it opens or closes (the application switches the platform's text input).
    void setOpenChanged(std::function<void(bool open)> callback) { openChanged_ = std::move(callback); }

    void addOutput(const std::string& line);
    const std::deque<std::string>& output() const { return output_; }
    const std::string& inputLine() const { return input_; }

    // Reads this frame's keys and typed text; true when the console used the keyboard.
    bool handleInput(const InputState& input);

    // Text layout (before the atlas upload), then drawing, into a pass of `passSize` pixels.
    void prepare(UiPainter& painter, Vec2 passSize);
    void draw(UiPainter& painter, Vec2 passSize);

    static constexpr std::size_t kShownLines = 20;
    static constexpr std::size_t kKeptLines = 200;
    static constexpr std::size_t kMaxInput = 1024;

private:
    struct Cached {
        std::string text;
        Vec2 size{0.0f};
        float fontSize = 0.0f;
        std::uint32_t generation = 0;
        bool valid = false;
        TextLayoutResult result;
    };
    struct Geometry {
        float font, line, pad;
        RectF panel, outputRect, inputRect;
    };
    static Geometry geometry(Vec2 passSize);
    void layout(UiPainter& painter, Cached& cache, const std::string& text, const RectF& rect, float font,
                TextAlignment alignment);
    std::string outputBlock() const;

    Submit submit_;
    std::function<void(bool)> openChanged_;
    bool open_ = false;
    std::string input_;
    std::deque<std::string> output_;
    std::vector<std::string> history_;
    std::size_t historyIndex_ = 0;
    Cached outputCache_, inputCache_;
};

} // namespace engine
