/*
 * Fills the global table of GL function pointers and remembers which API it was loaded for. load()
 * gathers everything in a local table and publishes it only when complete, so callers see either a
 * full table or an empty one. The remembered API then picks the shader header.
 */
#include "engine/render/Gl.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <cstdio>

namespace engine {

GlFunctions gl;

namespace {

struct LoaderState {
    bool loaded = false;
    GraphicsApi api = GraphicsApi::GLES3;
};

LoaderState& loaderState() {
    static LoaderState s;
    return s;
}

// Desktop GL before 4.1 may only have the double version of glClearDepthf.
using ClearDepthDoubleFn = void(GL_APIENTRYP)(double);
// Must be set before clearDepthThroughDouble is installed in the table, as the wrapper calls it
// without a check.
ClearDepthDoubleFn clearDepthDouble = nullptr;
void GL_APIENTRY clearDepthThroughDouble(GLfloat depth) {
    clearDepthDouble(depth);
}

} // namespace

bool Gl::load(GraphicsApi api, std::string* error) {
    GlFunctions table;
    const char* missing = nullptr;
#define MARROWMERE_GL_LOAD(type, name) table.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));
    MARROWMERE_GL_FUNCTIONS(MARROWMERE_GL_LOAD)
#undef MARROWMERE_GL_LOAD
    if (!table.ClearDepthf && api == GraphicsApi::DesktopGL33) {
        // This runs before the check for gaps, so a desktop context with only glClearDepth still
        // passes.
        clearDepthDouble = reinterpret_cast<ClearDepthDoubleFn>(SDL_GL_GetProcAddress("glClearDepth"));
        if (clearDepthDouble) table.ClearDepthf = clearDepthThroughDouble;
    }
#define MARROWMERE_GL_CHECK(type, name)                                                                      \
    if (!table.name && !missing) missing = "gl" #name;
    MARROWMERE_GL_FUNCTIONS(MARROWMERE_GL_CHECK)
#undef MARROWMERE_GL_CHECK
    if (missing) {
        if (error) *error = std::string("GL entry point ") + missing + " is missing";
        // A failed load also discards a table from an earlier successful one.
        gl = GlFunctions{};
        loaderState().loaded = false;
        return false;
    }
    gl = table;
    loaderState().loaded = true;
    loaderState().api = api;
    return true;
}

bool Gl::loaded() {
    return loaderState().loaded;
}

GraphicsApi Gl::api() {
    return loaderState().api;
}

const char* Gl::shaderHeader() {
    return loaderState().api == GraphicsApi::GLES3 ? "#version 300 es\nprecision mediump float;\n"
                                                   : "#version 330 core\n";
}

bool Gl::checkErrors(const char* where) {
    // Without a table gl.GetError is null, so this reports no errors instead of calling it.
    if (!loaded()) return false;
    bool any = false;
    // At most 16 errors are taken per call; further ones stay queued for the next.
    for (int guard = 0; guard < 16; ++guard) { // a lost context can report errors forever
        const GLenum e = gl.GetError();
        if (e == GL_NO_ERROR) break;
        any = true;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(e));
        Log::error(std::string("GL error ") + code + " in " + where);
    }
    return any;
}

} // namespace engine
