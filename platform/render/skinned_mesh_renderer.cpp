#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

void SkinnedMeshRenderer::submit(RenderQueue& queue) const {
    if (!mesh) return;
    for (const Ref<Node>& bone : bones) {
        if (bone && bone->activeInHierarchy())
            queue.addMesh(mesh, drawnMaterial(), bone->localToWorld());
    }
}

void SkinnedMeshRenderer::reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.name("platform.SkinnedMeshRenderer")
        .base<Renderer>()
        .field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones);
}

}  // namespace platform
