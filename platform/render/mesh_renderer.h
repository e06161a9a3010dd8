#pragma once
// Draws one mesh with the node's transform.

#include <memory>

#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class MeshRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<MeshRenderer>& type);

    std::shared_ptr<Mesh> mesh;

    void submit(RenderQueue& queue) const override;
};

}  // namespace platform
