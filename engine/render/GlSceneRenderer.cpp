/*
 * Turns the views, lights and draw items of a 3D frame into GL calls. A frame runs beginFrame(),
 * then beginView(), the draws and endView() for a view, then endFrame(), which finishes the
 * picture and puts back the GL state the 2D renderer shares. The scene image goes either straight
 * to its target or, when the post passes are in use, into a float image that endFrame() tone-maps
 * before adding outlines and blur. program_, material_ and boundBlock_ remember what is bound so
 * that repeated state is skipped; code that binds something else must reset them, or the next draw
 * uses the wrong state.
 */
#include "engine/render/GlSceneRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Png.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Decal.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/GlDecalShaders.h"
#include "engine/render/GlSceneShaders.h"
#include "engine/render/GlSkinShaders.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/EffectTextures.h"
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {
namespace {

// Shared by the static, skinned and outline programs, so a vertex array set up by upload() fits
// whichever static or outline program is current.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kUv = 2;
constexpr GLuint kColor = 3;

// Linear filtering, repeat wrapping and mipmaps, as named textures may be tiled over a surface.
constexpr TextureOptions kSurfaceTexture{TextureFilter::Linear, TextureWrap::Repeat, true};
constexpr int kShadowUnit = 1; // texture units 1..3: the shadow maps

// Colours are converted before they reach the shaders because adding and scaling light is correct
// only on linear values.
Vec3 linear(const Vec3& srgb) {
    return Vec3(srgbToLinear(srgb.r), srgbToLinear(srgb.g), srgbToLinear(srgb.b));
}

// Seed 0 shares the plain name, while other seeds get entries of their own: "stone" with seed 7
// becomes "stone#7".
std::string textureKey(const std::string& name, std::uint32_t seed) {
    return seed ? name + "#" + std::to_string(seed) : name;
}

} // namespace

std::unique_ptr<GlSceneRenderer> GlSceneRenderer::create(GlRenderer2D& renderer, std::string* error) {
    std::unique_ptr<GlSceneRenderer> r(new GlSceneRenderer(renderer));
    std::string reason;
    if (!r->buildPrograms(&reason)) {
        Log::error("Scene renderer: " + reason);
        if (error) *error = reason;
        return nullptr;
    }
    Decal::setProjectionEnabled(true); // something will show them
    return r;
}

// Takes the current resource generation, so the first beginFrame() does not mistake a fresh start
// for a context loss.
GlSceneRenderer::GlSceneRenderer(GlRenderer2D& renderer)
    : SceneRenderer(renderer), gl2d_(renderer), generation_(renderer.resourceGeneration()) {}

// Named textures are handed back through the 2D renderer, which must therefore outlive this
// object.
GlSceneRenderer::~GlSceneRenderer() {
    if (!Gl::loaded()) return;
    for (auto& [id, b] : blocks_) {
        if (b.vao) gl.DeleteVertexArrays(1, &b.vao);
        if (b.vertices) gl.DeleteBuffers(1, &b.vertices);
        if (b.indices) gl.DeleteBuffers(1, &b.indices);
    }
    for (auto& [key, handle] : textures_) gl2d_.destroyTexture(handle);
}

bool GlSceneRenderer::buildProgram(Program& p, const std::string& fragment, std::string* error) {
    if (!p.shader.build(GlSceneShaders::vertex(), fragment,
                        {{"aPosition", kPosition}, {"aNormal", kNormal}, {"aUv", kUv}, {"aColor", kColor}}, error))
        return false;
    findUniforms(p);
    return true;
}

// Builds a program with the same fragment stage and uniforms as a static one, plus two joint
// attributes, a tint, a UV scale and the Bones uniform block. A program without that block is
// refused, since its vertices could not be posed.
bool GlSceneRenderer::buildSkinnedProgram(Program& p, const std::string& fragment, std::string* error) {
    if (!p.shader.build(GlSkinShaders::vertex(), fragment,
                        {{"aPosition", kPosition}, {"aNormal", kNormal}, {"aUv", kUv}, {"aColor", kColor},
                         {"aJoints", GlSkinnedMeshes::kJoints}, {"aWeights", GlSkinnedMeshes::kWeights}},
                        error))
        return false;
    findUniforms(p);
    p.tint = p.shader.uniform("uTint");
    p.uvScale = p.shader.uniform("uUvScale");
    const GLuint block = gl.GetUniformBlockIndex(p.shader.program(), "Bones");
    if (block == GL_INVALID_INDEX) {
        if (error) *error = "the skinned vertex shader has no Bones block";
        return false;
    }
    // The block binding is stored in the program object, so setting it once per build is enough.
    gl.UniformBlockBinding(p.shader.program(), block, GlSkinShaders::kBoneBlockBinding);
    return true;
}

// A uniform that a shader lacks has a negative location. GL ignores writes to -1, so some uniforms
// are set without a test, while others are tested first to skip the work.
void GlSceneRenderer::findUniforms(Program& p) {
    const GlShader& s = p.shader;
    p.viewProjection = s.uniform("uViewProjection");
    p.cameraPosition = s.uniform("uCameraPosition");
    p.fog = s.uniform("uFog");
    p.fogColor = s.uniform("uFogColor");
    p.texture = s.uniform("uTexture");
    p.color = s.uniform("uColor");
    p.emission = s.uniform("uEmission");
    p.flipV = s.uniform("uFlipV");
    p.opaque = s.uniform("uOpaque");
    p.additive = s.uniform("uAdditive");
    p.ambient = s.uniform("uAmbient");
    p.specular = s.uniform("uSpecular");
    p.lightCount = s.uniform("uLightCount");
    p.lightPosition = s.uniform("uLightPosition");
    p.lightColor = s.uniform("uLightColor");
    p.lightDirection = s.uniform("uLightDirection");
    p.lightParams = s.uniform("uLightParams");
    p.finish = s.uniform("uFinish");
    p.groundAmbient = s.uniform("uGroundAmbient");
    p.shadowLight = s.uniform("uShadowLight");
    p.shadowMatrix = s.uniform("uShadowMatrix");
    p.shadowTexel = s.uniform("uShadowTexel");
    p.decal = s.uniform("uDecal");
    // The samplers' units never change; the shadow maps sit beside the surface texture.
    s.use();
    gl.Uniform1i(s.uniform("uTexture"), 0);
    // Map 0 goes to unit 1, map 1 to unit 2 and so on, leaving unit 0 to the surface texture.
    // Samplers of different types must not share a unit within one draw.
    for (int i = 0; i < GlShadowMaps::kSlots; ++i) {
        const std::string name = "uShadowMap" + std::to_string(i);
        if (GLint u = s.uniform(name.c_str()); u >= 0) gl.Uniform1i(u, kShadowUnit + i);
    }
    gl.UseProgram(0);
}

bool GlSceneRenderer::buildOutlineProgram(OutlineProgram& p, std::string* error) {
    if (!p.shader.build(GlSceneShaders::outlineVertex(), GlSceneShaders::outlineFragment(), {{"aPosition", kPosition}},
                        error))
        return false;
    p.viewProjection = p.shader.uniform("uViewProjection");
    p.center = p.shader.uniform("uCenter");
    p.pixel = p.shader.uniform("uPixel");
    p.width = p.shader.uniform("uWidth");
    p.depth = p.shader.uniform("uDepth");
    p.color = p.shader.uniform("uColor");
    return true;
}

bool GlSceneRenderer::buildPrograms(std::string* error) {
    // The chain stops at the first failure and leaves that program's reason in error.
    // programsReady_ then makes beginView() refuse views, so no draw runs with a missing program.
    programsReady_ = buildProgram(lit_, GlSceneShaders::litFragment(), error) &&
                     buildProgram(unlit_, GlSceneShaders::unlitFragment(), error) &&
                     buildSkinnedProgram(skinnedLit_, GlSceneShaders::litFragment(), error) &&
                     buildSkinnedProgram(skinnedUnlit_, GlSceneShaders::unlitFragment(), error) &&
                     buildProgram(pool_, GlSceneShaders::litFragmentWith(GlDecalShaders::poolEffect()), error) &&
                     buildProgram(drip_, GlSceneShaders::litFragmentWith(GlDecalShaders::dripEffect()), error) &&
                     buildOutlineProgram(outline_, error);
    if (!programsReady_) return false;
    // Without these the scene still draws: finished by its own shaders, with no shadows.
    std::string why;
    // The optional parts report into a separate string, so a failure here is logged without
    // filling the caller's error.
    if (!shadows_.build(&why)) Log::warning("Scene renderer: no shadows on this GPU: " + why);
    why.clear();
    if (!post_.build(&why)) Log::warning("Scene renderer: no post passes on this GPU: " + why);
    why.clear();
    if (!particles_.build(&why)) Log::warning("Scene renderer: no particles on this GPU: " + why);
    why.clear();
    if (!blur_.build(&why)) Log::warning("Scene renderer: no screen blur on this GPU: " + why);
    return true;
}

void GlSceneRenderer::forgetGpuObjects() {
    // The names belonged to the lost context: forget them, never delete them.
    lit_.shader.abandon();
    unlit_.shader.abandon();
    skinnedLit_.shader.abandon();
    skinnedUnlit_.shader.abandon();
    pool_.shader.abandon();
    drip_.shader.abandon();
    outline_.shader.abandon();
    shadows_.forget();
    post_.forget();
    particles_.forget();
    blur_.forget();
    skinned_.abandon();
    // Dropping the records makes upload() create and fill new buffers at the next draw. textures_
    // is left alone, because the 2D renderer rebuilds its textures behind the same handles.
    blocks_.clear();
    programsReady_ = false;
}

void GlSceneRenderer::beginFrame() {
    // A changed generation means the 2D renderer has rebuilt its resources in a new context. The
    // new number is stored before the rebuild, so a failed one is not tried again on each frame.
    if (gl2d_.resourceGeneration() != generation_) {
        generation_ = gl2d_.resourceGeneration();
        forgetGpuObjects();
        std::string error;
        if (buildPrograms(&error)) Log::info("Scene renderer: GPU resources re-created");
        else Log::error("Scene renderer: cannot rebuild its shaders after a context loss: " + error);
    }
    // Put back by endFrame(), since views set viewports of their own.
    gl.GetIntegerv(GL_VIEWPORT, savedViewport_);
    postPending_ = false;
    shadowsDrawn_ = false;
    blurTarget_ = {};
    blurScale_ = 0.0f;
    ++frame_;
}

void GlSceneRenderer::endFrame() {
    // The order matters: the float image is finished into the target first, outlines go over the
    // finished colours, and the blur then works on the result, outlines included.
    if (postPending_) {
        const GLuint target = gl2d_.glFramebuffer(sceneTarget_);
        const int draws = post_.finish(target, sceneSize_, look_);
        countPassDraws(0, 0, draws);
        postPending_ = false;
        if (!pendingOutlines_.empty()) {
            // Over the finished picture; the outline passes test only against each other.
            gl.BindFramebuffer(GL_FRAMEBUFFER, target);
            gl.Viewport(0, 0, sceneSize_.width, sceneSize_.height);
            // The scene's depth stayed in the float image, so the target's own depth buffer holds
            // nothing useful and is cleared for the outline passes. The clear needs depth writes
            // switched on.
            gl.DepthMask(GL_TRUE);
            gl.ClearDepthf(1.0f);
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // The post passes bind a vertex array of their own, so the remembered block is no
            // longer the bound one.
            boundBlock_ = 0;
            drawOutlinesNow(pendingOutlines_, outlineViewProjection_, sceneSize_);
        }
    }
    // Emptied even when nothing was finished, so that no outline or block pointer is carried into
    // the next frame.
    pendingOutlines_.clear();
    // The blur reads the target's colour texture, so a scene drawn straight to the window, which
    // has no target handle, is left as it is.
    if (blurTarget_ && blurScale_ > 0.0f) {
        const GLuint texture = gl2d_.glTexture(gl2d_.renderTargetTexture(blurTarget_));
        const bool low = !GraphicsQuality::current().postPasses();
        countPassDraws(0, 0, blur_.apply(gl2d_.glFramebuffer(blurTarget_), texture, blurSize_, blurScale_, low));
    }
    // From here on, bindings and switches go back to plain values, so the code that draws next
    // does not inherit culling, a scissor or a closed depth mask.
    gl.BindVertexArray(0);
    gl.UseProgram(0);
    gl.BindFramebuffer(GL_FRAMEBUFFER, gl2d_.glFramebuffer({}));
    gl.Viewport(savedViewport_[0], savedViewport_[1], savedViewport_[2], savedViewport_[3]);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_BLEND);
    gl.Disable(GL_SCISSOR_TEST);
    gl.FrontFace(GL_CCW);
    gl.DepthMask(GL_TRUE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Releases the shadow maps from their units, so none is still bound for sampling when the next
    // frame draws into it.
    for (int i = 0; i < GlShadowMaps::kSlots; ++i) {
        gl.ActiveTexture(GLenum(GL_TEXTURE0 + kShadowUnit + i));
        gl.BindTexture(GL_TEXTURE_2D, 0);
    }
    // Later texture bindings go to the active unit, so unit 0 has to be selected again after the
    // loop.
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Gl::checkErrors("3D frame");
}

// Frees the buffers of one geometry block; an unknown id is ignored. If the block is drawn again,
// upload() builds a new record.
void GlSceneRenderer::releaseBlock(std::uint32_t id) {
    auto it = blocks_.find(id);
    if (it == blocks_.end()) return;
    GpuBlock& b = it->second;
    if (b.vao) gl.DeleteVertexArrays(1, &b.vao);
    if (b.vertices) gl.DeleteBuffers(1, &b.vertices);
    if (b.indices) gl.DeleteBuffers(1, &b.indices);
    blocks_.erase(it);
}

bool GlSceneRenderer::beginView(const ViewSetup& view, std::span<const SceneLight> lights) {
    // Returning false tells the caller that the view was not set up.
    if (!programsReady_) return false;
    const GraphicsQuality& quality = GraphicsQuality::current();
    const ViewEnvironment& e = view.environment;
    // The frame's shadow maps, seen from the first view of the scene image (the player's).
    shadowFrame_ = GlShadowMaps::Frame{};
    // Runs before the view's framebuffer and viewport are bound, because drawing the maps changes
    // both. The flag limits the work to one scene-image view per frame.
    if (view.sceneImage && !shadowsDrawn_) {
        shadowsDrawn_ = true;
        // The callback draws shadow casters from the same buffers as the visible scene, so the
        // shadow pass may be what uploads a block first.
        shadowFrame_ = shadows_.render(lights, batcher(), view.cameraPosition, quality,
                                       [this](const GeometryBlock& b, std::uint32_t first, std::uint32_t count) {
                                           drawBlockRange(b, first, count);
                                       });
        countPassDraws(shadowFrame_.maps, shadowFrame_.draws, 0);
        boundBlock_ = 0;
    }
    // The scene image goes through the post passes when the device draws them.
    linearOutput_ = view.sceneImage && quality.postPasses() && post_.prepare(view.size);
    GLuint framebuffer = gl2d_.glFramebuffer(view.target);
    // endFrame() does the finishing after the view is gone, so it needs copies of the target, size
    // and look. An effect the quality level leaves out gets strength 0.
    if (linearOutput_) {
        framebuffer = post_.framebuffer();
        postPending_ = true;
        sceneTarget_ = view.target;
        sceneSize_ = view.size;
        look_.exposure = e.exposure;
        look_.bloomStrength = quality.bloom ? e.bloomStrength : 0.0f;
        look_.bloomThreshold = e.bloomThreshold;
        look_.vignette = quality.vignette ? e.vignette : 0.0f;
        look_.grain = quality.grain ? e.grain : 0.0f;
        look_.time = float(Time::unscaledTime());
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, view.size.width, view.size.height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.DepthMask(GL_TRUE);
    if (view.clearFlags == CameraClearFlags::Color) {
        // The clear colour is premultiplied, so it is divided by alpha before the curve and
        // multiplied back after. A channel of 0.25 at alpha 0.5 is 0.5 straight, about 0.214
        // linear, and is stored as 0.107.
        Vec4 c = view.clearColor;
        if (linearOutput_) {
            // Linear light, and alpha 0: the background keeps its colour through the tone curve.
            const Vec3 lin = c.a > 0.0f ? linear(Vec3(c) / c.a) * c.a : Vec3(0.0f);
            c = Vec4(lin, 0.0f);
        }
        gl.ClearColor(c.r, c.g, c.b, c.a);
        gl.ClearDepthf(1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (view.clearFlags == CameraClearFlags::Depth) {
        // Keeps the colours already in the target and resets depth alone, so this view draws over
        // the earlier picture.
        gl.ClearDepthf(1.0f);
        gl.Clear(GL_DEPTH_BUFFER_BIT);
    }
    gl.Enable(GL_DEPTH_TEST);
    // Accepts equal depth, so a surface drawn a second time at the same depth is not rejected.
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW); // meshes are clockwise seen from the front (left-handed)
    // The blend factors are set here for the whole view, and applyMaterial() just switches
    // blending on or off.
    gl.Disable(GL_BLEND);
    gl.BlendEquation(GL_FUNC_ADD);
    // Into the float image a transparent surface leaves the pixel's lit/unlit mark (alpha) alone.
    if (linearOutput_) gl.BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    else gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shadows_.bind(kShadowUnit);
    // Binding the shadow maps moves the active unit, while applyMaterial() binds the surface
    // texture to whichever unit is active.
    gl.ActiveTexture(GL_TEXTURE0);

    // The first number selects the mode: 0 no fog, 1 linear, 2 exponential, 3 the remaining mode.
    // The last is the reciprocal of the linear fade's length: start 10 and end 60 give 1 / 50 =
    // 0.02. The lower bound avoids a division by zero when start and end coincide.
    float fog[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    if (e.fog) {
        fog[0] = e.fogMode == FogMode::Linear ? 1.0f : e.fogMode == FogMode::Exponential ? 2.0f : 3.0f;
        fog[1] = e.fogDensity;
        fog[2] = e.fogEnd;
        fog[3] = 1.0f / std::max(1e-3f, e.fogEnd - e.fogStart);
    }
    const Vec3 fogColor = linear(e.fogColor), ambient = linear(e.ambient), ground = linear(e.groundAmbient);
    // The matrices are packed one after another, 16 floats each, so that a single call can upload
    // the array.
    float shadowMatrices[16 * GlShadowMaps::kSlots];
    for (int i = 0; i < GlShadowMaps::kSlots; ++i)
        std::copy(&shadowFrame_.matrix[std::size_t(i)][0][0], &shadowFrame_.matrix[std::size_t(i)][0][0] + 16,
                  shadowMatrices + 16 * i);
    // If several views draw the scene image, the last one decides what endFrame() blurs.
    if (view.sceneImage) {
        blurTarget_ = view.target;
        blurSize_ = view.size;
        blurScale_ = e.blur;
    }
    // Uniform values belong to a program object, so the view's values go into all six surface
    // programs up front, and a draw can then switch between them freely.
    for (Program* p : {&lit_, &unlit_, &skinnedLit_, &skinnedUnlit_, &pool_, &drip_}) {
        p->shader.use();
        gl.UniformMatrix4fv(p->viewProjection, 1, GL_FALSE, &view.viewProjection[0][0]);
        gl.Uniform3f(p->cameraPosition, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
        gl.Uniform4fv(p->fog, 1, fog);
        gl.Uniform3f(p->fogColor, fogColor.r, fogColor.g, fogColor.b);
        // The first number is 1 when the shader must finish its own pixels and 0 when the post
        // pass will do it; doing both would apply the tone curve twice.
        gl.Uniform2f(p->finish, linearOutput_ ? 0.0f : 1.0f, e.exposure);
        if (p->ambient >= 0) gl.Uniform3f(p->ambient, ambient.r, ambient.g, ambient.b);
        if (p->groundAmbient >= 0) gl.Uniform3f(p->groundAmbient, ground.r, ground.g, ground.b);
        if (p->shadowMatrix >= 0) gl.UniformMatrix4fv(p->shadowMatrix, GlShadowMaps::kSlots, GL_FALSE, shadowMatrices);
        if (p->shadowTexel >= 0)
            gl.Uniform3f(p->shadowTexel, shadowFrame_.texel[0], shadowFrame_.texel[1], shadowFrame_.texel[2]);
        // A LightSet holds indices into the view's lights. An equal set in a new view can mean
        // different lights, so the uploaded ones must not be reused.
        p->lightsValid = false;
    }
    particleView_.viewProjection = view.viewProjection;
    particleView_.cameraPosition = view.cameraPosition;
    particleView_.cameraRight = view.cameraRight;
    particleView_.cameraUp = view.cameraUp;
    particleView_.fog = Vec4(fog[0], fog[1], fog[2], fog[3]);
    particleView_.fogColor = fogColor;
    particleView_.linearOutput = linearOutput_;
    // Copied because the draws look lights up by index after this call has returned.
    lights_.assign(lights.begin(), lights.end());
    viewProjection_ = view.viewProjection;
    viewSize_ = view.size;
    // The shadow pass and the loop above changed the current program, so the first draw must bind
    // everything itself.
    program_ = nullptr;
    material_ = 0;
    boundBlock_ = 0;
    return true;
}

void GlSceneRenderer::drawParticles(std::span<const ParticleSystem* const> systems) {
    int draws = 0;
    for (const ParticleSystem* system : systems) {
        // May create the texture at its first use, which is why it is looked up before the
        // particle pass binds its own state.
        const GLuint texture = gl2d_.glTexture(namedTexture(system->Texture, 0));
        draws += particles_.draw(*system, texture, particleView_);
    }
    // The particle pass changed program, buffers and depth writes.
    program_ = nullptr;
    material_ = 0;
    boundBlock_ = 0;
    gl.DepthMask(GL_TRUE);
    countPassDraws(0, 0, 0, draws);
}

// GL takes a byte offset rather than an index number: with 32-bit indices, first = 300 starts at
// byte 1200.
void GlSceneRenderer::drawBlockRange(const GeometryBlock& block, std::uint32_t first, std::uint32_t count) {
    // Looking up an unknown id inserts an empty record, which upload() then fills. The version
    // test catches a block whose contents changed while it stayed bound.
    if (boundBlock_ != block.id || blocks_[block.id].version != block.version) upload(block);
    gl.DrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(std::uintptr_t(first) * sizeof(std::uint32_t)));
}

// Binds the block's vertex array and sends its data only if it is new or its version moved on. The
// attribute layout is recorded once, when the vertex array is made, and refers to buffer names;
// refilling those buffers later needs no new setup.
GlSceneRenderer::GpuBlock& GlSceneRenderer::upload(const GeometryBlock& block) {
    GpuBlock& b = blocks_[block.id];
    if (!b.vao) {
        gl.GenVertexArrays(1, &b.vao);
        gl.GenBuffers(1, &b.vertices);
        gl.GenBuffers(1, &b.indices);
        gl.BindVertexArray(b.vao);
        gl.BindBuffer(GL_ARRAY_BUFFER, b.vertices);
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
        const auto stride = static_cast<GLsizei>(sizeof(SceneVertex));
        gl.EnableVertexAttribArray(kPosition);
        gl.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(SceneVertex, position)));
        gl.EnableVertexAttribArray(kNormal);
        gl.VertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(SceneVertex, normal)));
        gl.EnableVertexAttribArray(kUv);
        gl.VertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offsetof(SceneVertex, uv)));
        gl.EnableVertexAttribArray(kColor);
        // Four normalised bytes per colour: 255 reaches the shader as 1.0.
        gl.VertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                               reinterpret_cast<const void*>(offsetof(SceneVertex, color)));
    } else {
        gl.BindVertexArray(b.vao);
    }
    if (!b.uploaded || b.version != block.version) {
        const GLenum usage = block.streamed ? GL_STREAM_DRAW : GL_STATIC_DRAW;
        gl.BindBuffer(GL_ARRAY_BUFFER, b.vertices);
        gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(block.vertices.size() * sizeof(SceneVertex)),
                      block.vertices.data(), usage);
        // Goes to this block's index buffer because its vertex array is bound; with another one
        // bound, it would overwrite that array's indices.
        gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(block.indices.size() * sizeof(std::uint32_t)),
                      block.indices.data(), usage);
        b.version = block.version;
        b.uploaded = true;
    }
    boundBlock_ = block.id;
    return b;
}

