/*
 * Turns a particle system into camera-facing quads on the CPU and draws them with one indexed
 * call. build() compiles the program and records the vertex layout in a vertex array; draw() then
 * orders the particles, fills the scratch vertices, streams them and sets the view's uniforms. The
 * vertex and index buffers are shared by the systems drawn, with vertices replaced per draw and
 * indices kept until more quads are needed. build() has to succeed before draw() does anything,
 * and again after forget().
 */
#include "engine/render/GlParticleRenderer.h"

#include "engine/render/GlSceneShaders.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// These slots are given to the program at link time and used again for the attribute pointers in
// build(), so both sides must use the same constants.
constexpr GLuint kPosition = 0;
constexpr GLuint kUv = 1;
constexpr GLuint kColor = 2;

// Corners arrive already in world space, so there is no model matrix; the same position serves the
// fog distance in the fragment shader.
const char* kVertex = R"(
uniform highp mat4 uViewProjection;
in highp vec3 aPosition;
in highp vec2 aUv;
in vec4 aColor;
out highp vec3 vWorld;
out highp vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The sprite tinted by the particle's colour (linear light, may exceed 1); fog swallows it with
// distance like any surface. Additive sprites leave alpha 0 (premultiplied: they only add).
const char* kFragment = R"(
uniform sampler2D uTexture;
uniform float uAdditive;
uniform vec2 uFinish;
uniform highp vec3 uCameraPosition;
in highp vec3 vWorld;
in highp vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    vec3 c = toLinear(t.a > 0.0 ? t.rgb / t.a : vec3(0.0)) * vColor.rgb;
    float a = t.a * vColor.a;
    float f = fogFactor(length(uCameraPosition - vWorld));
    c = uAdditive > 0.5 ? c * f : mix(uFogColor, c, f);
    float coverage = uAdditive > 0.5 ? 0.0 : a;
    if (uFinish.x > 0.5) fragColor = vec4(toDisplay(c) * a, coverage);
    else fragColor = vec4(c * a, coverage);
}
)";

} // namespace

GlParticleRenderer::~GlParticleRenderer() {
    if (!Gl::loaded()) return;
    // A name of 0 means never built or already forgotten, and is skipped.
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
    if (vertices_) gl.DeleteBuffers(1, &vertices_);
    if (indices_) gl.DeleteBuffers(1, &indices_);
}

bool GlParticleRenderer::build(std::string* error) {
    // The colour and fog helpers go in front of the fragment source because GLSL needs functions
    // declared before use. A failed build returns before any buffer is created.
    if (!program_.build(kVertex, GlSceneShaders::colour() + GlSceneShaders::fog() + kFragment,
                        {{"aPosition", kPosition}, {"aUv", kUv}, {"aColor", kColor}}, error))
        return false;
    viewProjection_ = program_.uniform("uViewProjection");
    texture_ = program_.uniform("uTexture");
    additive_ = program_.uniform("uAdditive");
    finish_ = program_.uniform("uFinish");
    fog_ = program_.uniform("uFog");
    fogColor_ = program_.uniform("uFogColor");
    cameraPosition_ = program_.uniform("uCameraPosition");
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vertices_);
    gl.GenBuffers(1, &indices_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertices_);
    // The element buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound; draw() then gets its indices by binding vao_ alone.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    const auto stride = GLsizei(sizeof(Vertex));
    gl.EnableVertexAttribArray(kPosition);
    gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    gl.EnableVertexAttribArray(kUv);
    gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    gl.EnableVertexAttribArray(kColor);
    gl.VertexAttribPointer(kColor, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, color)));
    gl.BindVertexArray(0);
    // Zero capacity makes the first draw fill the new, still empty index buffer.
    indexCapacity_ = 0;
    return true;
}

// Lets go of the GL names without deleting them, for when they no longer belong to a live context.
// The destructor then finds zeros and deletes none of them.
void GlParticleRenderer::forget() {
    program_.abandon();
    vao_ = vertices_ = indices_ = 0;
    indexCapacity_ = 0;
}

