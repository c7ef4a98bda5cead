/*
 * Chooses which lights matter, first for a whole camera view and then for one box inside it.
 * gather turns a scene's enabled lights into plain SceneLight records, and pick ranks those by
 * influence, which scales a light's brightness by attenuation. The indices in a LightSet refer to
 * the list that pick was given, so a set has meaning only together with the gathered list of the
 * same view. Sets are kept in ascending order, which merge and operator== rely on.
 */
#include "engine/render/SceneLights.h"

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Frustum.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Walks both ascending lists in step, so an index present in both is written once: {1, 4} and {2,
// 4} give {1, 2, 4}. The scratch array has twice the limit, so two full sets with no light in
// common still fit before the size is checked.
bool LightSet::merge(const LightSet& other) {
    std::array<std::uint16_t, Light::kMaxPerObject * 2> out{};
    int n = 0, i = 0, j = 0;
    while (i < count || j < other.count) {
        std::uint16_t next;
        if (j >= other.count || (i < count && index[std::size_t(i)] < other.index[std::size_t(j)]))
            next = index[std::size_t(i++)];
        else if (i >= count || other.index[std::size_t(j)] < index[std::size_t(i)])
            next = other.index[std::size_t(j++)];
        else {
            next = index[std::size_t(i++)];
            ++j;
        }
        out[std::size_t(n++)] = next;
    }
    if (n > Light::kMaxPerObject) return false;
    std::copy(out.begin(), out.begin() + n, index.begin());
    count = std::uint8_t(n);
    return true;
}

float SceneLights::attenuation(float distance, float range) {
    // The negated comparison also sends a NaN range to 0.
    if (!(range > 0.0f) || distance >= range) return 0.0f;
    // Inverse-square-like near the light, windowed to reach exactly 0 at the range.
    const float n2 = (distance * distance) / (range * range);
    // At half the range n2 is 0.25, the window 0.9375 and the result 0.9375 squared over 3, about
    // 0.29.
    const float window = 1.0f - n2 * n2;
    return window * window / (1.0f + 8.0f * n2);
}

SceneLights::Gathered SceneLights::gather(const Scene& scene, const Frustum& frustum) {
    Gathered out;
    for (const Light* l : Light::enabledLights()) {
        if (l->scene() != &scene || !l->isActiveAndEnabled()) continue;
        const float intensity = std::isfinite(l->Intensity) ? std::max(0.0f, l->Intensity) : 0.0f;
        SceneLight s;
        s.type = l->Type;
        s.color = Vec3(l->Color.r, l->Color.g, l->Color.b) * intensity;
        s.strength = std::max(s.color.r, std::max(s.color.g, s.color.b));
        s.linear = srgbToLinear(l->Color) * intensity;
        if (!(s.strength > 0.0f)) continue; // switched off by its intensity: nothing to cull or draw
        const Transform& t = l->transform();
        s.position = t.position();
        s.direction = t.forward();
        s.range = std::isfinite(l->Range) ? std::max(0.0f, l->Range) : 0.0f;
        if (s.type == LightType::Spot) {
            // The clamp holds the half angle between 0.5 and 89.5 degrees. A SpotAngle of 90 gives
            // cosOuter = cos 45°, about 0.71, and cosInner = cos 15.75°, about 0.96.
            const float half = std::clamp(l->SpotAngle, 1.0f, 179.0f) * 0.5f * mathf::Deg2Rad;
            s.cosOuter = std::cos(half);
            // A soft beam: full only in its middle third, fading over the rest.
            s.cosInner = std::cos(half * 0.35f);
        }
        s.shadows = l->Shadows && s.type != LightType::Point;
        // Directional lights skip both tests because they have no position to measure from. A
        // light with no range is dropped without counting as culled.
        if (s.type != LightType::Directional) {
            if (!(s.range > 0.0f)) continue;
            if (!frustum.intersectsSphere(s.position, s.range)) {
                ++out.culled;
                continue;
            }
        }
        out.lights.push_back(s);
    }
    return out;
}

float SceneLights::influence(const SceneLight& light, const Aabb& bounds) {
    if (light.type == LightType::Directional) return light.strength;
    const float d = std::sqrt(bounds.sqrDistance(light.position));
    const float a = attenuation(d, light.range);
    if (a <= 0.0f) return 0.0f;
    if (light.type == LightType::Spot && !bounds.contains(light.position)) {
        // Outside the cone (by the angle to the box centre, widened by the box's size)?
        const Vec3 toCenter = bounds.center() - light.position;
        const float dist = glm::length(toCenter);
        if (dist > 1e-5f) {
            const float radius = glm::length(bounds.extents());
            // The angle the box's bounding sphere takes up to each side, seen from the light; the
            // min keeps asin in its domain when the light is inside that sphere. Radius 1 at
            // distance 2 gives 30 degrees, so a 45-degree half cone rejects the box only beyond 75
            // degrees off its axis.
            const float spread = std::asin(std::min(1.0f, radius / dist));
            const float angle = std::acos(std::clamp(glm::dot(toCenter / dist, light.direction), -1.0f, 1.0f));
            if (angle - spread > std::acos(light.cosOuter)) return 0.0f;
        }
    }
    return light.strength * a;
}

LightSet SceneLights::pick(std::span<const SceneLight> lights, const Aabb& bounds) {
    std::array<std::pair<float, std::uint16_t>, Light::kMaxPerObject> best{};
    int n = 0;
    // LightSet stores 16-bit indices, so the scan stops before one could wrap.
    for (std::size_t i = 0; i < lights.size() && i < 0xFFFF; ++i) {
        const float f = influence(lights[i], bounds);
        if (f <= 0.0f) continue;
        if (n < Light::kMaxPerObject) {
            best[std::size_t(n++)] = {f, std::uint16_t(i)};
            continue;
        }
        auto weakest = std::min_element(best.begin(), best.end(),
                                        [](const auto& a, const auto& b) { return a.first < b.first; });
        // Strictly greater, so among equally strong lights the one earlier in the list keeps its
        // slot.
        if (f > weakest->first) *weakest = {f, std::uint16_t(i)};
    }
    LightSet set;
    for (int i = 0; i < n; ++i) set.index[std::size_t(i)] = best[std::size_t(i)].second;
    // Slots were filled and replaced by strength, so the order has to be restored for merge and
    // operator==.
    std::sort(set.index.begin(), set.index.begin() + n);
    set.count = std::uint8_t(n);
    return set;
}

} // namespace engine
