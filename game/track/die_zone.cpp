/*
 * Ends the race for the player when a node tagged Player touches the zone, by way of the scene
 * manager; without one the contact does nothing.
 */
#include "game/track/die_zone.h"

#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collision_2d.h"

namespace VantorGame {

void DieZone::onCollisionEnter(const platform::Collision2D& collision) {
    if (collision.node == nullptr || !collision.node->compareTag("Player")) return;
    SceneManager* race = SceneManager::Instance.get();
    if (race == nullptr) return;
    // Set before PlayerDie, so that the cause is already known when the loss is handled.
    if (race->player) race->player->SetDeathCause({DeathCause::Kind::Fall});
    race->PlayerDie(race->player.get());
}

void DieZone::reflect(platform::TypeBuilder<DieZone>& type) { type.name("VantorGame.DieZone"); }

}  // namespace VantorGame
