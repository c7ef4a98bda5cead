#pragma once

#include "engine/render/Gl.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace engine {

// A linked GL program. The sources carry no #version line: Gl::shaderHeader() is put in front
// so that the same text compiles as GLSL ES 3.00 and GLSL 3.30.
class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(GlShader&& other) noexcept;
    GlShader& operator=(GlShader&& other) noexcept;
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Compiles and links; `attributes` fixes attribute locations (name, location). On failure
    // the compiler's log is in `error` and the shader stays invalid.
    bool build(const std::string& vertexSource, const std::string& fragmentSource,
               std::initializer_list<std::pair<const char*, GLuint>> attributes,
               std::string* error = nullptr);

    bool valid() const { return program_ != 0; }
    GLuint program() const { return program_; }
    GLint uniform(const char* name) const;
    void use() const;

    // Deletes the program (context alive).
    void release();
    // Forgets the program without deleting it (the context that owned it is gone).
    void abandon() { program_ = 0; }

private:
    GLuint program_ = 0;
};

} // namespace engine
