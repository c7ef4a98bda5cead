#pragma once

#include "engine/ui/FontFace.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One face in a font's fallback chain. `syntheticBold` marks a regular face standing in for a
// bold one (the bold font's CJK fallback): its glyphs are thickened when rasterised.
struct FontFaceSlot {
    const FontFace* face = nullptr;
    bool syntheticBold = false;
};

// Which face draws a code point. `face` is null when no face in the chain has a glyph for it.
struct ResolvedGlyph {
    const FontFace* face = nullptr;
    int glyph = 0;
    bool syntheticBold = false;

    explicit operator bool() const { return face != nullptr; }
};

// A named font: an ordered chain of faces, the first one that has a glyph drawing each code
// point. The faces belong to the FontLibrary that made the font.
class Font {
public:
    Font(std::string name, std::vector<FontFaceSlot> chain);

    const std::string& name() const { return name_; }
    const std::vector<FontFaceSlot>& chain() const { return chain_; }
    bool empty() const { return chain_.empty(); }

    // Cached per code point. The first miss of a code point is logged (up to a limit per font),
    // so a language whose font is absent shows up in the log once rather than every frame.
    ResolvedGlyph resolve(char32_t codePoint) const;

    // Line metrics come from the first face of the chain, so a line's height does not jump when
    // it happens to contain a fallback glyph. Zero for an empty font.
    FontVerticalMetrics verticalMetrics(float pixelSize) const;

    // Synthetic bold widens each glyph by this many pixels (and its advance with it).
    static int syntheticBoldWidth(int pixelSize);

private:
    std::string name_;
    std::vector<FontFaceSlot> chain_;
    mutable std::unordered_map<char32_t, ResolvedGlyph> cache_;
    mutable int missesLogged_ = 0;
};

} // namespace engine