// Finds or makes the texture for a name and seed. Picture names are read from the texture folder,
// others are generated, first as a surface pattern and then as an effect. A failure is cached as
// well, so its warning appears once and later draws use white without trying again.
TextureHandle GlSceneRenderer::namedTexture(const std::string& name, std::uint32_t seed) {
    const std::string key = textureKey(name, seed);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    std::optional<Image> image;
    std::string problem;
    if (MaterialLibrary::isPictureTexture(name)) {
        // Checked before the name is joined to the folder, so a path that leads out of it is not
        // read.
        if (!MaterialLibrary::validTexturePath(name)) {
            problem = "the path leaves content/textures";
        } else {
            image = Png::readFile(MaterialLibrary::textureFolder() / name, &problem);
        }
    } else {
        image = ProceduralTextures::generate(name, seed);
        if (!image) image = EffectTextures::generate(name, seed);
        if (!image) problem = "no such procedural texture";
    }
    TextureHandle handle;
    if (image) handle = gl2d_.createTexture(*image, kSurfaceTexture);
    if (!handle) {
        Log::warning("Texture '" + name + "' cannot be made (" + (problem.empty() ? "upload failed" : problem) +
                     "); drawing white");
        // Leaving "white" itself out ends the recursion: if even that cannot be made, the empty
        // handle is stored.
        if (name != "white") handle = namedTexture("white", 0);
    }
    textures_[key] = handle;
    return handle;
}

