#include "engine/render/GlSceneShaders.h"

#include <string>

namespace engine {
namespace {

// Everything arrives in world space (batches are pre-transformed on the CPU).
const char* kVertex = R"(
uniform highp mat4 uViewProjection;
in highp vec3 aPosition;
in vec3 aNormal;
in highp vec2 aUv;
in vec4 aColor;
out highp vec3 vWorld;
out vec3 vNormal;
out highp vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Colour handling shared by the scene's and the post passes' fragment shaders. Colours come
// in as picked on screen (sRGB) and light adds up in linear space; the tone curve is straight
// up to a knee, so dark rooms keep their depth, and rolls off above it, so a lantern held to a
// wall does not burn it white; a hot highlight drifts towards white, as film does, rather than
// staying a saturated disc.
// Both sRGB curves are close fits without pow(): every fragment pays for them, and a phone's
// (or a software rasteriser's) pow is slow. Within half a step of 255 everywhere; exact at 0 and 1.
const char* kColour = R"(
vec3 toLinear(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return c * (c * (c * 0.305306011 + 0.682171111) + 0.012522878);
}
vec3 toDisplay(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return clamp(0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, 0.0, 1.0);
}
vec3 toneMap(vec3 c) {
    const float knee = 0.6;
    vec3 over = max(c - knee, vec3(0.0)) / (1.0 - knee);
    vec3 t = min(c, vec3(knee)) + (1.0 - knee) * over / (1.0 + over);
    float peak = max(c.r, max(c.g, c.b));
    float whiten = clamp((peak - 2.0) * 0.15, 0.0, 0.4);
    return mix(t, vec3(max(t.r, max(t.g, t.b))), whiten);
}
)";

// Fog for every fragment shader of the scene (surfaces and particles), with uFog and uFogColor.
const char* kFog = R"(
uniform highp vec4 uFog;
uniform vec3 uFogColor;
// uFog: x mode (0 off, 1 linear, 2 exponential, 3 exponential squared), y density, z end,
// w 1 / (end - start). Fog densities are judged by eye, so the factor is the share of the
// surface seen on screen; in linear light that share is about its 2.2th power (exact for the
// exponential modes, a square for the linear one: no pow per pixel).
float fogFactor(highp float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) {
        float f = clamp((uFog.z - d) * uFog.w, 0.0, 1.0);
        return f * f;
    }
    highp float x = uFog.y * d;
    if (uFog.x < 2.5) return exp(-2.2 * x);
    return exp(-2.2 * x * x);
}
)";

// Shared by both fragment shaders: inputs, material, and how a pixel is finished.
// uFinish.x 1: for the screen here (tone curve on lit surfaces, sRGB, premultiplied alpha) —
// textures cameras draw into, and the low quality level; 0: linear light for the post passes,
// where an opaque pixel's alpha says whether it is lit (tone-mapped there) or unlit (pictures,
// text and bulbs keep their own colours). uFinish.y: the exposure of lit surfaces.
const char* kFragmentCommon = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uFlipV;
uniform float uOpaque;
uniform float uAdditive;
uniform vec2 uFinish;
uniform highp vec3 uCameraPosition;
in highp vec3 vWorld;
in vec3 vNormal;
in highp vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

vec4 albedo() {
    highp vec2 uv = vec2(vUv.x, mix(vUv.y, 1.0 - vUv.y, uFlipV));
    vec4 t = texture(uTexture, uv);
    // Textures are stored premultiplied; the colour is what the surface is where it is there.
    vec3 rgb = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
    return vec4(toLinear(rgb) * toLinear(vColor.rgb), t.a * vColor.a) * uColor;
}

void finish(vec3 color, float alpha, highp float eyeDistance, float lit) {
    color = mix(uFogColor, color, fogFactor(eyeDistance));
    float a = max(alpha, uOpaque);
    // Premultiplied: an additive surface leaves alpha 0, so it only adds to what is behind.
    float coverage = uAdditive > 0.5 ? 0.0 : a;
    if (uFinish.x > 0.5) {
        if (lit > 0.5) color = toneMap(color * uFinish.y);
        fragColor = vec4(toDisplay(color) * a, coverage);
    } else {
        fragColor = vec4(color * a, uOpaque > 0.5 ? lit : coverage);
    }
}
)";

