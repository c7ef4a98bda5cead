/*
 * Tests the font stack from raw bytes up to named fonts, using the DejaVu and WenQuanYi files
 * installed on the system. A FontFace parses one face of a file and supplies metrics, kerning and
 * bitmaps; a FontLibrary finds files in its search folders and builds fonts that try a chain of
 * faces for each code point. Tests that need missing, damaged or misplaced files build them in a
 * temporary folder, and captured log output shows that failures are reported.
 */
#include "SystemFonts.h"

#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;

namespace {

const std::filesystem::path dejaVuFolder = "/usr/share/fonts/truetype/dejavu";
const std::filesystem::path wqyFolder = "/usr/share/fonts/truetype/wqy";

// An unreadable file gives an empty vector, so callers that depend on the data should check for
// that first.
std::vector<unsigned char> fileBytes(const std::filesystem::path& path) {
    auto text = FileUtil::readWholeFile(path);
    if (!text) return {};
    return {text->begin(), text->end()};
}

// Covers the characters in the samples that are not letters. They still need a glyph, but may come
// from another face, and a space has no outline to measure.
bool isSpaceOrPunctuation(char32_t c) {
    return c == U' ' || c == U'?' || c == U'¿' || c == U'!' || c == U'¡';
}

// One row of the language table. The first three characters of expectedFace are what gets
// compared, so it must begin like the font's file name.
struct LanguageSample {
    const char* language;
    const char* text;
    const char* expectedFace; // face drawing every letter with the regular font
};

// GoogleTest finds this overload by argument type and prints the language instead of the raw bytes
// of the struct.
void PrintTo(const LanguageSample& c, std::ostream* out) {
    *out << c.language;
}

class EveryLanguage : public testing::TestWithParam<LanguageSample> {};

// Each menu language must find a real glyph for every code point, in both weights.
TEST_P(EveryLanguage, FindsRealGlyphs) {
    const LanguageSample& sample = GetParam();
    for (const char* name : {"regular", "bold"}) {
        const Font& font = systemFont(name);
        // Decoding first makes the loop run over whole code points instead of UTF-8 bytes.
        for (char32_t c : Utf8::decode(sample.text)) {
            const ResolvedGlyph glyph = font.resolve(c);
            // Has to be fatal, because the lines below read the glyph's face.
            ASSERT_TRUE(glyph) << name << " has no glyph for U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_NE(glyph.glyph, 0);
            if (!isSpaceOrPunctuation(c)) {
                // Three characters are enough to tell the families apart while accepting both
                // weights: "DejaVuSans.ttf#0" and "DejaVuSans-Bold.ttf#0" both start with "Dej".
                EXPECT_EQ(glyph.face->label().substr(0, 3), std::string(sample.expectedFace).substr(0, 3))
                    << name << " U+" << std::hex << static_cast<unsigned>(c) << " from " << glyph.face->label();
                // A real outline, not an empty placeholder.
                EXPECT_GT(glyph.face->rasterize(glyph.glyph, 24.0f).width, 0);
            }
        }
    }
}

// The language becomes part of the test name, so it must be unique and contain letters, digits or
// underscores, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Menus, EveryLanguage,
    testing::Values(LanguageSample{"English", "Play Settings Quit", "DejaVu"},
                    LanguageSample{"French", "Jouer Paramètres Reprendre à zéro Œuvre ç", "DejaVu"},
                    LanguageSample{"German", "Spielen Einstellungen Größe Übernehmen ß", "DejaVu"},
                    LanguageSample{"Italian", "Gioca Impostazioni Più è", "DejaVu"},
                    LanguageSample{"Portuguese", "Jogar Opções Não ã õ", "DejaVu"},
                    LanguageSample{"Spanish", "Jugar ¿Configuración? ¡Sí! ñ", "DejaVu"},
                    LanguageSample{"Russian", "Играть Настройки Выход Ёё Щщ", "DejaVu"},
                    LanguageSample{"Chinese", "开始游戏设置继续退出", "wqy"},
                    LanguageSample{"Japanese", "プレイ設定つづけるゲームを開始", "wqy"},
                    LanguageSample{"Korean", "플레이설정계속하기종료", "wqy"}),
    [](const testing::TestParamInfo<LanguageSample>& info) { return info.param.language; });