void GlSceneRenderer::prepareMaterial(const Material& m) {
    // Makes the texture ahead of the draw. A material with an override is skipped, as textureFor()
    // tries the override first.
    if (!m.textureOverride() && !m.renderTargetOverride()) namedTexture(m.textureName(), m.textureSeed());
}

// Tries the render target, then the texture override, then the named texture. An override whose
// texture no longer exists yields name 0 and falls through to the next choice, so a destroyed
// target does not leave the surface without a texture.
GLuint GlSceneRenderer::textureFor(const Material& m, bool& bottomUp) {
    bottomUp = false;
    if (m.renderTargetOverride()) {
        const TextureHandle t = gl2d_.renderTargetTexture(m.renderTargetOverride());
        if (GLuint name = gl2d_.glTexture(t)) {
            bottomUp = true; // render targets are stored bottom-up
            return name;
        }
    }
    if (m.textureOverride())
        if (GLuint name = gl2d_.glTexture(m.textureOverride())) return name;
    return gl2d_.glTexture(namedTexture(m.textureName(), m.textureSeed()));
}

GlSceneRenderer::Program& GlSceneRenderer::programFor(const Material& m) {
    // Unlit is tested first, so an unlit material ignores its pool or drip setting.
    if (m.unlit()) return unlit_;
    switch (m.shader()) {
    case SurfaceShader::Pool: return pool_;
    case SurfaceShader::Drip: return drip_;
    case SurfaceShader::Standard: break;
    }
    return lit_;
}

