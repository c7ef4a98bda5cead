#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/MappedFile.h"

struct stbtt_fontinfo;

namespace engine {

// Vertical metrics at a pixel size, in pixels. `descent` is positive (distance below the baseline).
struct FontVerticalMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;

    float lineHeight() const { return ascent + descent + lineGap; }
};

// A glyph's coverage (one byte per pixel, rows top-down) and where its top-left corner sits
// relative to the pen position on the baseline (y down, whole pixels).
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    std::vector<std::uint8_t> coverage;
};

// One face of a TrueType font file (a .ttf, or one member of a .ttc collection), read with
// stb_truetype. The file's bytes stay alive as long as the face (a file is mapped, not copied:
// a CJK collection is megabytes of which a game reads a little). Sizes are em sizes in pixels,
// so faces from different files mixed on one line look the same size.
class FontFace {
public:
    // Maps a whole font file. Nullptr (and a reason in `error`) for a missing or unreadable
    // file, a file that is not a font, a truncated table directory, or a face index the file
    // does not have.
    static std::unique_ptr<FontFace> fromFile(const std::filesystem::path& path, int faceIndex = 0,
                                              std::string* error = nullptr);
    // Same from bytes already in memory; `label` names the face in logs.
    static std::unique_ptr<FontFace> fromBytes(std::vector<unsigned char> bytes, int faceIndex,
                                               std::string label, std::string* error = nullptr);
    // Faces in the data: 1 for a plain font, N for a collection, 0 when it is neither.
    static int faceCount(std::span<const unsigned char> bytes);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    // Unique per loaded face for the process' lifetime (the glyph atlas keys on it).
    std::uint32_t id() const { return id_; }
    // "<file name>#<face index>", for logs and tests.
    const std::string& label() const { return label_; }

    // Glyph index of a code point; 0 when the face has no glyph for it.
    int glyphIndex(char32_t codePoint) const;
    bool hasGlyph(char32_t codePoint) const { return glyphIndex(codePoint) != 0; }

    // Font units to pixels for an em size of `pixelSize`.
    float scale(float pixelSize) const;
    FontVerticalMetrics verticalMetrics(float pixelSize) const;
    float advance(int glyph, float pixelSize) const;
    // Added to the pen between `left` and `right` (usually negative), from 'kern' or 'GPOS'.
    float kerning(int left, int right, float pixelSize) const;
    // Empty bitmap (width 0) for glyphs with no outline, such as the space.
    GlyphBitmap rasterize(int glyph, float pixelSize) const;

private:
    FontFace() = default;
    static std::unique_ptr<FontFace> fromData(std::unique_ptr<FontFace> face, int faceIndex, std::string label,
                                              std::string* error);

    std::vector<unsigned char> owned_;   // bytes given in memory
    std::unique_ptr<MappedFile> mapped_; // or the file's
    std::span<const unsigned char> bytes_;
    std::unique_ptr<stbtt_fontinfo> info_;
    std::string label_;
    std::uint32_t id_ = 0;
    int ascent_ = 0;
    int descent_ = 0;
    int lineGap_ = 0;
};

} // namespace engine
