/*
 * Supplies the GLSL that turns a blood decal's field texture into colour, normal and gloss, and
 * the uDecal values that drive it. Both effects put the same field and relief helpers in front of
 * their own surfaceEffect body. parameters() picks its values by the material's shader, so their
 * order has to match what that body reads from uDecal. A stain grows or dries through these
 * numbers alone, while the texture stays as it is.
 */
#include "engine/render/GlDecalShaders.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// A point without stain gets field value 2, beyond the 0 to 1 range of the spread, so no front
// gets there. Red and green are divided by alpha because the texture holds them multiplied by it.
const char* kDecalCommon = R"(
uniform highp vec4 uDecal;
// The field (green) and the blotches (red) where alpha, the largest extent, is not 0.
vec3 decalField() {
    highp vec2 uv = vec2(vUv.x, mix(vUv.y, 1.0 - vUv.y, uFlipV));
    vec4 t = texture(uTexture, uv);
    if (t.a <= 0.004) return vec3(0.0, 2.0, 0.0);
    return vec3(t.r / t.a, t.g / t.a, t.a);
}
// Tilts the normal up a slope of `h` (a height in metres), from the pixel's neighbours.
vec3 bumped(vec3 n, float h) {
    highp vec3 dx = dFdx(vWorld), dy = dFdy(vWorld);
    float hx = dFdx(h), hy = dFdy(h);
    vec3 r1 = cross(dy, n), r2 = cross(n, dx);
    highp float det = dot(dx, r1);
    vec3 g = sign(det) * (hx * r1 + hy * r2);
    return normalize(abs(det) * n - g);
}
)";

const char* kPool = R"(
void surfaceEffect(inout vec4 base, inout vec3 n, inout vec2 gloss) {
    vec3 f = decalField();
    float spread = uDecal.x;
    float cover = smoothstep(spread, spread - 0.025, f.g) * smoothstep(0.0, 0.12, f.b);
    // How far behind the front: the blood is thickest where it came from.
    float behind = clamp((spread - f.g) * 3.0, 0.0, 1.0);
    float depth = clamp(uDecal.y, 0.0, 1.0) * behind;
    float rim = smoothstep(0.0, 0.03, spread - f.g) * smoothstep(0.09, 0.03, spread - f.g);
    // uColor arrives in linear light.
    vec3 blood = uColor.rgb * (0.78 + 0.22 * f.r) * (1.0 - 0.55 * depth);
    base = vec4(blood, uColor.a * cover);
    float stand = clamp(uDecal.z, 0.0, 1.0);
    n = bumped(n, 0.004 * stand * (behind + 0.6 * rim));
    float wet = clamp(max(uDecal.y, uDecal.z), 0.0, 1.0);
    gloss.x *= 0.15 + 0.85 * wet;
}
)";

// At dryness 1 the relief is flat and gloss keeps 0.15 of its value. The bead goes once reached is
// 0.97, when the runs are all but complete.
const char* kDrip = R"(
void surfaceEffect(inout vec4 base, inout vec3 n, inout vec2 gloss) {
    vec3 f = decalField();
    float reached = uDecal.x;
    float dry = clamp(uDecal.y, 0.0, 1.0);
    float front = smoothstep(reached, reached - 0.02, f.g);
    float cover = front * smoothstep(0.0, 0.25, f.b);
    // The drop gathering at the front of each run.
    float bead = smoothstep(0.07, 0.0, reached - f.g) * (1.0 - step(0.97, reached));
    vec3 wet = uColor.rgb * (0.7 + 0.3 * f.r) * (1.0 - 0.35 * bead);
    vec3 dried = uColor.rgb * vec3(0.42, 0.3, 0.3) * (0.8 + 0.2 * f.r);
    base = vec4(mix(wet, dried, dry), uColor.a * cover);
    n = bumped(n, 0.002 * f.b * (1.0 + 1.5 * bead) * (1.0 - dry));
    gloss.x *= 1.0 - 0.85 * dry;
}
)";

// std::clamp lets NaN through, so a bad float has to be replaced before it is clamped.
float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

} // namespace

const std::string& GlDecalShaders::poolEffect() {
    static const std::string s = std::string(kDecalCommon) + kPool;
    return s;
}

const std::string& GlDecalShaders::dripEffect() {
    static const std::string s = std::string(kDecalCommon) + kDrip;
    return s;
}

Vec4 GlDecalShaders::parameters(const Material& m) {
    switch (m.shader()) {
    case SurfaceShader::Pool:
        // A scale of 50 gives spread 0.5. The depths go out unclamped; the shader limits them to
        // 0..1 itself.
        return Vec4(std::clamp(finiteOr(m.getFloat("_MeshScale"), 0.0f) / kPoolScaleFull, 0.0f, 1.0f),
                    finiteOr(m.getFloat("_Depth1"), 0.0f), finiteOr(m.getFloat("_Depth2"), 0.0f), 0.0f);
    case SurfaceShader::Drip:
        // The offset runs from -1 (nothing reached) to 0 (full length), so -0.25 gives 0.75.
        return Vec4(std::clamp(1.0f + finiteOr(m.getFloat("_YOffset"), -1.0f), 0.0f, 1.0f),
                    std::clamp(finiteOr(m.getFloat("_BloodDrying"), 0.0f), 0.0f, 1.0f), 0.0f, 0.0f);
    case SurfaceShader::Standard: break;
    }
    return Vec4(0.0f);
}

} // namespace engine
