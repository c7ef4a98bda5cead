/*
 * Draws 2D triangles through one shader, one vertex array and a pair of buffers refilled on each
 * draw, and keeps the GL textures and framebuffers behind the handles it gives out. Textures and
 * render targets live in two id-keyed maps; a target's colour image is an ordinary entry in the
 * texture map, so it can be drawn like any other texture. A pass runs passBegin(), then clears,
 * scissors and draws, then passEnd(), and the steps between rely on the vertex array, shader and
 * blend state that passBegin() set. After a context loss doRecreateResources() rebuilds the same
 * records under the same ids, so handles held by callers stay valid.
 */
#include "engine/render/GlRenderer2D.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace engine {
namespace {

// Pixels arrive in window space (origin top-left, y down) and leave as clip space.
const char* kVertexShader = R"(
uniform vec2 uViewport;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
out highp vec2 vUv;
out vec4 vColor;
void main() {
    vec2 ndc = vec2(aPosition.x / uViewport.x * 2.0 - 1.0, 1.0 - aPosition.y / uViewport.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Texture and colour are both premultiplied, so their product is too.
const char* kFragmentShader = R"(
uniform sampler2D uTexture;
in highp vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// These locations are handed to the shader build and used again when the vertex array is
// described, so the two must stay in step.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kUvAttribute = 1;
constexpr GLuint kColorAttribute = 2;

// Scales r, g and b by alpha and rounds to nearest: 201 at alpha 128 gives (25728 + 127) / 255 =
// 101, where plain division would give 100. The output must have room for as many bytes as the
// input holds; a trailing partial pixel is skipped.
void premultiplyInto(std::span<const std::uint8_t> straight, std::uint8_t* out) {
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned a = straight[i + 3];
        out[i] = static_cast<std::uint8_t>((straight[i] * a + 127) / 255);
        out[i + 1] = static_cast<std::uint8_t>((straight[i + 1] * a + 127) / 255);
        out[i + 2] = static_cast<std::uint8_t>((straight[i + 2] * a + 127) / 255);
        out[i + 3] = static_cast<std::uint8_t>(a);
    }
}

// Picks the minifying filter only. Magnifying has no mip modes in GL, so uploadTexture() sets that
// filter separately.
GLint minFilter(const TextureOptions& o) {
    if (o.mipmaps)
        return o.filter == TextureFilter::Nearest ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    return o.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
}

} // namespace

// Entry points must be loaded before any GL object is made. When a later step fails, the
// half-built renderer is destroyed on return and its destructor deletes whatever names it already
// had.
std::unique_ptr<GlRenderer2D> GlRenderer2D::create(GraphicsApi api, std::string* error) {
    auto fail = [error](const std::string& text) -> std::unique_ptr<GlRenderer2D> {
        Log::error("Renderer: " + text);
        if (error) *error = text;
        return nullptr;
    };
    std::string reason;
    if (!Gl::load(api, &reason)) return fail(reason);
    std::unique_ptr<GlRenderer2D> r(new GlRenderer2D());
    // Kept because doRecreateResources() loads the entry points again for the same API.
    r->api_ = api;
    if (!r->createDeviceObjects(&reason)) return fail(reason);
    return r;
}

GlRenderer2D::~GlRenderer2D() {
    // Without loaded entry points the delete calls below would go through unset function pointers.
    if (!Gl::loaded()) return;
    // Releases framebuffers and depth buffers; the colour images belong to textures_ and go in the
    // next loop.
    for (auto& [id, target] : targets_)
        releaseTarget(target);
    for (auto& [id, texture] : textures_)
        if (texture.name) gl.DeleteTextures(1, &texture.name);
    if (whiteTexture_) gl.DeleteTextures(1, &whiteTexture_);
    if (vertexBuffer_) gl.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) gl.DeleteBuffers(1, &indexBuffer_);
    if (vao_) gl.DeleteVertexArrays(1, &vao_);
    shader_.release();
}

