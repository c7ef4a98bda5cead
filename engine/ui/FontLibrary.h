#pragma once

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A font file to try in a font's fallback chain: a plain file name (looked up in the search
// folders), the face inside a collection, and whether it stands in for a bold face.
struct FontFileRef {
    std::string file;
    int faceIndex = 0;
    bool syntheticBold = false;
};

// The fonts the interface draws with, by name. Font files are found by file name in an ordered
// list of folders (the game's content/fonts first, then the system's), so a copy shipped with the
// game replaces the system one. Each file face is loaded once and shared by every font using it.
// A missing or broken file is logged and left out of the chain; the library keeps working with
// what it has.
class FontLibrary {
public:
    // Uses defaultSearchPaths(); no font is defined until loadDefaults() or defineFont().
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // <content>/fonts, then the Debian folders of DejaVu and WenQuanYi Micro Hei.
    static std::vector<std::filesystem::path> defaultSearchPaths();
    void setSearchPaths(std::vector<std::filesystem::path> folders) { searchPaths_ = std::move(folders); }
    const std::vector<std::filesystem::path>& searchPaths() const { return searchPaths_; }

    // The game's fonts: "regular" (DejaVu Sans, then WenQuanYi Micro Hei for Chinese, Japanese
    // and Korean) and "bold" (DejaVu Sans Bold, then WenQuanYi Micro Hei with synthetic bold).
    // Returns how many of the two have at least one face.
    int loadDefaults();

    // Defines (or redefines, in place) a font from its chain. Returns false when no face of the chain
    // could be loaded; the font is then defined but empty and draws nothing.
    bool defineFont(const std::string& name, const std::vector<FontFileRef>& chain);

    // Nullptr when no font of that name is defined.
    const Font* font(std::string_view name) const;

    // The first folder of the search list holding `fileName`. Only plain file names are
    // accepted (no folders, no "..") so a name from content cannot reach outside those folders.
    std::optional<std::filesystem::path> findFontFile(std::string_view fileName) const;

    // The face `faceIndex` of `fileName`, loaded on first use; nullptr (logged once) when the
    // file is missing or broken.
    const FontFace* face(std::string_view fileName, int faceIndex = 0);

private:
    std::vector<std::filesystem::path> searchPaths_;
    // Keyed by "<file>#<index>"; a null entry remembers a failed load so it is logged once.
    std::map<std::string, std::unique_ptr<FontFace>, std::less<>> faces_;
    std::map<std::string, std::unique_ptr<Font>, std::less<>> fonts_;
};

} // namespace engine
