/*
 * Queues the mesh with its drawn material and the node's world matrix; without a mesh it queues
 * nothing.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

void MeshRenderer::submit(RenderQueue& queue) const {
    if (mesh) queue.addMesh(mesh, drawnMaterial(), node()->localToWorld());
}

void MeshRenderer::reflect(TypeBuilder<MeshRenderer>& type) {
    type.name("platform.MeshRenderer").base<Renderer>().field("mesh", &MeshRenderer::mesh);
}

}  // namespace platform
