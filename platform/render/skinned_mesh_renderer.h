#pragma once
// A stand-in for a skinned mesh: the mesh is drawn once at every bone, so the parts of a
// body follow its skeleton. Bones are node references; a destroyed bone draws nothing.
// setBones() moves the parts onto another skeleton (clothes onto an avatar); a part may be
// drawn larger than its bone, as clothes sit a little outside the body they cover.

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace platform {

class Node;

class SkinnedMeshRenderer : public Renderer {
public:
    static void reflect(TypeBuilder<SkinnedMeshRenderer>& type);

    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<Node>> bones;
    // By bone index, how much larger than the bone its part is drawn; 1 past the list's end.
    std::vector<Vec3> boneScales;

    void setBones(std::vector<Ref<Node>> newBones) { bones = std::move(newBones); }

    void submit(RenderQueue& queue) const override;
};

}  // namespace platform