const char* kUnlitFragment = R"(
void main() {
    vec4 base = albedo();
    finish(base.rgb + uEmission, base.a, length(uCameraPosition - vWorld), 0.0);
}
)";

// Blinn-Phong per pixel in linear light. Point and spot lights fade as (1 - n^2)^2 / (1 + 8 n)
// with n the squared distance over the squared range (SceneLights::attenuation on the CPU
// side); a spot is full in the middle third of its cone and fades smoothly to its edge. The
// ambient light blends from the ground colour below to the sky colour above by the surface's
// facing. Up to three of the
// draw's lights look up a shadow map (uShadowLight: their index, -1 none): the moon's, then
// two spot lights'.
const char* kLitFragment = R"(
uniform vec3 uAmbient;
uniform vec3 uGroundAmbient;
uniform vec2 uSpecular;
uniform int uLightCount;
uniform highp vec4 uLightPosition[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightParams[8];
uniform ivec3 uShadowLight;
uniform highp mat4 uShadowMatrix[3];
uniform vec3 uShadowTexel;
uniform highp sampler2DShadow uShadowMap0;
uniform highp sampler2DShadow uShadowMap1;
uniform highp sampler2DShadow uShadowMap2;

// Where the point lies in a shadow map; false outside it (lit).
bool shadowCoord(highp mat4 m, out highp vec3 s) {
    highp vec4 p = m * vec4(vWorld, 1.0);
    if (p.w <= 0.0) return false;
    s = p.xyz / p.w;
    return s.x > 0.0 && s.y > 0.0 && s.x < 1.0 && s.y < 1.0 && s.z < 1.0;
}
// One filtered look-up: the map compares and blends its four nearest texels. The moon's map
// changes slowly across a room; that is enough.
float shadowSoft(highp sampler2DShadow map, highp mat4 m) {
    highp vec3 s;
    if (!shadowCoord(m, s)) return 1.0;
    return texture(map, s);
}
// Four filtered taps around the point for a lantern's beam, whose shadows are seen up close.
float shadowSmooth(highp sampler2DShadow map, highp mat4 m, float texel) {
    highp vec3 s;
    if (!shadowCoord(m, s)) return 1.0;
    highp float o = 0.75 * texel;
    float sum = texture(map, vec3(s.xy + vec2(-o, -o), s.z));
    sum += texture(map, vec3(s.xy + vec2(o, -o), s.z));
    sum += texture(map, vec3(s.xy + vec2(-o, o), s.z));
    sum += texture(map, vec3(s.xy + vec2(o, o), s.z));
    return sum * 0.25;
}

void main() {
    vec4 base = albedo();
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec2 gloss = uSpecular;
#ifdef SURFACE_EFFECT
    // A surface program of its own (the decals') reshapes the colour, the normal and the gloss.
    surfaceEffect(base, n, gloss);
#endif
    highp vec3 toEye = uCameraPosition - vWorld;
    highp float eyeDistance = length(toEye);
    vec3 v = vec3(toEye / max(eyeDistance, 0.0001));
    vec3 diffuse = mix(uGroundAmbient, uAmbient, n.y * 0.5 + 0.5);
    vec3 specular = vec3(0.0);
    // The shadow look-ups once, before the loop (whose copies would each carry them).
    float shadow0 = uShadowLight.x >= 0 ? shadowSoft(uShadowMap0, uShadowMatrix[0]) : 1.0;
    float shadow1 = uShadowLight.y >= 0 ? shadowSmooth(uShadowMap1, uShadowMatrix[1], uShadowTexel.y) : 1.0;
    float shadow2 = uShadowLight.z >= 0 ? shadowSmooth(uShadowMap2, uShadowMatrix[2], uShadowTexel.z) : 1.0;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        highp vec3 toLight = uLightPosition[i].xyz - vWorld * uLightPosition[i].w;
        highp float dist2 = max(dot(toLight, toLight), 0.000001);
        vec3 l = vec3(toLight * inversesqrt(dist2));
        float ndl = dot(n, l);
        if (ndl <= 0.0) continue;
        float attenuation = 1.0;
        if (uLightPosition[i].w > 0.5) {
            highp float n2 = dist2 * uLightParams[i].x;
            float window = clamp(1.0 - float(n2 * n2), 0.0, 1.0);
            attenuation = window * window / (1.0 + 8.0 * float(min(n2, 1.0)));
            float cone = dot(-l, uLightDirection[i]);
            attenuation *= smoothstep(0.0, 1.0, clamp((cone - uLightParams[i].y) * uLightParams[i].z, 0.0, 1.0));
        }
        if (attenuation <= 0.0) continue;
        attenuation *= i == uShadowLight.x ? shadow0 : i == uShadowLight.y ? shadow1 : i == uShadowLight.z ? shadow2 : 1.0;
        vec3 radiance = uLightColor[i] * attenuation;
        diffuse += radiance * ndl;
        // Most of the house is matte: no highlight to work out (a uniform, so no divergence).
        if (gloss.x > 0.004) {
            vec3 h = normalize(l + v);
            specular += radiance * (pow(max(dot(n, h), 0.0), gloss.y) * gloss.x);
        }
    }
    vec3 color = base.rgb * diffuse + specular + uEmission;
    finish(color, base.a, eyeDistance, 1.0);
}
)";

