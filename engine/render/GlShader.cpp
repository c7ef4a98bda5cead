/*
 * Turns a vertex and a fragment source into a linked GL program and owns its name. build() sends
 * both through compile(), which puts the shared header in front, then fixes the attribute
 * locations and links; a failure in any step leaves the object without a program. Ownership moves
 * with the object, so one GlShader at a time deletes a program.
 */
#include "engine/render/GlShader.h"

#include <vector>

namespace engine {
namespace {

// The length GL reports includes the closing zero, so 1 still means an empty log.
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    gl.GetShaderInfoLog(shader, length, nullptr, text.data());
    return std::string(text.data());
}

std::string programLog(GLuint program) {
    GLint length = 0;
    gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<std::size_t>(length));
    gl.GetProgramInfoLog(program, length, nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, with the shader already deleted and the stage named in the error.
GLuint compile(GLenum stage, const std::string& source, std::string* error) {
    const GLuint shader = gl.CreateShader(stage);
    const char* parts[] = {Gl::shaderHeader(), source.c_str()};
    gl.ShaderSource(shader, 2, parts, nullptr);
    gl.CompileShader(shader);
    GLint ok = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error)
            *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                     " shader: " + shaderLog(shader);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GlShader::~GlShader() {
    release();
}

GlShader::GlShader(GlShader&& other) noexcept : program_(other.program_) {
    other.program_ = 0;
}

// Without the self test, release() would delete the very program about to be taken over.
GlShader& GlShader::operator=(GlShader&& other) noexcept {
    if (this != &other) {
        release();
        program_ = other.program_;
        other.program_ = 0;
    }
    return *this;
}

bool GlShader::build(const std::string& vertexSource, const std::string& fragmentSource,
                     std::initializer_list<std::pair<const char*, GLuint>> attributes, std::string* error) {
    // The old program goes first, so a failed rebuild does not fall back to it, and uniform
    // locations have to be asked for again after a successful one.
    release();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        gl.DeleteShader(vs);
        return false;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    // Bound locations take effect only when the program is linked, so this has to come before it.
    for (const auto& [name, location] : attributes)
        gl.BindAttribLocation(program, location, name);
    gl.LinkProgram(program);
    gl.DeleteShader(vs); // flagged for deletion; freed with the program
    gl.DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "link: " + programLog(program);
        gl.DeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

// GL also gives -1 for a name the program does not use, and setting a uniform at -1 is silently
// ignored.
GLint GlShader::uniform(const char* name) const {
    return program_ ? gl.GetUniformLocation(program_, name) : -1;
}

void GlShader::use() const {
    gl.UseProgram(program_);
}

void GlShader::release() {
    if (program_ && Gl::loaded()) gl.DeleteProgram(program_);
    program_ = 0;
}

} // namespace engine