TEST(FontLibrary, HangulComesFromMicroHeiAndBoldCjkIsSynthetic) {
    const ResolvedGlyph regular = systemFont("regular").resolve(U'플');
    ASSERT_TRUE(regular);
    // A label is the file name followed by the index of the face inside that file.
    EXPECT_EQ(regular.face->label(), "wqy-microhei.ttc#0");
    EXPECT_FALSE(regular.syntheticBold);

    const ResolvedGlyph bold = systemFont("bold").resolve(U'플');
    ASSERT_TRUE(bold);
    // Comparing pointers also shows that the two fonts share one loaded face instead of each
    // holding a copy.
    EXPECT_EQ(bold.face, regular.face); // the same regular face, thickened
    EXPECT_TRUE(bold.syntheticBold);

    const ResolvedGlyph latinBold = systemFont("bold").resolve(U'B');
    ASSERT_TRUE(latinBold);
    EXPECT_EQ(latinBold.face->label(), "DejaVuSans-Bold.ttf#0");
    EXPECT_FALSE(latinBold.syntheticBold);
}

TEST(FontLibrary, CodePointNoFaceHasResolvesToNothingAndIsLoggedOnce) {
    FontLibrary fonts;
    fonts.setSearchPaths({dejaVuFolder});
    ASSERT_TRUE(fonts.defineFont("latin", {{"DejaVuSans.ttf", 0, false}}));
    const Font& font = *fonts.font("latin");
    // Capturing starts after the font is defined, so the log holds what the lookups write.
    LogCapture log;
    EXPECT_FALSE(font.resolve(U'\U0010FFFD'));
    EXPECT_FALSE(font.resolve(U'\U0010FFFD'));
    EXPECT_FALSE(font.resolve(U'开'));
    std::size_t mentions = 0;
    // Counts the lines that name the code point. Two failed lookups of it must leave one line,
    // while a different missing code point still gets its own.
    for (const std::string& line : log.lines()) mentions += line.find("10FFFD") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
    EXPECT_TRUE(log.contains("font 'latin' has no glyph for U+5F00"));
}

class FontFolder : public testing::Test {
protected:
    // The folder is named after the running test, so tests of this fixture do not share files.
    // Removing it first clears what an interrupted run may have left.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("marrowmere-fonts-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(FontFolder, ShippedCopyIsFoundBeforeTheSystemOne) {
    std::filesystem::copy_file(dejaVuFolder / "DejaVuSans.ttf", folder_ / "DejaVuSans.ttf");
    FontLibrary fonts;
    // Folders are searched in order and the first match wins. DejaVuSans.ttf exists in both of the
    // first two, while the WenQuanYi file is found by falling through to the third.
    fonts.setSearchPaths({folder_, dejaVuFolder, wqyFolder});
    EXPECT_EQ(fonts.findFontFile("DejaVuSans.ttf"), folder_ / "DejaVuSans.ttf");
    EXPECT_EQ(fonts.findFontFile("wqy-microhei.ttc"), wqyFolder / "wqy-microhei.ttc");
    EXPECT_EQ(fonts.findFontFile("nosuch.ttf"), std::nullopt);
}