// Runs at creation and again after a context loss. It generates names without looking at the old
// ones, so the members must hold nothing that still needs deleting.
bool GlRenderer2D::createDeviceObjects(std::string* error) {
    if (!shader_.build(
            kVertexShader, kFragmentShader,
            {{"aPosition", kPositionAttribute}, {"aUv", kUvAttribute}, {"aColor", kColorAttribute}}, error))
        return false;
    viewportUniform_ = shader_.uniform("uViewport");
    textureUniform_ = shader_.uniform("uTexture");

    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    // Whatever framebuffer is bound at this moment is taken as the window's, so no other may be
    // bound when this runs. It is queried because the window's framebuffer is not 0 on every
    // platform; iOS is one example.
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &defaultFramebuffer_);

    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vertexBuffer_);
    gl.GenBuffers(1, &indexBuffer_);
    // The index buffer binding is part of the vertex array's state, and the attribute pointers
    // record the vertex buffer bound when they are set. Both buffers must therefore be bound after
    // vao_ and before the pointers.
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    gl.EnableVertexAttribArray(kPositionAttribute);
    gl.VertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex2D, position)));
    gl.EnableVertexAttribArray(kUvAttribute);
    gl.VertexAttribPointer(kUvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex2D, uv)));
    gl.EnableVertexAttribArray(kColorAttribute);
    gl.VertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                           reinterpret_cast<const void*>(offsetof(Vertex2D, color)));
    // Unbound so that a later index buffer binding elsewhere cannot change this vertex array.
    gl.BindVertexArray(0);

    // Solid colours sample this, so they batch like any other texture.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &whiteTexture_);
    gl.BindTexture(GL_TEXTURE_2D, whiteTexture_);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mip levels. With just level 0 present the texture
    // would count as incomplete and not sample as white.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    if (Gl::checkErrors("renderer setup")) {
        if (error) *error = "GL reported errors while setting up the 2D renderer";
        return false;
    }
    return true;
}

// ---- textures ----

void GlRenderer2D::uploadTexture(TextureRecord& t) {
    // An existing name is reused, so replacing or resizing a texture keeps the name that
    // glTexture() has already given out.
    if (!t.name) gl.GenTextures(1, &t.name);
    gl.BindTexture(GL_TEXTURE_2D, t.name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Render target colours have no pixel copy; the null pointer reserves storage with undefined
    // contents, which buildTarget() then clears.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.size.width, t.size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  t.pixels.empty() ? nullptr : t.pixels.data());
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter(t.options));
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                     t.options.filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR);
    const GLint wrap = t.options.wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Must follow the upload, since the smaller levels are computed from level 0.
    if (t.options.mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
}

// The stored copy starts as zeros, so an empty span gives a fully transparent texture. Non-empty
// input must not exceed width x height x 4 bytes, the size of that copy. If GL reports an error,
// the name is deleted and an empty handle returned.
TextureHandle GlRenderer2D::doCreateTexture(int width, int height, std::span<const std::uint8_t> rgba,
                                            const TextureOptions& options) {
    if (width > maxTextureSize_ || height > maxTextureSize_) {
        Log::warning("Renderer: texture " + std::to_string(width) + "x" + std::to_string(height) +
                     " exceeds the GPU's limit of " + std::to_string(maxTextureSize_));
        return {};
    }
    TextureRecord t;
    t.size = {width, height};
    t.options = options;
    // Widened before multiplying, because int would overflow: 32768 x 32768 x 4 is 4,294,967,296.
    t.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!rgba.empty()) premultiplyInto(rgba, t.pixels.data());
    uploadTexture(t);
    if (Gl::checkErrors("createTexture")) {
        gl.DeleteTextures(1, &t.name);
        return {};
    }
    // Ids start at 1 and count up. Render target colours draw from the same counter, so the two
    // kinds cannot collide in textures_.
    const TextureHandle handle{nextTexture_++};
    textures_.emplace(handle.id, std::move(t));
    return handle;
}

// Writes the rectangle into the kept copy as well as the GL texture; otherwise a context loss
// would bring back the old pixels. The handle must exist (at() throws), the rectangle must lie
// inside the texture, and the texture must own a pixel copy, which render target colours do not.
bool GlRenderer2D::doUpdateTexture(TextureHandle texture, int x, int y, int width, int height,
                                   std::span<const std::uint8_t> rgba) {
    TextureRecord& t = textures_.at(texture.id);
    std::vector<std::uint8_t> packed(rgba.size());
    premultiplyInto(rgba, packed.data());
    const std::size_t rowBytes = std::size_t(width) * 4;
    for (int row = 0; row < height; ++row) {
        // Byte offset of the row's first pixel: in a texture 8 wide, x = 2 and y + row = 1 give (1
        // x 8 + 2) x 4 = 40.
        std::uint8_t* dst =
            t.pixels.data() + (std::size_t(y + row) * std::size_t(t.size.width) + std::size_t(x)) * 4;
        std::memcpy(dst, packed.data() + std::size_t(row) * rowBytes, rowBytes);
    }
    gl.BindTexture(GL_TEXTURE_2D, t.name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.TexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, packed.data());
    // The smaller levels still show the old pixels until they are computed again.
    if (t.options.mipmaps) gl.GenerateMipmap(GL_TEXTURE_2D);
    return !Gl::checkErrors("updateTexture");
}

