/*
 * Gathers the node's colliders when it is enabled and keeps the obstacle in the enabled list until
 * it is disabled.
 */
#include "game/track/obstacle.h"

#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void Obstacle::onEnable() {
    collectVolumes(*node(), volumes_);
    platform::EnabledList<Obstacle>::add(this);
}

void Obstacle::onDisable() { platform::EnabledList<Obstacle>::remove(this); }

void Obstacle::reflect(platform::TypeBuilder<Obstacle>& type) {
    type.name("VantorGame.Obstacle").field("wall", &Obstacle::wall);
}

}  // namespace VantorGame
