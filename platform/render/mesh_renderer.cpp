/*
 * Queues the address of its mesh pointer, or nothing when no mesh is set.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/node.h"

namespace platform {

void MeshRenderer::submit(RenderQueue& queue) const {
    if (mesh) queue.addMesh(mesh, drawnMaterial(), node()->localToWorld());
}

}  // namespace platform
