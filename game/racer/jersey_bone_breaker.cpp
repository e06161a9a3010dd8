/*
 * Rebinds the clothing mesh on this node to the target's skeleton in start. The target's bones are
 * first gathered into a map by name, then each of the mesh's own bones is looked up there, and the
 * finished list replaces the old one in one go.
 */
#include "game/racer/jersey_bone_breaker.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/core/type_registry.h"
#include "platform/render/skinned_mesh_renderer.h"

void JerseyBoneBreaker::GetAllSkinnedMeshRenderers(
    std::map<std::string, platform::Ref<platform::Node>>& map) const {
    if (!target) return;
    for (const auto* renderer : target->getComponentsInChildren<platform::SkinnedMeshRenderer>()) {
        for (const auto& bone : renderer->bones) {
            if (bone) map.emplace(bone->name(), bone);
        }
    }
}

void JerseyBoneBreaker::start() {
    std::map<std::string, platform::Ref<platform::Node>> skeleton;
    GetAllSkinnedMeshRenderers(skeleton);
    auto* clothes = getComponent<platform::SkinnedMeshRenderer>();
    if (clothes == nullptr) return;
    // The slots start null and keep the mesh's own order, since skinning refers to bones by index.
    // A bone that is null or finds no match leaves its slot null and does not shift the others.
    std::vector<platform::Ref<platform::Node>> bones(clothes->bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const platform::Node* own = clothes->bones[i].get();
        if (own == nullptr) continue;
        const auto found = skeleton.find(own->name());
        if (found != skeleton.end()) {
            bones[i] = found->second;
        } else {
            platform::Log::error("Unable to map bone \"" + own->name() + "\" to target skeleton.");
        }
    }
    clothes->setBones(std::move(bones));
}

void JerseyBoneBreaker::reflect(platform::TypeBuilder<JerseyBoneBreaker>& type) {
    type.name("JerseyBoneBreaker").field("target", &JerseyBoneBreaker::target);
}