// Expects p to be the current program, since uniform calls go to whichever program is in use.
// Colours are converted to linear here, and emission strength scales the linear value.
void GlSceneRenderer::applyMaterial(Program& p, const Material& m) {
    const Vec3 c = srgbToLinear(m.color());
    // An opaque material passes alpha 1 whatever its colour holds.
    gl.Uniform4f(p.color, c.r, c.g, c.b, m.transparent() ? m.color().a * m.opacityScale() : 1.0f);
    const Vec3 e = srgbToLinear(m.emissionColor()) * m.emissionStrength();
    gl.Uniform3f(p.emission, e.r, e.g, e.b);
    gl.Uniform1f(p.opaque, m.transparent() ? 0.0f : 1.0f);
    gl.Uniform1f(p.additive, m.additive() ? 1.0f : 0.0f);
    if (p.decal >= 0) {
        const Vec4 d = GlDecalShaders::parameters(m);
        gl.Uniform4f(p.decal, d.x, d.y, d.z, d.w);
    }
    if (p.specular >= 0) {
        // Smoothness sets highlight strength and exponent together: 0.5 gives 0.25 x 0.8 = 0.2 and
        // 2^6 = 64, while 1 gives 0.8 and 2^11 = 2048.
        const float s = m.smoothness();
        gl.Uniform2f(p.specular, s * s * 0.8f, std::exp2(1.0f + 10.0f * s));
    }
    bool bottomUp = false;
    // textureFor() may create a texture and bind it on the way; its result is bound after that, so
    // the right one ends up on the unit.
    gl.BindTexture(GL_TEXTURE_2D, textureFor(m, bottomUp));
    gl.Uniform1f(p.flipV, bottomUp ? 0.0f : 1.0f);
    // Transparent surfaces still test depth but do not write it, so they cannot hide what is drawn
    // behind them later.
    if (m.transparent()) {
        gl.Enable(GL_BLEND);
        gl.DepthMask(GL_FALSE);
    } else {
        gl.Disable(GL_BLEND);
        gl.DepthMask(GL_TRUE);
    }
    if (m.doubleSided()) gl.Disable(GL_CULL_FACE);
    else gl.Enable(GL_CULL_FACE);
}

