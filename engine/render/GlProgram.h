#pragma once
#include <epoxy/gl.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mat4.h"

namespace gw {

// A linked GLSL program. Sources are joined behind the version line, so shared blocks can be
// prepended; uniforms are looked up once by name and remembered.
class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message when the program cannot be built.
    bool Build(const std::vector<const char*>& vertexParts, const std::vector<const char*>& fragmentParts,
               std::string& error);
    void Use() const { glUseProgram(program_); }
    GLuint id() const { return program_; }

    GLint Uniform(std::string_view name);
    void Set(std::string_view name, int value) { glUniform1i(Uniform(name), value); }
    void Set(std::string_view name, float value) { glUniform1f(Uniform(name), value); }
    void Set(std::string_view name, Vector3 v) { glUniform3f(Uniform(name), v.x, v.y, v.z); }
    void Set(std::string_view name, Color c) { glUniform3f(Uniform(name), c.r, c.g, c.b); }
    void Set(std::string_view name, const Mat4& m) {
        glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, m.m.data());
    }

  private:
    GLuint program_ = 0;
    std::map<std::string, GLint, std::less<>> uniforms_;
};

} // namespace gw
