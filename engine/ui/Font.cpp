/*
 * Picks the face that draws a code point by walking the fallback chain in order, and remembers the
 * answer. resolve() is const yet writes the cache and the miss counter without a lock, so one Font
 * must not be resolved on two threads at once.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

constexpr int maxMissesLogged = 16;

} // namespace

Font::Font(std::string name, std::vector<FontFaceSlot> chain) : name_(std::move(name)) {
    for (const FontFaceSlot& slot : chain) {
        // Later code dereferences slot.face unchecked, so null faces are dropped here.
        if (slot.face) chain_.push_back(slot);
    }
}

ResolvedGlyph Font::resolve(char32_t codePoint) const {
    if (auto it = cache_.find(codePoint); it != cache_.end()) return it->second;
    ResolvedGlyph resolved;
    for (const FontFaceSlot& slot : chain_) {
        if (const int glyph = slot.face->glyphIndex(codePoint)) {
            resolved = {slot.face, glyph, slot.syntheticBold};
            break;
        }
    }
    if (!resolved && missesLogged_ < maxMissesLogged) {
        ++missesLogged_;
        char text[160];
        std::snprintf(text, sizeof text, "font '%s' has no glyph for U+%04X%s", name_.c_str(),
                      static_cast<unsigned>(codePoint),
                      missesLogged_ == maxMissesLogged ? " (further misses are not logged)" : "");
        Log::warning(text);
    }
    // Misses are cached too, so a code point counts once towards the log limit.
    cache_.emplace(codePoint, resolved);
    return resolved;
}

FontVerticalMetrics Font::verticalMetrics(float pixelSize) const {
    if (chain_.empty()) return {};
    return chain_.front().face->verticalMetrics(pixelSize);
}

int Font::syntheticBoldWidth(int pixelSize) {
    // One pixel up to 24 px reads as bold without clogging small ideographs; grow it gently after.
    return pixelSize <= 24 ? 1 : (pixelSize + 12) / 24;
}

} // namespace engine
