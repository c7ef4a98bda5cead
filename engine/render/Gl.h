/*
 * Keeps the GL functions in one macro list from which the rest is generated. Each row pairs a
 * pointer type from gl3.h with a function name lacking its "gl" prefix. GlFunctions expands the
 * list into members, and Gl::load expands it twice more, to look each name up and to find gaps. A
 * new function therefore needs just one new row, but that row also makes it a requirement for
 * loading. The prototype switch has to stand before gl3.h, which reads it when included. At run
 * time a context must be current first, then Gl::load, then calls through gl.
 */
#pragma once

// The GL entry points the renderer uses: the OpenGL ES 3.0 subset, loaded at run time through
// SDL_GL_GetProcAddress. Every one of them exists with the same signature in desktop GL 3.3
// core, so one code path serves both; only the shaders' #version line differs (Gl::shaderHeader()).
// Prototypes are switched off so that nothing links against a GL library by accident.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include "engine/platform/GraphicsApi.h"

#include <GLES3/gl3.h>
#include <string>

namespace engine {

// clang-format off
#define MARROWMERE_GL_FUNCTIONS(X)                                                  \
    X(PFNGLGETERRORPROC, GetError)                                                  \
    X(PFNGLGETSTRINGPROC, GetString)                                                \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                            \
    X(PFNGLVIEWPORTPROC, Viewport)                                                  \
    X(PFNGLSCISSORPROC, Scissor)                                                    \
    X(PFNGLENABLEPROC, Enable)                                                      \
    X(PFNGLDISABLEPROC, Disable)                                                    \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                        \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                              \
    X(PFNGLCLEARPROC, Clear)                                                        \
    X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                                            \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                \
    X(PFNGLCULLFACEPROC, CullFace)                                                  \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                        \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                            \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                              \
    X(PFNGLFINISHPROC, Finish)                                                      \
    X(PFNGLFLUSHPROC, Flush)                                                        \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                            \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                      \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                        \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                              \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                        \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                        \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                      \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                              \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                        \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                              \
    X(PFNGLBUFFERDATAPROC, BufferData)                                              \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                        \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                    \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                              \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                    \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                    \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                            \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                              \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                          \
    X(PFNGLCREATESHADERPROC, CreateShader)                                          \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                          \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                        \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                            \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                  \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                          \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                        \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                          \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                              \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                            \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                          \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                        \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                              \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                              \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                \
    X(PFNGLUNIFORM3IPROC, Uniform3i)                                                \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                \
    X(PFNGLUNIFORM3FVPROC, Uniform3fv)                                              \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                              \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                  \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                    \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                              \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                    \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                          \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                    \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                      \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                  \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                            \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                  \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                            \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                    \
    X(PFNGLDRAWBUFFERSPROC, DrawBuffers)                                            \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                              \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, GetUniformBlockIndex)                          \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)                            \
    X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)
// clang-format on

// The loaded entry points; call them as gl.Clear(GL_COLOR_BUFFER_BIT).
struct GlFunctions {
// Turns a row into a member: X(PFNGLCLEARPROC, Clear) becomes "PFNGLCLEARPROC Clear = nullptr;".
// The null default matters twice: GlFunctions{} is the empty table that a failed load leaves
// behind, and a pointer that is still null after the lookup is how load recognises a missing
// function.
#define MARROWMERE_GL_DECLARE(type, name) type name = nullptr;
    // The member name is also the lookup name, since load puts "gl" in front of it, so a misspelt
    // row compiles if its type exists but makes loading fail. The order of rows decides which
    // missing function is reported, because load keeps just the first.
    MARROWMERE_GL_FUNCTIONS(MARROWMERE_GL_DECLARE)
#undef MARROWMERE_GL_DECLARE
};

// The one table shared by the whole program, defined in Gl.cpp. Its pointers are null before the
// first successful load and again after a failed one, and calling through a null pointer is
// undefined behaviour. load overwrites it without a lock, so it must not run while another thread
// is making GL calls. Function addresses can differ between contexts on some platforms, so load
// again after creating a new context.
extern GlFunctions gl;

// Static access to the loader's state, which lives in Gl.cpp beside the table and is written by
// load alone. Call load once the context is current and before asking for the shader header,
// because the header follows the API given to the last successful load. checkErrors can be called
// at any time, as it does nothing until a table is loaded.
class Gl {
public:
    // There is nothing to instantiate: the context and the table are both shared, so an object
    // would hold no state of its own.
    Gl() = delete;

    // Loads every entry point for the current context. False (with the first missing name in
    // `error`) if any is missing; the table is then left empty.
    static bool load(GraphicsApi api, std::string* error = nullptr);
    // True after a successful load and false again after a failed one. Nothing resets it when the
    // context is destroyed, so it tells whether the table is filled, not whether a context is
    // still current.
    static bool loaded();
    // Returns GLES3 before any load, and a failed load leaves the previous value in place: after a
    // good DesktopGL33 load and then a failed one it still says DesktopGL33. Check loaded() first
    // where the difference matters.
    static GraphicsApi api();

    // "#version 300 es\nprecision mediump float;\n" or "#version 330 core\n".
    static const char* shaderHeader();

    // Drains glGetError; logs the errors with `where` and returns whether there were any.
    static bool checkErrors(const char* where);
};

} // namespace engine