TEST_F(FontFolder, FileNamesCannotLeaveTheSearchFolders) {
    std::filesystem::create_directories(folder_ / "fonts");
    // A real font is placed one level above the search folder, so "../outside.ttf" would be found
    // if the name were simply joined to the path.
    std::filesystem::copy_file(dejaVuFolder / "DejaVuSans.ttf", folder_ / "outside.ttf");
    FontLibrary fonts;
    fonts.setSearchPaths({folder_ / "fonts"});
    LogCapture log;
    // The absolute name also points to a real file, and joining an absolute path with
    // std::filesystem discards the folder in front of it. The other names cover the parent folder
    // itself, an empty name and a backslash separator.
    for (const char* name : {"../outside.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "..", "", "sub\\x.ttf"}) {
        EXPECT_EQ(fonts.findFontFile(name), std::nullopt) << name;
        EXPECT_EQ(fonts.face(name), nullptr) << name;
    }
    EXPECT_TRUE(log.contains("plain file name"));
}

TEST_F(FontFolder, MissingFilesAreLoggedAndTheRestOfTheChainWorks) {
    FontLibrary fonts;
    fonts.setSearchPaths({folder_, wqyFolder}); // no DejaVu anywhere
    LogCapture log;
    // Both default fonts still load, because the remaining file in their chains can serve them.
    EXPECT_EQ(fonts.loadDefaults(), 2);
    EXPECT_TRUE(log.contains("DejaVuSans.ttf not found"));
    const ResolvedGlyph latin = fonts.font("regular")->resolve(U'P');
    ASSERT_TRUE(latin);
    EXPECT_EQ(latin.face->label(), "wqy-microhei.ttc#0");
    // With the real bold file missing, even a Latin letter falls back to a thickened regular face.
    EXPECT_TRUE(fonts.font("bold")->resolve(U'P').syntheticBold);
}

TEST_F(FontFolder, NoFontFilesAtAllLeavesEmptyFonts) {
    FontLibrary fonts;
    fonts.setSearchPaths({folder_});
    LogCapture log;
    EXPECT_EQ(fonts.loadDefaults(), 0);
    // A font without faces still exists under its name, so callers get an object that resolves
    // nothing and reports zero metrics, not a null pointer.
    ASSERT_NE(fonts.font("regular"), nullptr);
    EXPECT_TRUE(fonts.font("regular")->empty());
    EXPECT_FALSE(fonts.font("regular")->resolve(U'P'));
    EXPECT_EQ(fonts.font("regular")->verticalMetrics(20.0f).ascent, 0.0f);
    EXPECT_TRUE(log.contains("font 'regular' has none of its font files"));
}

TEST_F(FontFolder, BrokenFontFileIsRejectedWithAReason) {
    std::vector<unsigned char> bytes = fileBytes(dejaVuFolder / "DejaVuSans.ttf");
    // Keeping the first third leaves the signature and table list in place, so the file looks like
    // a font until its missing data is noticed.
    bytes.resize(bytes.size() / 3);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the library opens the file.
    std::ofstream(folder_ / "DejaVuSans.ttf", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    FontLibrary fonts;
    // The second folder has no file of this name, so the broken copy cannot be replaced by a good
    // one.
    fonts.setSearchPaths({folder_, wqyFolder});
    LogCapture log;
    EXPECT_EQ(fonts.face("DejaVuSans.ttf"), nullptr);
    EXPECT_TRUE(log.contains("truncated"));
    log.clear();
    EXPECT_EQ(fonts.face("DejaVuSans.ttf"), nullptr); // the failure is remembered, not logged again
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FontFolder, RedefiningAFontKeepsEarlierPointersValid) {
    FontLibrary fonts;
    fonts.setSearchPaths({dejaVuFolder, wqyFolder});
    ASSERT_TRUE(fonts.defineFont("ui", {{"wqy-microhei.ttc", 0, false}}));
    const Font* before = fonts.font("ui");
    ASSERT_TRUE(fonts.defineFont("ui", {{"DejaVuSans.ttf", 0, false}}));
    // Redefinition changes the existing Font in place. Code holding the old pointer therefore sees
    // the new chain, which finds Latin letters but no longer the Chinese one.
    EXPECT_EQ(fonts.font("ui"), before);
    EXPECT_EQ(before->resolve(U'A').face->label(), "DejaVuSans.ttf#0");
    EXPECT_FALSE(before->resolve(U'开'));
    EXPECT_EQ(fonts.face("DejaVuSans.ttf"), fonts.face("DejaVuSans.ttf")); // loaded once
}

// One rejected input: the bytes, the face index asked for, and a piece of text the error message
// must contain.
struct BadBytes {
    const char* name;
    std::vector<unsigned char> bytes;
    int faceIndex;
    const char* reason;
};

TEST(FontFace, RejectsDataThatIsNotAUsableFont) {
    const std::vector<unsigned char> dejaVu = fileBytes(dejaVuFolder / "DejaVuSans.ttf");
    const std::vector<unsigned char> microHei = fileBytes(wqyFolder / "wqy-microhei.ttc");
    ASSERT_FALSE(dejaVu.empty());
    ASSERT_FALSE(microHei.empty());
    std::vector<unsigned char> tableOutside = dejaVu;
    // The file header takes 12 bytes, and the offset sits 8 bytes into a table record, after the
    // tag and checksum. It is stored high byte first, so this one byte pushes the offset beyond
    // two billion.
    tableOutside[12 + 8] = 0x7F; // first table record's offset far past the end

    // The text case has 13 bytes, enough for a 12-byte header, so its content is what gives it
    // away. The 40-byte case holds the header, one full 16-byte record and 12 bytes of the next,
    // cutting the table list short. Index 1 is too high for a single font, and index 2 for a
    // collection of two, since faces count from zero.
    const std::vector<BadBytes> cases = {
        {"empty", {}, 0, "not a TrueType"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}, 0, "not a TrueType"},
        {"header only", {dejaVu.begin(), dejaVu.begin() + 40}, 0, "truncated"},
        {"table outside", tableOutside, 0, "outside the file"},
        {"face index", dejaVu, 1, "out of range"},
        {"negative index", dejaVu, -1, "out of range"},
        {"collection index", microHei, 2, "out of range"},
        {"collection cut", {microHei.begin(), microHei.begin() + 2000}, 0, "outside the file"},
    };
    for (const BadBytes& c : cases) {
        std::string error;
        EXPECT_EQ(FontFace::fromBytes(c.bytes, c.faceIndex, c.name, &error), nullptr) << c.name;
        // The actual message is printed on a mismatch, which shows which check rejected the data
        // instead.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    std::string error;
    EXPECT_EQ(FontFace::fromFile("/nonexistent/font.ttf", 0, &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);
}

TEST(FontFace, CollectionFacesAreAddressable) {
    const std::vector<unsigned char> microHei = fileBytes(wqyFolder / "wqy-microhei.ttc");
    // A collection reports the number of its faces, and a plain font file counts as one.
    EXPECT_EQ(FontFace::faceCount(microHei), 2);
    EXPECT_EQ(FontFace::faceCount(fileBytes(dejaVuFolder / "DejaVuSans.ttf")), 1);
    auto mono = FontFace::fromBytes(microHei, 1, "mono");
    ASSERT_NE(mono, nullptr);
    EXPECT_TRUE(mono->hasGlyph(U'플'));
    // The mono face gives Latin letters the same advance; the proportional one does not.
    auto proportional = FontFace::fromBytes(microHei, 0, "proportional");
    // Goes from code point to glyph index to advance, at a fixed 20 pixels so that the results can
    // be compared.
    auto advance = [](const FontFace& face, char32_t c) { return face.advance(face.glyphIndex(c), 20.0f); };
    EXPECT_FLOAT_EQ(advance(*mono, U'i'), advance(*mono, U'W'));
    EXPECT_LT(advance(*proportional, U'i'), advance(*proportional, U'W'));
}

TEST(FontFace, MetricsScaleWithThePixelSize) {
    auto face = FontFace::fromFile(dejaVuFolder / "DejaVuSans.ttf");
    ASSERT_NE(face, nullptr);
    const FontVerticalMetrics at20 = face->verticalMetrics(20.0f);
    const FontVerticalMetrics at40 = face->verticalMetrics(40.0f);
    EXPECT_GT(at20.ascent, 15.0f);
    EXPECT_LT(at20.ascent, 20.0f);
    // Descent is a positive distance below the baseline, not a negative coordinate.
    EXPECT_GT(at20.descent, 2.0f);
    // Metrics are not rounded to whole pixels, so doubling the size doubles them within a tiny
    // tolerance.
    EXPECT_NEAR(at40.ascent, 2 * at20.ascent, 1e-3);
    EXPECT_NEAR(at40.lineHeight(), 2 * at20.lineHeight(), 1e-3);

    const int m = face->glyphIndex(U'M');
    EXPECT_NEAR(face->advance(m, 40.0f), 2 * face->advance(m, 20.0f), 1e-3);
    EXPECT_GT(face->advance(m, 20.0f), face->advance(face->glyphIndex(U'i'), 20.0f));

    // "AV" is kerned tighter; "HH" is not kerned.
    EXPECT_LT(face->kerning(face->glyphIndex(U'A'), face->glyphIndex(U'V'), 40.0f), -0.5f);
    // Compared exactly, since a pair without kerning must give zero and not merely a small value.
    EXPECT_EQ(face->kerning(face->glyphIndex(U'H'), face->glyphIndex(U'H'), 40.0f), 0.0f);
    // Glyph 0 means that the face lacks the character, so it takes no part in kerning.
    EXPECT_EQ(face->kerning(0, face->glyphIndex(U'V'), 40.0f), 0.0f);
}

TEST(FontFace, RasterisedGlyphSitsOnTheBaseline) {
    auto face = FontFace::fromFile(dejaVuFolder / "DejaVuSans.ttf");
    ASSERT_NE(face, nullptr);
    const GlyphBitmap h = face->rasterize(face->glyphIndex(U'H'), 32.0f);
    ASSERT_GT(h.width, 0);
    EXPECT_EQ(h.coverage.size(), static_cast<std::size_t>(h.width * h.height));
    // offsetY is the top edge of the bitmap relative to the baseline, with y growing downwards, so
    // a glyph standing on the line has a negative value.
    EXPECT_LT(h.offsetY, 0);
    EXPECT_NEAR(h.offsetY + h.height, 0, 1); // bottom of the H on the baseline
    // For 32 pixels this expects a top about 23.3 pixels above the baseline; the tolerance allows
    // for rounding to the pixel grid.
    EXPECT_NEAR(-h.offsetY, 0.729f * 32.0f, 1.5f); // cap height of DejaVu Sans
    int solid = 0;
    for (std::uint8_t a : h.coverage) solid += a == 255;
    // Each row of an H crosses both stems, so two fully covered pixels per row is the least to
    // expect.
    EXPECT_GE(solid, 2 * h.height); // two opaque stems at least a pixel wide

    const GlyphBitmap p = face->rasterize(face->glyphIndex(U'p'), 32.0f);
    EXPECT_GT(p.offsetY + p.height, 4); // the descender goes below the baseline

    // A space has no outline, and glyph 0 is not drawn as a placeholder box; both give an empty
    // bitmap.
    EXPECT_EQ(face->rasterize(face->glyphIndex(U' '), 32.0f).width, 0);
    EXPECT_EQ(face->rasterize(0, 32.0f).width, 0);
}

} // namespace
