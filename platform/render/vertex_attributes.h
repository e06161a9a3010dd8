#pragma once
// Vertex arrays and their float attributes read from the bound array buffer: per vertex, or
// per instance.

#include <GLES3/gl3.h>

#include <cstddef>

namespace platform {

// A new vertex array over a new buffer, both left bound for the attributes to be set.
inline void bindNewVertexArray(GLuint& array, GLuint& buffer) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
}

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
