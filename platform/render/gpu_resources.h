#pragma once
// Meshes and textures uploaded to the GPU once and kept while their asset lives; the asset's
// own copy of its vertices or pixels is freed then (a texture that keeps its pixels is
// uploaded again when its version changes). One set serves every renderer of a window.

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

namespace platform {

struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
};

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // The mesh's vertex array: vertex attributes 0 to 2 set, instance attributes left to the
    // caller.
    const GpuMesh& mesh(const std::shared_ptr<Mesh>& mesh);
    // The texture's handle, or a white pixel for none.
    GLuint texture(const std::shared_ptr<Texture>& texture);
    // Frees what belongs to assets that no longer exist.
    void collectGarbage();

private:
    template <class Asset, class Handle>
    struct Entry {
        std::weak_ptr<Asset> asset;
        Handle handle;
        std::uint64_t version = 0;
    };
    std::unordered_map<const Mesh*, Entry<Mesh, GpuMesh>> meshes_;
    std::unordered_map<const Texture*, Entry<Texture, GLuint>> textures_;
    GLuint white_ = 0;
};

}  // namespace platform