// Packs the lights of a draw into uniform arrays, unless this program already holds the same set
// for this view. Unused entries stay zero and lie beyond uLightCount.
void GlSceneRenderer::applyLights(Program& p, const LightSet& set) {
    if (p.lightsValid && p.lights == set) return;
    float position[4 * GlSceneShaders::kMaxLights] = {};
    float color[3 * GlSceneShaders::kMaxLights] = {};
    float direction[3 * GlSceneShaders::kMaxLights] = {};
    float params[3 * GlSceneShaders::kMaxLights] = {};
    int shadowed[GlShadowMaps::kSlots] = {-1, -1, -1}; // the draw's light that reads each shadow map
    int n = 0;
    for (int i = 0; i < set.count && n < GlSceneShaders::kMaxLights; ++i) {
        const std::size_t index = set.index[std::size_t(i)];
        // Skipped without advancing n, so the uploaded lights stay packed from 0.
        if (index >= lights_.size()) continue;
        const SceneLight& l = lights_[index];
        const std::size_t k = std::size_t(n);
        // The fourth number tells the kinds apart: 0 marks a direction towards the light, 1 a
        // position.
        if (l.type == LightType::Directional) {
            const Vec3 toLight = -l.direction;
            position[k * 4 + 0] = toLight.x;
            position[k * 4 + 1] = toLight.y;
            position[k * 4 + 2] = toLight.z;
            position[k * 4 + 3] = 0.0f;
        } else {
            position[k * 4 + 0] = l.position.x;
            position[k * 4 + 1] = l.position.y;
            position[k * 4 + 2] = l.position.z;
            position[k * 4 + 3] = 1.0f;
        }
        color[k * 3 + 0] = l.linear.r;
        color[k * 3 + 1] = l.linear.g;
        color[k * 3 + 2] = l.linear.b;
        // A shadow map knows its light by the view's index, the shader by its place in this draw.
        // With the set {4, 2} and map 0 belonging to light 2, shadowed[0] becomes 1; a map whose
        // light is not in the set keeps -1.
        for (int slot = 0; slot < GlShadowMaps::kSlots; ++slot)
            if (shadowFrame_.light[std::size_t(slot)] == int(index)) shadowed[slot] = n;
        direction[k * 3 + 0] = l.direction.x;
        direction[k * 3 + 1] = l.direction.y;
        direction[k * 3 + 2] = l.direction.z;
        // Stores the inverse square of the range, so 10 becomes 0.01; a light without a range gets
        // 0.
        params[k * 3 + 0] = l.range > 0.0f ? 1.0f / (l.range * l.range) : 0.0f;
        if (l.type == LightType::Spot) {
            // The edge fades between the two cosines: outer 0.8 and inner 0.9 give a scale of 1 /
            // 0.1 = 10. The lower bound keeps equal angles from dividing by zero.
            params[k * 3 + 1] = l.cosOuter;
            params[k * 3 + 2] = 1.0f / std::max(1e-4f, l.cosInner - l.cosOuter);
        } else { // no cone: the factor saturates at 1 for every direction
            params[k * 3 + 1] = -2.0f;
            params[k * 3 + 2] = 1.0f;
        }
        ++n;
    }
    gl.Uniform1i(p.lightCount, n);
    gl.Uniform4fv(p.lightPosition, GlSceneShaders::kMaxLights, position);
    gl.Uniform3fv(p.lightColor, GlSceneShaders::kMaxLights, color);
    gl.Uniform3fv(p.lightDirection, GlSceneShaders::kMaxLights, direction);
    gl.Uniform3fv(p.lightParams, GlSceneShaders::kMaxLights, params);
    if (p.shadowLight >= 0) gl.Uniform3i(p.shadowLight, shadowed[0], shadowed[1], shadowed[2]);
    p.lights = set;
    p.lightsValid = true;
}

