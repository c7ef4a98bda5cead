#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Types.h"
#include "engine/platform/Image.h"

namespace engine {

// The interface's built-in pictures, drawn in code so the game ships no image files for them:
// white (plain), rounded (a panel with rounded corners, for 9-slicing), outline (the rounded
// panel's rim only, 9-sliced: frames and the keyboard focus), circle, ring (for radial fills) and
// gradient (opaque at the bottom, fading out towards the top). All are white
// with the shape in alpha, so an image's colour tints them.
class ProceduralSprites {
public:
    ProceduralSprites() = delete;

    struct Generated {
        Image image;
        Vec4 border{0.0f}; // 9-slice insets in pixels: left, bottom, right, top
    };

    static bool isProcedural(std::string_view name);
    // Nothing for a name that is not one of the built-in ones.
    static std::optional<Generated> generate(std::string_view name);

    static constexpr int kRoundedSize = 64;
    static constexpr float kRoundedRadius = 18.0f;
    static constexpr int kRoundedBorder = 24;
    static constexpr float kOutlineWidth = 4.0f;
};

} // namespace engine
