#pragma once
// A linked OpenGL ES shader program and the locations of its uniforms.

#include <GLES3/gl3.h>

#include <string>
#include <unordered_map>

namespace platform {

class GlProgram {
public:
    // Compiles and links sources written without their "#version" line, which goes before
    // them followed by `defines` ("#define NAME\n" lines); throws std::runtime_error with the
    // driver's log, naming `label`.
    GlProgram(const char* vertexSource, const char* fragmentSource, std::string label,
              const char* defines = "");
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }
    [[nodiscard]] GLint uniform(const char* name);

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace platform