// Draws a skinned mesh with the caching rules of draw(), but with bones and buffers from skinned_
// instead of a geometry block. Only unlit or lit is chosen here, so pool and drip settings have no
// effect. An item without an asset is skipped.
void GlSceneRenderer::drawSkinned(const DrawItem& item) {
    const auto asset = item.skinned->asset();
    if (!asset) return;
    const Material& m = *item.material;
    Program& p = m.unlit() ? skinnedUnlit_ : skinnedLit_;
    if (program_ != &p) {
        p.shader.use();
        program_ = &p;
        // The material's uniforms were set in the previous program, so they must be sent again to
        // this one.
        material_ = 0;
    }
    if (material_ != m.id()) {
        applyMaterial(p, m);
        material_ = m.id();
    }
    if (!m.unlit()) applyLights(p, item.lights);
    // Sent on each draw, since two meshes can share a material, and so skip applyMaterial(), yet
    // differ in tint.
    const Color& tint = item.skinned->Tint;
    gl.Uniform4f(p.tint, tint.r, tint.g, tint.b, tint.a);
    gl.Uniform2f(p.uvScale, m.tiling().x, m.tiling().y);
    skinned_.bindBones(*item.skinned, frame_);
    skinned_.bind(*asset);
    boundBlock_ = 0; // the static path binds its own vertex array again
    gl.DrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(std::uintptr_t(item.firstIndex) * sizeof(std::uint32_t)));
}

