/*
 * Loads one face of a font and answers glyph queries through stb_truetype. fromFile() and
 * fromBytes() differ in who holds the bytes; both end in fromData(), which checks the layout, lets
 * stb parse the face and gives it an id. A failure on the way destroys the half-built face and
 * returns null. stb keeps a pointer into the bytes, so they must neither move nor go away while
 * info_ is in use.
 */
#include "engine/ui/FontFace.h"

#include "engine/core/MappedFile.h"

#include <atomic>
#include <cmath>
#include <cstring>

// stb_truetype falls back to a private copy of the packer types when stb_rect_pack is not seen
// first; including it keeps one definition of those types across the library.
#include <stb/stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace engine {
namespace {

// Font files are big-endian. There is no bounds check, so the caller must know that at + 4 bytes
// exist.
std::uint32_t readU32(std::span<const unsigned char> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
           (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint16_t readU16(std::span<const unsigned char> bytes, std::size_t at) {
    return static_cast<std::uint16_t>((bytes[at] << 8) | bytes[at + 1]);
}

bool isFontTag(std::uint32_t tag) {
    return tag == 0x00010000u || tag == 0x74727565u /* true */ || tag == 0x4F54544Fu /* OTTO */;
}

// stb_truetype trusts the file's offsets. Checking that the offset table and every table it
// lists lie inside the data catches truncated and mislabelled files before stb reads them.
bool tableDirectoryFits(std::span<const unsigned char> bytes, std::uint64_t offset, std::string& why) {
    if (offset + 12 > bytes.size()) {
        why = "font header lies outside the file";
        return false;
    }
    if (!isFontTag(readU32(bytes, offset))) {
        why = "not a TrueType/OpenType font";
        return false;
    }
    const std::uint16_t tables = readU16(bytes, offset + 4);
    // A 12-byte header is followed by 16 bytes per table: 10 tables at offset 0 need 12 + 160 =
    // 172 bytes.
    if (offset + 12 + std::uint64_t{tables} * 16 > bytes.size()) {
        why = "table directory is truncated";
        return false;
    }
    for (std::uint16_t t = 0; t < tables; ++t) {
        const std::size_t record = offset + 12 + std::size_t{t} * 16;
        // Table offsets count from the start of the file, even for a face inside a collection, so
        // `offset` is not added.
        const std::uint64_t start = readU32(bytes, record + 8);
        const std::uint64_t length = readU32(bytes, record + 12);
        // The sum is 64-bit because two large 32-bit values could wrap round and pass the test.
        if (start + length > bytes.size()) {
            why = "a font table lies outside the file (truncated?)";
            return false;
        }
    }
    return true;
}

// Starts at 1, so 0 remains the id of a face that has not finished loading. Atomic, so loads on
// different threads get different ids.
std::atomic<std::uint32_t> nextFaceId{1};

} // namespace

int FontFace::faceCount(std::span<const unsigned char> bytes) {
    // The reads at 0 and 8 below need these 12 bytes.
    if (bytes.size() < 12) return 0;
    const std::uint32_t tag = readU32(bytes, 0);
    if (isFontTag(tag)) return 1;
    if (tag != 0x74746366u /* ttcf */) return 0;
    const std::uint32_t count = readU32(bytes, 8);
    // The header is followed by one 4-byte offset per face, so 3 faces need 24 bytes. A count the
    // data cannot hold makes the whole file count as no font.
    if (12 + std::uint64_t{count} * 4 > bytes.size()) return 0;
    return static_cast<int>(count);
}

std::unique_ptr<FontFace> FontFace::fromFile(const std::filesystem::path& path, int faceIndex,
                                             std::string* error) {
    std::string readError;
    auto file = MappedFile::open(path, &readError);
    if (!file) {
        if (error) *error = "cannot read font file " + path.string() + ": " + readError;
        return nullptr;
    }
    std::unique_ptr<FontFace> face(new FontFace());
    face->bytes_ = file->bytes();
    // Moves the pointer and not the MappedFile itself, so the span taken above still refers to a
    // live mapping.
    face->mapped_ = std::move(file);
    return fromData(std::move(face), faceIndex, path.filename().string() + "#" + std::to_string(faceIndex), error);
}

std::unique_ptr<FontFace> FontFace::fromBytes(std::vector<unsigned char> bytes, int faceIndex,
                                              std::string label, std::string* error) {
    std::unique_ptr<FontFace> face(new FontFace());
    face->owned_ = std::move(bytes);
    // The span must come from owned_, as the parameter has just been emptied by the move.
    face->bytes_ = face->owned_;
    return fromData(std::move(face), faceIndex, std::move(label), error);
}

std::unique_ptr<FontFace> FontFace::fromData(std::unique_ptr<FontFace> face, int faceIndex, std::string label,
                                             std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<FontFace> {
        if (error) *error = "font " + label + ": " + why;
        return nullptr;
    };
    const std::span<const unsigned char> bytes = face->bytes_;
    const int faces = faceCount(bytes);
    if (faces == 0) return fail("not a TrueType/OpenType font or collection");
    if (faceIndex < 0 || faceIndex >= faces) {
        return fail("face index " + std::to_string(faceIndex) + " out of range (the file has " +
                    std::to_string(faces) + ")");
    }
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), faceIndex);
    // Tested before the cast to unsigned below, which would turn a negative offset into a huge
    // one.
    if (offset < 0) return fail("face " + std::to_string(faceIndex) + " not found");
    std::string why;
    if (!tableDirectoryFits(bytes, static_cast<std::uint64_t>(offset), why)) return fail(why);

