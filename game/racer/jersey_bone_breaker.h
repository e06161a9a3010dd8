#pragma once
// Binds a clothing mesh to an avatar's skeleton: at its first start it takes, for each bone
// of the skinned mesh on its node, the avatar's bone of the same name, so that the clothes
// follow the avatar's animation. A name the avatar lacks leaves that part unbound.

#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/node.h"
#include "platform/core/object.h"

// Without a namespace: scenes name it "JerseyBoneBreaker".
class JerseyBoneBreaker : public platform::Component {
public:
    static void reflect(platform::TypeBuilder<JerseyBoneBreaker>& type);

    // The avatar whose skeleton is used.
    platform::Ref<platform::Node> target;

    void start() override;

    // The bones of every active skinned mesh of `target` and below, by name; the first bone
    // of a name wins.
    void GetAllSkinnedMeshRenderers(
        std::map<std::string, platform::Ref<platform::Node>>& map) const;
};