// Draws one item, rebinding only what differs from the previous one, so items sorted by program,
// material and block cost the fewest changes. Incomplete or empty items are ignored.
void GlSceneRenderer::draw(const DrawItem& item) {
    if (item.skinned && item.material && item.indexCount > 0) {
        drawSkinned(item);
        return;
    }
    if (!item.material || !item.block || item.indexCount == 0) return;
    const Material& m = *item.material;
    Program& p = programFor(m);
    if (program_ != &p) {
        p.shader.use();
        program_ = &p;
        material_ = 0;
    }
    if (material_ != m.id()) {
        applyMaterial(p, m);
        material_ = m.id();
    }
    // Compared by set rather than by material, because neighbouring items with the same material
    // can be lit by different lights.
    if (!m.unlit()) applyLights(p, item.lights);
    if (boundBlock_ != item.block->id || blocks_[item.block->id].version != item.block->version) upload(*item.block);
    gl.DrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(std::uintptr_t(item.firstIndex) * sizeof(std::uint32_t)));
}

// Three passes over the outlined ranges, told apart by the depth each pins (normalised device z
// near -1, so every pass lies in front of the walls):
//   1. the shapes' pixels, depth only, kMask (marks "inside");
//   2. the fill, kFill with LESS: each inside pixel once, whatever overlaps;
//   3. the grown shapes, kRing with LESS: only outside the marked pixels, each once.
void GlSceneRenderer::drawOutlines(std::span<const OutlineItem> items) {
    // In the float image the outlines would pass through the tone curve and bloom, so they wait
    // for endFrame(). A later call replaces the stored list, and the blocks the items point to
    // must live until then.
    if (linearOutput_) {
        pendingOutlines_.assign(items.begin(), items.end());
        // Copied because a later view overwrites viewProjection_ before the outlines are drawn.
        outlineViewProjection_ = viewProjection_;
        return;
    }
    drawOutlinesNow(items, viewProjection_, viewSize_);
}

