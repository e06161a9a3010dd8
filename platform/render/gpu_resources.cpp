/*
 * Uploads meshes and textures on first request and returns the cached GL handles afterwards.
 * Entries are keyed by the asset's address and hold a weak pointer, so the cache does not keep
 * assets alive and can tell a dead asset from a new one at the same address. After an upload the
 * asset's own copy is released, and collectGarbage() frees the handles of assets that have gone.
 * Every call, the destructor included, needs the GL context current.
 */
#include "platform/render/gpu_resources.h"

#include <cstddef>

#include "platform/render/vertex_attributes.h"

namespace platform {
namespace {

GLuint uploadTexture(int width, int height, const void* pixels,
                     Texture::Format format = Texture::Format::Rgba) {
    GLuint handle = 0;
    glGenTextures(1, &handle);
    glBindTexture(GL_TEXTURE_2D, handle);
    if (format == Texture::Format::DistanceField) {
        // Rows of one-byte texels are not padded: with the default alignment of 4, a row 5 texels
        // wide would be read as 8 bytes. The default is put back for later uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    }
    // Mipmaps keep a symbol on a far target from shimmering.
    glGenerateMipmap(GL_TEXTURE_2D);
    // This filter reads the mipmap chain, so the chain has to be generated for each upload.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return handle;
}

GpuMesh uploadMesh(const Mesh& mesh) {
    GpuMesh gpu;
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    // The vertex array records this binding, so it must be bound first and stay bound until it is
    // unbound below.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    setVertexAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, position));
    setVertexAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    setVertexAttribute(2, 2, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    return gpu;
}

// The GPU holds them now.
void freeCopy(Mesh& mesh) {
    // Swapping with an empty vector releases the memory, while clear() would keep the capacity.
    std::vector<MeshVertex>().swap(mesh.vertices);
    std::vector<std::uint32_t>().swap(mesh.indices);
}

void freeCopy(Texture& texture) {
    if (!texture.keepPixels) std::vector<std::uint8_t>().swap(texture.pixels);
}

void freeMesh(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace

GpuResources::GpuResources() {
    const unsigned char white[4] = {255, 255, 255, 255};
    white_ = uploadTexture(1, 1, white);
}

GpuResources::~GpuResources() {
    for (auto& [key, entry] : meshes_) freeMesh(entry.handle);
    for (auto& [key, entry] : textures_) glDeleteTextures(1, &entry.handle);
    glDeleteTextures(1, &white_);
}

// The mesh must not be null, unlike in texture(). The returned reference survives later insertions
// into the map, but not the removal of its entry.
const GpuMesh& GpuResources::mesh(const std::shared_ptr<Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    // A new mesh at the address of a dead one must not reuse its buffers.
    if (found != meshes_.end() && found->second.asset.lock() == mesh) return found->second.handle;
    if (found != meshes_.end()) {
        freeMesh(found->second.handle);
        meshes_.erase(found);
    }
    const GpuMesh& uploaded =
        meshes_.emplace(mesh.get(), Entry<Mesh, GpuMesh>{mesh, uploadMesh(*mesh)})
            .first->second.handle;
    // Only after the upload, which reads the vertices and takes the index count from them.
    freeCopy(*mesh);
    return uploaded;
}

GLuint GpuResources::texture(const std::shared_ptr<Texture>& texture) {
    if (!texture) return white_;
    auto found = textures_.find(texture.get());
    // The handle is reused only for the same living asset at the same version. A texture whose
    // version will change must keep its pixels, since otherwise they are gone after the first
    // upload.
    if (found != textures_.end() && found->second.asset.lock() == texture &&
        found->second.version == texture->version) {
        return found->second.handle;
    }
    if (found != textures_.end()) {
        glDeleteTextures(1, &found->second.handle);
        textures_.erase(found);
    }
    const GLuint handle =
        uploadTexture(texture->width, texture->height, texture->pixels.data(), texture->format);
    textures_.emplace(texture.get(), Entry<Texture, GLuint>{texture, handle, texture->version});
    freeCopy(*texture);
    return handle;
}

void GpuResources::collectGarbage() {
    // The handle is freed inside the predicate, the last moment before its entry is erased.
    std::erase_if(meshes_, [](auto& item) {
        if (!item.second.asset.expired()) return false;
        freeMesh(item.second.handle);
        return true;
    });
    std::erase_if(textures_, [](auto& item) {
        if (!item.second.asset.expired()) return false;
        glDeleteTextures(1, &item.second.handle);
        return true;
    });
}

}  // namespace platform
