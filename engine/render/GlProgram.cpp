/*
 * Compiles and links a vertex and a fragment shader from lists of source pieces, then serves
 * uniform locations by name. Build stops at the first stage that fails and passes its log back in
 * `error`. The header's setters all go through Uniform, which asks GL once per name.
 */
#include "engine/render/GlProgram.h"

namespace gw {
namespace {

GLuint Compile(GLenum kind, const std::vector<const char*>& parts, std::string& error) {
    std::vector<const char*> sources{"#version 330 core\n"};
    // GLSL wants #version ahead of any other code, so it goes first and the parts must not bring
    // their own.
    sources.insert(sources.end(), parts.begin(), parts.end());
    const GLuint shader = glCreateShader(kind);
    // With null lengths, GL reads each piece up to its terminating zero.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.data(), nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

bool GlProgram::Build(const std::vector<const char*>& vertexParts,
                      const std::vector<const char*>& fragmentParts, std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexParts, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentParts, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; GL frees it along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok) return true;
    char log[2048] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    error = std::string("link: ") + log;
    glDeleteProgram(program_);
    // Zero keeps the destructor from deleting the same name again.
    program_ = 0;
    return false;
}

GLint GlProgram::Uniform(std::string_view name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, std::string(name).c_str());
    // A missing uniform's -1 is remembered too, and glUniform calls ignore that location.
    uniforms_.emplace(std::string(name), location);
    return location;
}

} // namespace gw
