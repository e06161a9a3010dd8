/*
 * Collects a node's colliders into a list that can be refilled, and finds the first one still in
 * play.
 */
#include "game/track/track_volumes.h"

#include "platform/core/node.h"

namespace VantorGame {

void collectVolumes(const platform::Node& node, TrackVolumes& into) {
    into.clear();
    for (platform::Collider* c : node.getComponents<platform::Collider>()) into.emplace_back(c);
}

bool isLive(const platform::Collider& volume) {
    return volume.enabled() && volume.node()->activeInHierarchy() &&
           !volume.isDestroyPendingWithNode();
}

const platform::Collider* liveVolume(const TrackVolumes& volumes) {
    for (const platform::Ref<platform::Collider>& ref : volumes) {
        // A reference may have become null since the list was filled, so it is tested before
        // isLive dereferences it.
        if (const platform::Collider* c = ref.get(); c != nullptr && isLive(*c)) return c;
    }
    return nullptr;
}

}  // namespace VantorGame
