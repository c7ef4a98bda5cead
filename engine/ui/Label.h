#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Reflect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A text label: UTF-8 text laid out in its rectangle with the game's fonts (Latin, Cyrillic and
// the CJK fallback). FontSize is in canvas units. With RichText, <b>, <color> and <size> markup
// style parts of the text (a <size> value is in pixels and does not follow the canvas scale).
// BestFit shrinks the text down to BestFitMinSize until it fits. When wrapping, a word wider than
// a line never splits while shrinking the text to kKeepWordsShrink of its size lets it fit. The layout is worked out again
// only when the text, a setting, the rectangle's size, the canvas scale or the glyph atlas changed.
class Label final : public Graphic {
    MM_COMPONENT(Label, Graphic)

public:
    std::string Text;
    int FontSize = 36;
    TextAlignment Alignment = TextAlignment::UpperLeft;
    bool Bold = false;
    bool Wrap = true;
    bool RichText = true;
    bool BestFit = false;
    int BestFitMinSize = 10;
    float LineSpacing = 1.0f;

    // How far a word too wide for a line may shrink the text (fraction of FontSize).
    static constexpr float kKeepWordsShrink = 0.6f;

    const std::string& text() const { return Text; }
    void setText(std::string text) { Text = std::move(text); }

    // The last layout (in pass pixels) and how many layouts have been made (tests, stats).
    const TextLayoutResult& lastLayout() const { return layout_; }
    std::uint64_t layoutCount() const { return layoutCount_; }

    // The layout settings at `pixelsPerUnit` pass pixels per canvas unit.
    TextSettings textSettings(float pixelsPerUnit) const;

    void prepare(UiPainter& painter, const UiFrame& frame) override;
    void draw(UiPainter& painter, const UiFrame& frame) override;
    void onValidate() override;

private:
    struct Key {
        std::string text;
        int fontSize = 0;
        TextAlignment alignment = TextAlignment::UpperLeft;
        bool bold = false, wrap = false, richText = false, bestFit = false;
        int bestFitMinSize = 0;
        float lineSpacing = 0.0f;
        float pixelsPerUnit = 0.0f;
        Vec2 pixelSize{0.0f};
        std::uint32_t atlasGeneration = 0;
        const void* textSystem = nullptr;
        bool operator==(const Key&) const = default;
    };

    Key keyFor(UiPainter& painter, const UiFrame& frame) const;

    Key key_;
    bool hasLayout_ = false;
    TextLayoutResult layout_;
    std::uint64_t layoutCount_ = 0;
};

} // namespace engine

MM_ENUM_NAMES(engine::TextAlignment, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
              "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