// Handle, GL name and options survive; size and pixels are replaced. An oversized request is
// refused before the record is touched.
bool GlRenderer2D::doReplaceTexture(TextureHandle texture, int width, int height,
                                    std::span<const std::uint8_t> rgba) {
    if (width > maxTextureSize_ || height > maxTextureSize_) {
        Log::warning("Renderer: texture exceeds the GPU's size limit");
        return false;
    }
    TextureRecord& t = textures_.at(texture.id);
    t.size = {width, height};
    t.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    if (!rgba.empty()) premultiplyInto(rgba, t.pixels.data());
    uploadTexture(t);
    return !Gl::checkErrors("replaceTexture");
}

void GlRenderer2D::doDestroyTexture(TextureHandle texture) {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return;
    if (it->second.name) gl.DeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

std::optional<PixelSize> GlRenderer2D::textureSize(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    if (it == textures_.end()) return std::nullopt;
    return it->second.size;
}

bool GlRenderer2D::isRenderTargetTexture(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    return it != textures_.end() && it->second.renderTarget;
}

// Gives 0 for an unknown handle, which the scene renderer tests to fall back to another texture.
GLuint GlRenderer2D::glTexture(TextureHandle texture) const {
    auto it = textures_.find(texture.id);
    return it == textures_.end() ? 0 : it->second.name;
}

// ---- render targets ----

bool GlRenderer2D::buildTarget(TargetRecord& target) {
    // Serves new targets, resized ones and those whose names were zeroed after a context loss: an
    // object is generated only when its name is 0, then given storage of target.size. The colour
    // record must already be in textures_, since it is looked up by handle.
    TextureRecord& color = textures_.at(target.color.id);
    color.size = target.size;
    uploadTexture(color);

    if (!target.depth) gl.GenRenderbuffers(1, &target.depth);
    gl.BindRenderbuffer(GL_RENDERBUFFER, target.depth);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target.size.width, target.size.height);

    if (!target.framebuffer) gl.GenFramebuffers(1, &target.framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color.name, 0);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    bool ok = status == GL_FRAMEBUFFER_COMPLETE;
    if (ok) { // start transparent, not with whatever the memory held
        // A clear obeys the scissor rectangle, so one left over from an open pass would leave part
        // of the new image undefined.
        gl.Disable(GL_SCISSOR_TEST);
        gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        gl.ClearDepthf(1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(status));
        Log::error(std::string("Renderer: render target framebuffer is incomplete (") + code + ")");
    }
    // Back to whatever the open pass draws into.
    gl.BindFramebuffer(GL_FRAMEBUFFER, inPass() ? framebufferOf(passTarget_) : GLuint(defaultFramebuffer_));
    if (inPass() && passSize_.width > 0) gl.Viewport(0, 0, passSize_.width, passSize_.height);
    if (Gl::checkErrors("render target")) ok = false;
    return ok;
}

// Deletes the framebuffer and depth buffer but not the colour texture, which the caller removes
// from textures_. Zeroing the names makes a second call harmless.
void GlRenderer2D::releaseTarget(TargetRecord& target) {
    if (target.framebuffer) gl.DeleteFramebuffers(1, &target.framebuffer);
    if (target.depth) gl.DeleteRenderbuffers(1, &target.depth);
    target.framebuffer = 0;
    target.depth = 0;
}

