/*
 * Queues the mesh once for each live, active bone at that bone's world matrix; without a mesh,
 * nothing is queued.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/node.h"

namespace platform {

void SkinnedMeshRenderer::submit(RenderQueue& queue) const {
    if (!mesh) return;
    for (const Ref<Node>& bone : bones) {
        if (bone && bone->activeInHierarchy())
            queue.addMesh(mesh, drawnMaterial(), bone->localToWorld());
    }
}

}  // namespace platform
