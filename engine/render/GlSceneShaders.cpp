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

// Shared by both fragment shaders: inputs, material, fog. Output is premultiplied alpha,
// like every render target the 2D renderer draws.
const char* kFragmentCommon = R"(
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uFlipV;
uniform float uOpaque;
uniform highp vec3 uCameraPosition;
uniform highp vec4 uFog;
uniform vec3 uFogColor;
in highp vec3 vWorld;
in vec3 vNormal;
in highp vec2 vUv;
in vec4 vColor;
out vec4 fragColor;

vec4 albedo() {
    highp vec2 uv = vec2(vUv.x, mix(vUv.y, 1.0 - vUv.y, uFlipV));
    return texture(uTexture, uv) * uColor * vColor;
}

// uFog: x mode (0 off, 1 linear, 2 exponential, 3 exponential squared), y density, z end,
// w 1 / (end - start).
float fogFactor(highp float d) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.z - d) * uFog.w, 0.0, 1.0);
    highp float x = uFog.y * d;
    if (uFog.x < 2.5) return exp(-x);
    return exp(-x * x);
}

void finish(vec3 color, float alpha, highp float eyeDistance) {
    color = mix(uFogColor, color, fogFactor(eyeDistance));
    float a = max(alpha, uOpaque);
    fragColor = vec4(color * a, a);
}
)";

const char* kUnlitFragment = R"(
void main() {
    vec4 base = albedo();
    finish(base.rgb + uEmission, base.a, length(uCameraPosition - vWorld));
}
)";

// Blinn-Phong per pixel. Point and spot lights fade as (1 - n^2)^2 / (1 + 8 n) with n the
// squared distance over the squared range (SceneLights::attenuation on the CPU side); a soft
// shoulder keeps a lantern held close to a wall from burning it to flat white.
const char* kLitFragment = R"(
uniform vec3 uAmbient;
uniform vec2 uSpecular;
uniform int uLightCount;
uniform highp vec4 uLightPosition[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightParams[8];

vec3 shoulder(vec3 c) {
    vec3 over = max(c - 0.7, 0.0);
    return min(c, 0.7) + 0.3 * (1.0 - exp(-over / 0.3));
}

void main() {
    vec4 base = albedo();
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    highp vec3 toEye = uCameraPosition - vWorld;
    highp float eyeDistance = length(toEye);
    vec3 v = vec3(toEye / max(eyeDistance, 0.0001));
    vec3 diffuse = uAmbient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        highp vec3 toLight = uLightPosition[i].xyz - vWorld * uLightPosition[i].w;
        highp float dist2 = max(dot(toLight, toLight), 0.000001);
        vec3 l = vec3(toLight * inversesqrt(dist2));
        float attenuation = 1.0;
        if (uLightPosition[i].w > 0.5) {
            highp float n2 = dist2 * uLightParams[i].x;
            float window = clamp(1.0 - float(n2 * n2), 0.0, 1.0);
            attenuation = window * window / (1.0 + 8.0 * float(min(n2, 1.0)));
            float cone = dot(-l, uLightDirection[i]);
            attenuation *= clamp((cone - uLightParams[i].y) * uLightParams[i].z, 0.0, 1.0);
        }
        float ndl = dot(n, l);
        if (ndl <= 0.0 || attenuation <= 0.0) continue;
        vec3 radiance = uLightColor[i] * attenuation;
        diffuse += radiance * ndl;
        vec3 h = normalize(l + v);
        specular += radiance * (pow(max(dot(n, h), 0.0), uSpecular.y) * uSpecular.x);
    }
    vec3 color = shoulder(base.rgb * diffuse + specular) + uEmission;
    finish(color, base.a, eyeDistance);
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

const std::string& GlSceneShaders::litFragment() {
    static const std::string s = std::string(kFragmentCommon) + kLitFragment;
    return s;
}

const std::string& GlSceneShaders::unlitFragment() {
    static const std::string s = std::string(kFragmentCommon) + kUnlitFragment;
    return s;
}

} // namespace engine