RenderTargetHandle GlRenderer2D::doCreateRenderTarget(int width, int height, TextureFilter filter) {
    if (width > maxTextureSize_ || height > maxTextureSize_) {
        Log::warning("Renderer: render target exceeds the GPU's size limit");
        return {};
    }
    TextureRecord color;
    color.size = {width, height};
    color.options.filter = filter;
    // Marks the record so that doRecreateResources() leaves it to buildTarget() instead of
    // uploading it with the ordinary textures.
    color.renderTarget = true;
    const TextureHandle colorHandle{nextTexture_++};
    // Registered before buildTarget(), which finds the colour record through its handle; on
    // failure the entry is taken out again below.
    textures_.emplace(colorHandle.id, std::move(color));

    TargetRecord target;
    target.color = colorHandle;
    target.size = {width, height};
    if (!buildTarget(target)) {
        releaseTarget(target);
        GLuint name = textures_.at(colorHandle.id).name;
        if (name) gl.DeleteTextures(1, &name);
        textures_.erase(colorHandle.id);
        return {};
    }
    const RenderTargetHandle handle{nextTarget_++};
    targets_.emplace(handle.id, target);
    return handle;
}

// Both handles stay the same, while the picture is lost: the colour storage is made anew and
// cleared.
bool GlRenderer2D::doResizeRenderTarget(RenderTargetHandle handle, int width, int height) {
    if (width > maxTextureSize_ || height > maxTextureSize_) return false;
    TargetRecord& target = targets_.at(handle.id);
    target.size = {width, height};
    return buildTarget(target);
}

void GlRenderer2D::doDestroyRenderTarget(RenderTargetHandle handle) {
    auto it = targets_.find(handle.id);
    if (it == targets_.end()) return;
    releaseTarget(it->second);
    auto tex = textures_.find(it->second.color.id);
    if (tex != textures_.end()) {
        if (tex->second.name) gl.DeleteTextures(1, &tex->second.name);
        textures_.erase(tex);
    }
    // Erased last, because the colour handle is read from this record above.
    targets_.erase(it);
}

TextureHandle GlRenderer2D::renderTargetTexture(RenderTargetHandle target) const {
    auto it = targets_.find(target.id);
    return it == targets_.end() ? TextureHandle{} : it->second.color;
}

std::optional<PixelSize> GlRenderer2D::renderTargetSize(RenderTargetHandle target) const {
    auto it = targets_.find(target.id);
    if (it == targets_.end()) return std::nullopt;
    return it->second.size;
}

// An empty handle means the window, and an unknown one falls back to it too.
GLuint GlRenderer2D::framebufferOf(RenderTargetHandle target) const {
    if (!target) return GLuint(defaultFramebuffer_);
    auto it = targets_.find(target.id);
    return it == targets_.end() ? GLuint(defaultFramebuffer_) : it->second.framebuffer;
}

// ---- context loss ----

void GlRenderer2D::doRecreateResources() {
    std::string error;
    if (!Gl::load(api_, &error)) {
        Log::error("Renderer: cannot reload GL after a context loss: " + error);
        return;
    }
    // The names belonged to the lost context: forget them, never delete them.
    shader_.abandon();
    // With zeroed names the build functions below generate new objects instead of binding names
    // the new context does not know.
    vao_ = vertexBuffer_ = indexBuffer_ = whiteTexture_ = 0;
    for (auto& [id, t] : textures_)
        t.name = 0;
    for (auto& [id, target] : targets_)
        target.framebuffer = target.depth = 0;

    // Comes before the textures and targets because it also reads the window's framebuffer again,
    // and buildTarget() binds that back when it is done.
    if (!createDeviceObjects(&error)) {
        Log::error("Renderer: cannot rebuild the 2D renderer after a context loss: " + error);
        return;
    }
    for (auto& [id, t] : textures_)
        if (!t.renderTarget) uploadTexture(t);
    for (auto& [id, target] : targets_)
        buildTarget(target);
    Gl::checkErrors("recreateResources");
    Log::info("Renderer: GPU resources re-created (" + std::to_string(textures_.size()) + " textures, " +
              std::to_string(targets_.size()) + " render targets)");
}

// ---- passes ----

