#pragma once

#include "engine/core/Types.h"
#include "engine/render/Material.h"

#include <string>

namespace engine {

// The blood decals' surface programs (GlSceneShaders::litFragmentWith), lit like any surface.
// Their texture is a field rather than a picture: "blood-pool" holds in green when the spreading
// pool reaches each point (0 at its source, 1 at its widest), "blood-run" the share of its own
// run at which the blood gets there (0 at the wound, 1 at the run's end); alpha is the largest
// the stain can get, red the stain's blotches. The material's colour is the fresh blood's.
//
// Pool, uDecal = (spread, depth1, depth2, 0): covered where the field is below the spread, the
// blood thick and dark behind its front by "_Depth1", standing up in a glossy rim by "_Depth2";
// flattened depths leave a dull stain.
// Drip, uDecal = (reached, dryness, 0, 0): covered where the field is below the share the runs
// have reached, a bead at each front; drying darkens the blood to brown and takes its gloss.
struct GlDecalShaders {
    static const std::string& poolEffect();
    static const std::string& dripEffect();
    // What uDecal holds for `material` (its named floats, see the class comment).
    static Vec4 parameters(const Material& material);
    // "_MeshScale" is the pool's size in hundredths of the decal's box: 100 fills it.
    static constexpr float kPoolScaleFull = 100.0f;
};

} // namespace engine
