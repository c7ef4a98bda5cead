#pragma once

#include "engine/core/Types.h"
#include "engine/render/Gl.h"
#include "engine/render/GlShader.h"

#include <string>
#include <vector>

namespace engine {

class ParticleSystem;

// How a view draws its particles (from the scene renderer's view setup).
struct ParticleView {
    Mat4 viewProjection{1.0f};
    Vec3 cameraPosition{0.0f};
    Vec3 cameraRight{1.0f, 0.0f, 0.0f}; // world directions of the screen's right and up
    Vec3 cameraUp{0.0f, 1.0f, 0.0f};
    Vec4 fog{0.0f};                     // as the surface shaders take it
    Vec3 fogColor{0.0f};                // linear
    bool linearOutput = false;          // into the float image (else finished for the screen)
};

// Draws particle systems on the GPU: each system's living particles become camera-facing quads
// (turned by their own angle) in one streamed buffer and one draw call, additive or alpha
// blended, depth-tested against the scene but never writing depth. Alpha systems are sorted
// farthest first.
class GlParticleRenderer {
public:
    GlParticleRenderer() = default;
    ~GlParticleRenderer();
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;

    bool build(std::string* error);
    void forget();

    // Draws one system with `texture` (a GL texture name); returns the draw calls made (0 or 1).
    int draw(const ParticleSystem& system, GLuint texture, const ParticleView& view);

private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Vec4 color; // linear light, alpha coverage
    };

    GlShader program_;
    GLint viewProjection_ = -1, texture_ = -1, additive_ = -1, finish_ = -1, fog_ = -1, fogColor_ = -1,
          cameraPosition_ = -1;
    GLuint vao_ = 0, vertices_ = 0, indices_ = 0;
    std::size_t indexCapacity_ = 0; // quads the index buffer holds
    std::vector<Vertex> scratch_;
    std::vector<std::size_t> order_;
};

} // namespace engine
