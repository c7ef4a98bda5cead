#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The house's surfaces, painted at load time from seeded noise instead of shipped as files:
// "wood-planks", "wood-dark", "wallpaper", "wallpaper-stripes", "plaster", "tiles", "fabric",
// "carpet", "stone", "brick", "metal", "paper", "white". Every picture tiles without a seam,
// is 256 or 512 pixels square ("white" is 4), and is the same for the same name and seed.
// Colours are what a surface looks like under neutral light; materials tint them.
class ProceduralTextures {
public:
    ProceduralTextures() = delete;

    static bool known(std::string_view name);
    static const std::vector<std::string_view>& names();
    // nullopt for a name that is not one of the above.
    static std::optional<Image> generate(std::string_view name, std::uint32_t seed = 0);
};

} // namespace engine
