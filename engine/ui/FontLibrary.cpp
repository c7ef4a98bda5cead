/*
 * Turns font names into chains of loaded faces. defineFont() asks face() for each file of the
 * chain; face() reuses an entry of faces_ or searches the folders and loads the file. The Font it
 * builds holds plain pointers into faces_, from which nothing is erased, so they stay good as long
 * as the library lives.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"

#include <system_error>

namespace engine {
namespace {

constexpr const char* dejaVuRegular = "DejaVuSans.ttf";
constexpr const char* dejaVuBold = "DejaVuSans-Bold.ttf";
constexpr const char* microHei = "wqy-microhei.ttc";

bool isPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name) {
        // Both kinds of slash are refused on every platform. A colon could name a Windows drive,
        // and a NUL would cut the name short in system calls.
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    }
    return true;
}

} // namespace

FontLibrary::FontLibrary() : searchPaths_(defaultSearchPaths()) {}

FontLibrary::~FontLibrary() = default;

std::vector<std::filesystem::path> FontLibrary::defaultSearchPaths() {
    return {Application::contentPath() / "fonts", "/usr/share/fonts/truetype/dejavu",
            "/usr/share/fonts/truetype/wqy"};
}

int FontLibrary::loadDefaults() {
    int usable = 0;
    usable += defineFont("regular", {{dejaVuRegular, 0, false}, {microHei, 0, false}}) ? 1 : 0;
    // Asks for the same Micro Hei face as "regular", so face() returns the one already loaded. The
    // bold flag lives in the slot and leaves the shared face unchanged.
    usable += defineFont("bold", {{dejaVuBold, 0, false}, {microHei, 0, true}}) ? 1 : 0;
    return usable;
}

// Redefinition assigns a whole new Font, which also drops the old glyph cache; entries resolved
// against the former chain would otherwise survive.
bool FontLibrary::defineFont(const std::string& name, const std::vector<FontFileRef>& chain) {
    std::vector<FontFaceSlot> slots;
    for (const FontFileRef& ref : chain) {
        if (const FontFace* loaded = face(ref.file, ref.faceIndex)) slots.push_back({loaded, ref.syntheticBold});
    }
    const bool usable = !slots.empty();
    if (!usable) Log::error("font '" + name + "' has none of its font files; its text will not be drawn");
    // Redefining keeps the Font object, so pointers handed out earlier stay valid.
    if (auto it = fonts_.find(name); it != fonts_.end()) {
        *it->second = Font(name, std::move(slots));
    } else {
        fonts_.emplace(name, std::make_unique<Font>(name, std::move(slots)));
    }
    return usable;
}

const Font* FontLibrary::font(std::string_view name) const {
    // The map's std::less<> lets a string_view be looked up without building a string.
    auto it = fonts_.find(name);
    return it == fonts_.end() ? nullptr : it->second.get();
}

std::optional<std::filesystem::path> FontLibrary::findFontFile(std::string_view fileName) const {
    if (!isPlainFileName(fileName)) return std::nullopt;
    for (const std::filesystem::path& folder : searchPaths_) {
        std::filesystem::path candidate = folder / std::filesystem::path(fileName);
        std::error_code ec;
        // The error_code overload does not throw, so a folder that is missing or unreadable is
        // passed over and the search goes on.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

const FontFace* FontLibrary::face(std::string_view fileName, int faceIndex) {
    std::string key = std::string(fileName) + "#" + std::to_string(faceIndex);
    // The entry found may be null: a failed load is not tried again, even after setSearchPaths().
    if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();

    std::unique_ptr<FontFace> loaded;
    // findFontFile() refuses such names too; testing first gives them their own message instead of
    // "not found".
    if (!isPlainFileName(fileName)) {
        Log::error("font file name '" + std::string(fileName) + "' must be a plain file name");
    } else if (auto path = findFontFile(fileName)) {
        std::string error;
        loaded = FontFace::fromFile(*path, faceIndex, &error);
        if (loaded) {
            Log::info("font " + key + " loaded from " + path->string());
        } else {
            Log::error(error);
        }
    } else {
        std::string folders;
        for (const auto& folder : searchPaths_) folders += (folders.empty() ? "" : ", ") + folder.string();
        Log::error("font file " + std::string(fileName) + " not found in: " + folders);
    }
    // Taken before the move below empties `loaded`; the face itself stays at the same address.
    const FontFace* result = loaded.get();
    faces_.emplace(std::move(key), std::move(loaded));
    return result;
}

} // namespace engine
