#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/render/Renderer2D.h"

namespace engine {

// A picture an image draws: a texture, its size and its 9-slice insets in pixels.
struct Sprite {
    TextureHandle texture;
    PixelSize size;
    Vec4 border{0.0f}; // left, bottom, right, top

    explicit operator bool() const { return bool(texture); }
    bool hasBorder() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }
};

// The interface's textures by sprite name, made on first use: the built-in pictures
// (ProceduralSprites) and PNG files of the game's content. A name that is not a PNG path under
// content/ui/ or content/textures/ ("ui/skull.png", or with a leading "content/") is refused, so
// a scene file cannot make the game read anything else. A missing or broken file is logged once
// and draws nothing. The textures belong to the renderer given here, which must outlive this.
class SpriteLibrary {
public:
    explicit SpriteLibrary(Renderer2D& renderer);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // An empty Sprite when the name cannot be drawn.
    const Sprite& get(const std::string& name);

    // The file a sprite name stands for, checked as above; nothing (and why) otherwise.
    static std::optional<std::filesystem::path> resolveFile(std::string_view name, std::string* error = nullptr);

    std::size_t size() const { return sprites_.size(); }
    // Drops every texture (they are made again on next use).
    void clear();

private:
    Sprite load(const std::string& name);

    Renderer2D& renderer_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

} // namespace engine
