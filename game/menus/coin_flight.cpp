/*
 * Sends one pooled coin from one point to another, giving up quietly if the pool, the coin or its
 * MoveObjectUITo is missing.
 */
#include "game/menus/coin_flight.h"

#include "framework/core/pool_object_manager.h"
#include "framework/menu/move_object_ui_to.h"
#include "platform/core/node.h"

namespace VantorGame::Menus {

void launchCoin(VantorGameEngine::Menu& screen, platform::Vec3 from, platform::Vec3 to) {
    VantorGameEngine::PoolObjectManager* pool = VantorGameEngine::PoolObjectManager::Instance.get();
    if (pool == nullptr) return;
    platform::Node* coin = pool->GetObjectForType("CoinParticles", false);
    if (coin == nullptr) return;
    coin->setParent(screen.node());
    coin->setLocalScale({0.2f, 0.2f, 0.2f});
    auto* flight = coin->getComponent<MoveObjectUITo>();
    if (flight == nullptr) return;
    // Both ends are set before MoveTo is called, because a pooled coin may still hold those of an
    // earlier flight.
    flight->startPosition = from;
    flight->endPosition = to;
    screen.startTask(flight->MoveTo());
}

}  // namespace VantorGame::Menus