void GlSceneRenderer::drawOutlinesNow(std::span<const OutlineItem> items, const Mat4& viewProjection, PixelSize size) {
    if (!outline_.shader.valid()) return;
    // On the 0..1 depth scale these become 0, 0.0001 and 0.0002. The order fill, mask, ring must
    // hold, with gaps wide enough for the depth buffer to tell apart.
    constexpr float kFill = -1.0f;
    constexpr float kMask = -1.0f + 2e-4f;
    constexpr float kRing = -1.0f + 4e-4f;
    outline_.shader.use();
    // The outline program replaces the surface one, and culling and blending change below;
    // clearing both caches makes the next draw set them again.
    program_ = nullptr;
    material_ = 0;
    gl.UniformMatrix4fv(outline_.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
    // The size of one pixel in clip units, which span 2 across the image: 1920 pixels give about
    // 0.00104. A size of 0 is treated as 1 to avoid dividing by it.
    gl.Uniform2f(outline_.pixel, 2.0f / float(std::max(1, size.width)), 2.0f / float(std::max(1, size.height)));
    // Both sides of a shape count towards its silhouette, whichever way its triangles face.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_TRUE);
    auto pass = [&](float depth, bool grow, auto colorOf) {
        gl.Uniform1f(outline_.depth, depth);
        for (const OutlineItem& item : items) {
            if (!item.block || item.indexCount == 0) continue;
            const Vec4 c = colorOf(item);
            gl.Uniform4f(outline_.color, c.r, c.g, c.b, c.a);
            gl.Uniform3f(outline_.center, item.center.x, item.center.y, item.center.z);
            gl.Uniform1f(outline_.width, grow ? item.width : 0.0f);
            if (boundBlock_ != item.block->id || blocks_[item.block->id].version != item.block->version)
                upload(*item.block);
            gl.DrawElements(GL_TRIANGLES, GLsizei(item.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(std::uintptr_t(item.firstIndex) * sizeof(std::uint32_t)));
        }
    };
    gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // The mask must replace any depth already there, including nearer values, or parts of a shape
    // would stay unmarked.
    gl.DepthFunc(GL_ALWAYS);
    gl.Disable(GL_BLEND);
    pass(kMask, false, [](const OutlineItem&) { return Vec4(0.0f); });
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.Enable(GL_BLEND);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // With LESS a pixel takes the fill once: 0 passes against the mask's 0.0001, then fails
    // against itself, so overlapping translucent triangles do not blend twice. The ring's 0.0002
    // fails inside for the same reason.
    gl.DepthFunc(GL_LESS);
    pass(kFill, false, [](const OutlineItem& i) { return i.fill; });
    pass(kRing, true, [](const OutlineItem& i) { return i.color; });
    // Back to the comparison that beginView() chose for ordinary surfaces, which do not set it
    // themselves.
    gl.DepthFunc(GL_LEQUAL);
    gl.Disable(GL_BLEND);
}

void GlSceneRenderer::endView() {
    // The next draw has to select its program again instead of trusting the one this view left
    // behind.
    program_ = nullptr;
}

} // namespace engine