    face->info_ = std::make_unique<stbtt_fontinfo>();
    if (!stbtt_InitFont(face->info_.get(), bytes.data(), offset)) {
        return fail("missing required tables (cmap, head, hhea, hmtx, loca/glyf or CFF)");
    }
    // Kept in font units, as one face serves many pixel sizes; verticalMetrics() scales them.
    stbtt_GetFontVMetrics(face->info_.get(), &face->ascent_, &face->descent_, &face->lineGap_);
    // Moved only after the last use of fail(), which reads label by reference.
    face->label_ = std::move(label);
    face->id_ = nextFaceId++;
    return face;
}

// Defaulted here because unique_ptr needs the complete stbtt_fontinfo to delete it, and the header
// only declares that type.
FontFace::~FontFace() = default;

int FontFace::glyphIndex(char32_t codePoint) const {
    // Values past the last Unicode code point count as missing, which also keeps the cast to int
    // from going negative.
    if (codePoint > 0x10FFFF) return 0;
    return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codePoint));
}

float FontFace::scale(float pixelSize) const {
    // With 2048 units to the em, 16 px gives 16 / 2048, so an advance of 1024 units becomes 8 px.
    return stbtt_ScaleForMappingEmToPixels(info_.get(), pixelSize);
}

FontVerticalMetrics FontFace::verticalMetrics(float pixelSize) const {
    const float s = scale(pixelSize);
    // The font stores descent as a negative number below the baseline; the sign is flipped to give
    // a distance.
    return {ascent_ * s, -descent_ * s, lineGap_ * s};
}

float FontFace::advance(int glyph, float pixelSize) const {
    int advanceWidth = 0;
    int leftBearing = 0;
    stbtt_GetGlyphHMetrics(info_.get(), glyph, &advanceWidth, &leftBearing);
    return advanceWidth * scale(pixelSize);
}

float FontFace::kerning(int left, int right, float pixelSize) const {
    if (left == 0 || right == 0) return 0.0f;
    return stbtt_GetGlyphKernAdvance(info_.get(), left, right) * scale(pixelSize);
}

GlyphBitmap FontFace::rasterize(int glyph, float pixelSize) const {
    GlyphBitmap bitmap;
    // Glyph 0 is the face's missing-glyph shape; it is left undrawn, like a space.
    if (glyph == 0 || stbtt_IsGlyphEmpty(info_.get(), glyph)) return bitmap;
    const float s = scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is y down from the baseline: a glyph reaching 10 px above and 2 px below it has y0 =
    // -10, y1 = 2 and height 12.
    stbtt_GetGlyphBitmapBox(info_.get(), glyph, s, s, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return bitmap;
    bitmap.width = x1 - x0;
    bitmap.height = y1 - y0;
    bitmap.offsetX = x0;
    bitmap.offsetY = y0;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    // The stride equals the width, so rows follow one another without gaps; the atlas code indexes
    // them that way.
    stbtt_MakeGlyphBitmap(info_.get(), bitmap.coverage.data(), bitmap.width, bitmap.height, bitmap.width, s, s,
                          glyph);
    return bitmap;
}

} // namespace engine
