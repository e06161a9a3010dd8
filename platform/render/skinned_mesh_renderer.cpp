/*
 * Draws one mesh once per bone, each copy at that bone's world matrix, scaled further where the
 * bone has a scale of its own.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace platform {

void SkinnedMeshRenderer::submit(RenderQueue& queue) const {
    if (!mesh) return;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const Ref<Node>& bone = bones[i];
        // A missing or inactive bone skips only its own copy; the index still advances, so later
        // bones keep their scales.
        if (!bone || !bone->activeInHierarchy()) continue;
        Mat4 model = bone->localToWorld();
        if (i < boneScales.size()) model = model * Mat4::trs({}, Quat::identity(), boneScales[i]);
        queue.addMesh(mesh, drawnMaterial(), model);
    }
}

void SkinnedMeshRenderer::reflect(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.name("platform.SkinnedMeshRenderer")
        .base<Renderer>()
        .field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("boneScales", &SkinnedMeshRenderer::boneScales);
}

}  // namespace platform