// uWidth (pixels) pushes each vertex away from the shape's centre on screen, so the shape drawn
// grows by about that much all round; uPixel is the size of a pixel in clip units. uDepth pins
// the depth (normalised device z), which is how the outline passes test against each other
// rather than against the walls in front.
const char* kOutlineVertex = R"(
uniform highp mat4 uViewProjection;
uniform highp vec3 uCenter;
uniform highp vec2 uPixel;
uniform highp float uWidth;
uniform highp float uDepth;
in highp vec3 aPosition;
void main() {
    highp vec4 clip = uViewProjection * vec4(aPosition, 1.0);
    if (uWidth > 0.0 && clip.w > 0.0) {
        highp vec4 center = uViewProjection * vec4(uCenter, 1.0);
        highp vec2 away = (clip.xy / clip.w - center.xy / max(center.w, 0.0001)) / uPixel;
        highp float len = length(away);
        if (len > 0.0001) clip.xy += away / len * uWidth * uPixel * clip.w;
    }
    clip.z = uDepth * clip.w;
    gl_Position = clip;
}
)";

const char* kOutlineFragment = R"(
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

} // namespace

const std::string& GlSceneShaders::outlineVertex() {
    static const std::string s = kOutlineVertex;
    return s;
}

const std::string& GlSceneShaders::outlineFragment() {
    static const std::string s = kOutlineFragment;
    return s;
}

const std::string& GlSceneShaders::vertex() {
    static const std::string s = kVertex;
    return s;
}

const std::string& GlSceneShaders::colour() {
    static const std::string s = kColour;
    return s;
}

const std::string& GlSceneShaders::fog() {
    static const std::string s = kFog;
    return s;
}

const std::string& GlSceneShaders::litFragment() {
    static const std::string s = std::string(kColour) + kFog + kFragmentCommon + kLitFragment;
    return s;
}

std::string GlSceneShaders::litFragmentWith(const std::string& surfaceEffect) {
    return std::string(kColour) + kFog + kFragmentCommon + "#define SURFACE_EFFECT 1\n" + surfaceEffect + kLitFragment;
}

const std::string& GlSceneShaders::unlitFragment() {
    static const std::string s = std::string(kColour) + kFog + kFragmentCommon + kUnlitFragment;
    return s;
}

} // namespace engine