bool GlRenderer2D::passBegin(RenderTargetHandle target, int width, int height) {
    if (target && !targets_.count(target.id)) {
        Log::warning("Renderer: begin() on a render target that does not exist");
        return false;
    }
    // The shader stays invalid if the rebuild after a context loss failed; refusing here keeps the
    // draws from running without a program.
    if (!shader_.valid()) {
        Log::warning("Renderer: begin() without GPU resources (context lost?)");
        return false;
    }
    passTarget_ = target;
    passSize_ = {width, height};
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebufferOf(target));
    gl.Viewport(0, 0, width, height);
    // The state is set in full because 3D passes use the same context with depth, culling and
    // other blend factors. 2D neither tests nor writes depth; order alone decides what covers
    // what.
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_FALSE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.Enable(GL_BLEND);
    gl.BlendEquation(GL_FUNC_ADD);
    gl.BlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.use();
    gl.Uniform2f(viewportUniform_, float(width), float(height));
    gl.Uniform1i(textureUniform_, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    // Stays bound until passEnd(); passDraw() fills the index buffer through it.
    gl.BindVertexArray(vao_);
    return true;
}

// Clears obey the depth mask and the scissor, so the mask is opened for the moment and the scissor
// switched off. The scissor stays off afterwards, so a clip rectangle has to be set after the
// clear.
void GlRenderer2D::passClear(const Vec4& c) {
    gl.Disable(GL_SCISSOR_TEST);
    gl.ClearColor(c.r, c.g, c.b, c.a);
    gl.DepthMask(GL_TRUE);
    gl.ClearDepthf(1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.DepthMask(GL_FALSE);
}

void GlRenderer2D::passScissor(const std::optional<ScissorRect>& s) {
    if (!s) {
        gl.Disable(GL_SCISSOR_TEST);
        return;
    }
    // The rectangle is flipped with the pass height: in a pass 600 high, y = 100 and height 50
    // become a GL origin of 600 - 150 = 450.
    gl.Enable(GL_SCISSOR_TEST);
    // GL's scissor origin is the bottom-left corner.
    gl.Scissor(s->x, passSize_.height - (s->y + s->height), s->width, s->height);
}

void GlRenderer2D::passDraw(TextureHandle texture, std::span<const Vertex2D> vertices,
                            std::span<const std::uint16_t> indices) {
    // An empty or unknown handle samples white, which leaves the vertex colours as they are.
    GLuint name = whiteTexture_;
    if (texture) {
        auto it = textures_.find(texture.id);
        if (it != textures_.end() && it->second.name) name = it->second.name;
    }
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Respecifying the whole buffer lets the driver hand out fresh storage rather than wait for an
    // earlier draw that still reads the old one.
    gl.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
    // Indices are 16 bits wide, so a single draw can address at most 65,536 vertices.
    gl.DrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void GlRenderer2D::passEnd() {
    gl.BindVertexArray(0);
    gl.Disable(GL_SCISSOR_TEST);
    // Remembered so that readTarget() knows how much of the window to read once the pass has
    // ended.
    if (!passTarget_) lastBackBufferSize_ = passSize_;
    Gl::checkErrors("2D pass");
}

std::optional<Image> GlRenderer2D::readTarget(RenderTargetHandle target) {
    PixelSize size;
    if (target) {
        auto it = targets_.find(target.id);
        if (it == targets_.end()) {
            Log::warning("Renderer: readPixels on a render target that does not exist");
            return std::nullopt;
        }
        size = it->second.size;
    } else {
        // The window's size is not asked for: an open pass on it supplies the size, otherwise the
        // last finished one does. A width of 0 means there has been neither.
        size = inPass() && !passTarget_ ? passSize_ : lastBackBufferSize_;
        if (size.width <= 0) {
            Log::warning("Renderer: readPixels of the back buffer before anything was drawn to it");
            return std::nullopt;
        }
    }
    Image image(size.width, size.height);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebufferOf(target));
    gl.PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl.ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // An open pass still expects its own framebuffer to be bound for the draws that follow.
    if (inPass()) gl.BindFramebuffer(GL_FRAMEBUFFER, framebufferOf(passTarget_));
    if (Gl::checkErrors("readPixels")) return std::nullopt;

    // GL rows run bottom-up; ours top-down.
    const std::size_t rowBytes = std::size_t(size.width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With a height of 5, rows 0 and 4 then 1 and 3 change places,
    // and the middle row stays where it is.
    for (int y = 0; y < size.height / 2; ++y) {
        std::uint8_t* a = image.rgba.data() + std::size_t(y) * rowBytes;
        std::uint8_t* b = image.rgba.data() + std::size_t(size.height - 1 - y) * rowBytes;
        std::memcpy(row.data(), a, rowBytes);
        std::memcpy(a, b, rowBytes);
        std::memcpy(b, row.data(), rowBytes);
    }
    return image;
}

} // namespace engine
