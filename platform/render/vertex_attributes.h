#pragma once
// Float vertex attributes read from the bound array buffer: per vertex, or per instance.

#include <GLES3/gl3.h>

#include <cstddef>

namespace platform {

inline void setVertexAttribute(GLuint index, GLint size, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const GLvoid*>(offset));
}

inline void setInstanceAttribute(GLuint index, GLint size, std::size_t stride, std::size_t offset) {
    setVertexAttribute(index, size, stride, offset);
    glVertexAttribDivisor(index, 1);
}

}  // namespace platform
