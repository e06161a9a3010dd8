/*
 * Turns a touch by a node tagged Player into one more coin, with a sound and a flight to the HUD,
 * and keeps the coin in the enabled list between onEnable and onDisable.
 */
#include "game/track/coin.h"

#include "framework/audio/sound_manager.h"
#include "game/flow/game_manager.h"
#include "platform/core/enabled_list.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace VantorGame {

void Coin::onEnable() {
    // Gathered again at each enabling, so the volumes match the colliders the node has then.
    collectVolumes(*node(), volumes_);
    platform::EnabledList<Coin>::add(this);
}

void Coin::onDisable() { platform::EnabledList<Coin>::remove(this); }

void Coin::onTriggerEnter(platform::Collider& other) {
    if (!other.node()->compareTag("Player")) return;
    node()->setActive(false);
    // A quick run of coins climbs a scale.
    VantorGameEngine::SoundManager::Instance()->PlayRising(&sfx);
    GameManager* game = GameManager::Instance();
    game->IncreaseGolds(1);
    if (game->hud) game->hud->FlyPickedCoin(node()->position());
}

void Coin::reflect(platform::TypeBuilder<Coin>& type) {
    type.name("VantorGame.Coin").field("sfx", &Coin::sfx);
}

}  // namespace VantorGame
