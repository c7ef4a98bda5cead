#pragma once

#include "engine/render/Aabb.h"
#include "engine/render/Light.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class Frustum;
class Scene;

// A light as the shaders take it, gathered once per view.
struct SceneLight {
    LightType type = LightType::Point;
    Vec3 position{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f}; // where it shines (spot, directional)
    Vec3 color{1.0f};                 // colour times intensity
    float range = 10.0f;
    float cosOuter = -1.0f; // spot cone: full light inside cosInner, none outside cosOuter
    float cosInner = -1.0f;
    float strength = 1.0f;  // brightest channel of `color`, for ranking
    Vec3 linear{1.0f};      // `color` in linear light, times intensity (what the shaders add up)
    bool shadows = false;   // a spot or directional light that may cast shadows (Light::Shadows)
};

// Up to Light::kMaxPerObject lights by their index in the view's light list, ascending.
struct LightSet {
    std::array<std::uint16_t, Light::kMaxPerObject> index{};
    std::uint8_t count = 0;
    bool operator==(const LightSet& o) const {
        if (count != o.count) return false;
        for (int i = 0; i < count; ++i)
            if (index[std::size_t(i)] != o.index[std::size_t(i)]) return false;
        return true;
    }
    // This set with `other` added; false (and unchanged) when the union would not fit.
    bool merge(const LightSet& other);
};

class SceneLights {
public:
    SceneLights() = delete;

    struct Gathered {
        std::vector<SceneLight> lights; // the lights that reach into the view
        int culled = 0;                 // lights whose range is wholly outside it
    };
    // The scene's enabled lights that can reach into the frustum.
    static Gathered gather(const Scene& scene, const Frustum& frustum);

    // How strongly `light` can light something inside `bounds` (0: not at all).
    static float influence(const SceneLight& light, const Aabb& bounds);
    // The strongest lights for `bounds`, at most Light::kMaxPerObject.
    static LightSet pick(std::span<const SceneLight> lights, const Aabb& bounds);

    // Range falloff shared with the shaders: 1 at the light, 0 at `range` and beyond, smooth.
    static float attenuation(float distance, float range);
};

} // namespace engine
