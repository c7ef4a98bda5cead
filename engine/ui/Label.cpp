/*
 * Lays text out into a stored result and draws it in the graphic's colour. draw calls prepare,
 * which builds a key of what the layout depends on and lays the text out only when that key
 * differs from the stored one. Colour is not in the key and the layout is made in white, so fading
 * or tinting a label costs no new layout.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/UiText.h"

namespace engine {

MM_REGISTER_TYPE(Label)
void Label::reflect(TypeBuilder<Label>& t) {
    t.field("Text", &Label::Text)
        .field("FontSize", &Label::FontSize)
        .field("Alignment", &Label::Alignment)
        .field("Bold", &Label::Bold)
        .field("Wrap", &Label::Wrap)
        .field("RichText", &Label::RichText)
        .field("BestFit", &Label::BestFit)
        .field("BestFitMinSize", &Label::BestFitMinSize)
        .field("LineSpacing", &Label::LineSpacing)
        .op("SetText", &Label::setText);
}

void Label::onValidate() {
    if (FontSize < 1) {
        Log::warning("Label '" + gameObject().path() + "': FontSize must be at least 1");
        FontSize = 1;
    }
    if (BestFitMinSize < 1) BestFitMinSize = 1;
    // A NaN would also make the key unequal to itself, and the text would be laid out on every
    // call.
    if (!std::isfinite(LineSpacing)) LineSpacing = 1.0f;
}

Label::Key Label::keyFor(UiPainter& painter, const UiFrame& frame) const {
    Key k;
    k.text = Text;
    k.fontSize = FontSize;
    k.alignment = Alignment;
    k.bold = Bold;
    k.wrap = Wrap;
    k.richText = RichText;
    k.bestFit = BestFit;
    k.bestFitMinSize = BestFitMinSize;
    k.lineSpacing = LineSpacing;
    k.pixelsPerUnit = painter.pixelsPerUnit();
    // Whole pixels, so sub-pixel motion of an animated rectangle does not lay the text out again.
    const Vec2 size = frame.rect.size() * painter.pixelsPerUnit();
    // Negative sizes count as 0. Widths of 200.3 and 200.4 pixels both round to 200 and share a
    // layout.
    k.pixelSize = Vec2(std::round(std::max(0.0f, size.x)), std::round(std::max(0.0f, size.y)));
    k.atlasGeneration = painter.text().atlas().generation();
    k.textSystem = &painter.text();
    return k;
}

TextSettings Label::textSettings(float ppu) const {
    TextSettings s;
    s.fontSize = std::clamp(float(FontSize) * ppu, 1.0f, 512.0f);
    s.bold = Bold;
    s.color = Vec4(1.0f);
    s.alignment = Alignment;
    s.wrap = Wrap;
    s.lineSpacing = LineSpacing;
    s.bestFit = BestFit;
    s.bestFitMinSize = std::clamp(float(BestFitMinSize) * ppu, 1.0f, 512.0f);
    s.richText = RichText;
    // A long word (German compounds) shrinks the text a little rather than splitting.
    s.keepWords = true;
    // FontSize 36 at 2 pixels per unit gives 72, which long words may bring down to 43.2.
    s.keepWordsMinSize = std::max(1.0f, s.fontSize * kKeepWordsShrink);
    return s;
}

void Label::prepare(UiPainter& painter, const UiFrame& frame) {
    // The old layout stays in place, so lastLayout still reports the text from before it was
    // emptied.
    if (Text.empty()) return;
    Key k = keyFor(painter, frame);
    if (hasLayout_ && k == key_) return;
    const TextSettings s = textSettings(painter.pixelsPerUnit());
    layout_ = painter.text().layout().layout(Text, k.pixelSize, s);
    ++layoutCount_;
    // The layout may have grown the atlas; the key remembers the generation it is valid for.
    k.atlasGeneration = layout_.atlasGeneration;
    key_ = std::move(k);
    hasLayout_ = true;
}

void Label::draw(UiPainter& painter, const UiFrame& frame) {
    if (Text.empty()) return;
    const Vec4 color = drawColor();
    // Written as a negated test so that a NaN alpha is skipped too.
    if (!(color.a > 0.0f)) return;
    prepare(painter, frame); // normally done already by the pass
    ++painter.graphicsDrawn;
    painter.drawText(frame, frame.rect, layout_, color);
}

} // namespace engine
