/*
 * Loads pictures on demand and caches the outcome by name, failures included. get() answers from
 * the map or calls load(), which generates a procedural picture or has resolveFile() vet the name
 * before a PNG is read. The textures are released through the renderer in clear(), which the
 * destructor also runs.
 */
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/ui/ProceduralSprites.h"

namespace engine {

SpriteLibrary::SpriteLibrary(Renderer2D& renderer) : renderer_(renderer) {}

SpriteLibrary::~SpriteLibrary() { clear(); }

// References handed out by get() end here. Failed loads hold no texture and are skipped.
void SpriteLibrary::clear() {
    for (auto& [name, sprite] : sprites_)
        if (sprite.texture) renderer_.destroyTexture(sprite.texture);
    sprites_.clear();
}

const Sprite& SpriteLibrary::get(const std::string& name) {
    if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
    // Inserting into a std::map moves no other entry, so earlier references stay valid. A failed
    // load is stored as an empty Sprite and is not retried until clear().
    return sprites_.emplace(name, load(name)).first->second;
}

std::optional<std::filesystem::path> SpriteLibrary::resolveFile(std::string_view name, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<std::filesystem::path> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::string text(name);
    // The prefix is optional: "content/ui/a.png" and "ui/a.png" lead to the same file.
    if (text.rfind("content/", 0) == 0) text.erase(0, 8);
    if (text.empty() || text.front() == '/' || text.find('\\') != std::string::npos ||
        text.find('\0') != std::string::npos)
        return fail("not a relative path");
    const std::filesystem::path relative(text);
    bool first = true;
    for (const auto& part : relative) {
        const std::string p = part.string();
        // A trailing slash shows up as an empty last part and is refused here too.
        if (p.empty() || p == "." || p == "..") return fail("path steps outside the content folder");
        if (first && p != "ui" && p != "textures") return fail("pictures live in content/ui/ or content/textures/");
        first = false;
    }
    std::string extension = relative.extension().string();
    // Only this copy is lowered, so "ui/A.PNG" passes and keeps its spelling in the path.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension != ".png") return fail("only PNG pictures are read");
    return Application::contentPath() / relative;
}

Sprite SpriteLibrary::load(const std::string& name) {
    Sprite sprite;
    if (ProceduralSprites::isProcedural(name)) {
        auto generated = ProceduralSprites::generate(name);
        TextureOptions options;
        sprite.texture = renderer_.createTexture(generated->image, options);
        sprite.size = {generated->image.width, generated->image.height};
        sprite.border = generated->border;
        return sprite;
    }
    std::string why;
    const auto file = resolveFile(name, &why);
    if (!file) {
        Log::error("Interface picture '" + name + "' is refused: " + why);
        return sprite;
    }
    auto image = Png::readFile(*file, &why);
    if (!image) {
        Log::error("Interface picture '" + name + "' could not be read: " + why);
        return sprite;
    }
    sprite.texture = renderer_.createTexture(*image);
    sprite.size = {image->width, image->height};
    return sprite;
}

} // namespace engine