int GlParticleRenderer::draw(const ParticleSystem& system, GLuint texture, const ParticleView& view) {
    const auto& particles = system.particles();
    if (particles.empty() || !program_.valid()) return 0;
    order_.resize(particles.size());
    // Starts as the particles' own order, which additive systems keep: sums come out the same in
    // whatever order they are added.
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    if (system.Blend == ParticleBlend::Alpha) {
        // Farthest first, so that nearer puffs cover farther ones.
        std::vector<float> depth(particles.size());
        for (std::size_t i = 0; i < particles.size(); ++i) {
            const Vec3 d = system.worldPosition(particles[i]) - view.cameraPosition;
            // The squared distance sorts just like the distance and saves the root. It is worked
            // out once per particle here rather than again in each comparison.
            depth[i] = glm::dot(d, d);
        }
        std::sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) { return depth[a] > depth[b]; });
    }
    scratch_.clear();
    for (std::size_t i : order_) {
        const ParticleSystem::Particle& p = particles[i];
        const Vec4 color = system.colorOf(p);
        // Written as a negation so that a NaN alpha is skipped along with zero and negative ones.
        if (!(color.a > 0.0f)) continue;
        const float half = system.sizeOf(p) * 0.5f;
        // Turns the camera's axes by the particle's angle, scaled to half its size. At angle 0
        // right is cameraRight * half; at a quarter turn right becomes cameraUp * half and up
        // becomes -cameraRight * half.
        const float c = std::cos(p.angle) * half, s = std::sin(p.angle) * half;
        const Vec3 right = view.cameraRight * c + view.cameraUp * s;
        const Vec3 up = view.cameraUp * c - view.cameraRight * s;
        const Vec3 at = system.worldPosition(p);
        // Corners go round from bottom left, with v = 1 at the bottom. The index pattern 0 1 2, 0
        // 2 3 relies on this order to split the quad along one diagonal.
        scratch_.push_back({at - right - up, Vec2(0.0f, 1.0f), color});
        scratch_.push_back({at + right - up, Vec2(1.0f, 1.0f), color});
        scratch_.push_back({at + right + up, Vec2(1.0f, 0.0f), color});
        scratch_.push_back({at - right + up, Vec2(0.0f, 0.0f), color});
    }
    const std::size_t quads = scratch_.size() / 4;
    // All particles may have been transparent, in which case no GL state is touched.
    if (quads == 0) return 0;
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertices_);
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(scratch_.size() * sizeof(Vertex)), scratch_.data(), GL_STREAM_DRAW);
    // Ten quads on the first draw allocate room for 256, or 1536 indices, and later draws up to
    // 256 quads reuse them. The upload needs vao_ bound, as it goes to that array's element
    // buffer.
    if (quads > indexCapacity_) {
        // One index list serves every system: quads never change shape.
        const std::size_t capacity = std::max<std::size_t>(quads, 256);
        std::vector<std::uint32_t> indices;
        indices.reserve(capacity * 6);
        for (std::uint32_t q = 0; q < capacity; ++q)
            for (std::uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(q * 4 + k);
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(std::uint32_t)), indices.data(),
                      GL_STATIC_DRAW);
        indexCapacity_ = capacity;
    }
    program_.use();
    gl.UniformMatrix4fv(viewProjection_, 1, GL_FALSE, &view.viewProjection[0][0]);
    gl.Uniform1i(texture_, 0);
    gl.Uniform1f(additive_, system.Blend == ParticleBlend::Additive ? 1.0f : 0.0f);
    // x = 1 asks the shader to convert to display colour itself; into a linear image it must stay
    // 0, or the colours would be converted twice.
    gl.Uniform2f(finish_, view.linearOutput ? 0.0f : 1.0f, 1.0f);
    gl.Uniform4f(fog_, view.fog.x, view.fog.y, view.fog.z, view.fog.w);
    gl.Uniform3f(fogColor_, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    gl.Uniform3f(cameraPosition_, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
    // The blend factors are the caller's to set and should suit premultiplied colour. Blending on,
    // depth writes off and culling off all stay in force after the return, so later passes must
    // set what they need.
    gl.Enable(GL_BLEND);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);
    gl.Disable(GL_CULL_FACE);
    gl.DrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
    gl.BindVertexArray(0);
    return 1;
}

} // namespace engine
