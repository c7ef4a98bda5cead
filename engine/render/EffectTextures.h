#pragma once

#include "engine/platform/Image.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The pictures of effects, painted at load time like the surfaces (ProceduralTextures) but
// with transparency and no tiling: "particle" (a soft round glow), "flame" (a tongue of fire,
// bright at its root), "smoke" (a ragged puff), "spark" (a tiny hot point), "glint" (a
// four-pointed star of reflected light), "swirl" (spiral
// arms turning out from a bright eye, for a portal), "sigil" (a ritual circle of rings and
// marks), "blood" (a splat with droplets); and two fields for the blood decals' programs (see
// GlDecalShaders), "blood-pool" (when a spreading pool reaches each point) and "blood-run" (how
// far down its run the blood must get to reach each point). White or near-white where they are meant to be
// tinted by a material or a particle colour; 128 or 256 pixels square; the same for the same
// name and seed.
class EffectTextures {
public:
    EffectTextures() = delete;

    static bool known(std::string_view name);
    static const std::vector<std::string_view>& names();
    static std::optional<Image> generate(std::string_view name, std::uint32_t seed = 0);
};

} // namespace engine
