/*
 * Builds a program from two shader sources and looks up its uniforms by name, asking the driver
 * once per name. A stage that does not compile or a program that does not link throws with the
 * driver's log. A GL context must be current for the whole life of the object.
 */
#include "platform/render/gl_program.h"

#include <stdexcept>

namespace platform {
namespace {

GLuint compile(GLenum stage, const char* source, const char* defines, const std::string& label) {
    GLuint shader = glCreateShader(stage);
    // GLSL ES wants the version line first, and the defines must precede the source for its
    // conditionals to see them.
    const char* parts[] = {"#version 300 es\n", defines, source};
    glShaderSource(shader, 3, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error("shader " + label +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                                 " does not compile: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource, std::string label,
                     const char* defines) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, defines, label);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource, defines, label);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Attached shaders are only marked here; the driver frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // A constructor that throws gets no destructor call, so the program is deleted here, after
        // its log is read.
        glDeleteProgram(program_);
        throw std::runtime_error("shader " + label + " does not link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::uniform(const char* name) {
    auto found = uniforms_.find(name);
    if (found != uniforms_.end()) return found->second;
    GLint location = glGetUniformLocation(program_, name);
    // A name the program lacks is cached too, as -1, which glUniform calls ignore. Locations stay
    // valid because the program is linked only once.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace platform
