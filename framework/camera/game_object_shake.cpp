/*
 * Jitters a node by placing it each frame at a random offset from the position stored in start,
 * until the timer runs out. Offsets don't add up, since each is taken from that stored point, but
 * other x and y movement is overwritten during a shake.
 */
#include "framework/camera/game_object_shake.h"

#include "platform/core/node.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine::Utility {

void GameObjectShake::Shake(bool shake, float time) {
    isShaken = shake;
    timerShake = time;
}

void GameObjectShake::Shake(float time) { Shake(true, time); }

void GameObjectShake::start() { initialPosition = node()->position(); }

void GameObjectShake::update() {
    if (!isShaken) return;
    timerShake -= platform::Time::deltaTime();
    platform::Random& random = platform::Random::global();
    wantedXAxis = initialPosition.x + random.range(-shakeForce, shakeForce);
    wantedYAxis = initialPosition.y + random.range(-shakeForce, shakeForce);
    node()->setPosition({wantedXAxis, wantedYAxis, node()->position().z});
    // Undoes the offset just applied in the same update. The whole stored position returns, z
    // included, although z follows the node while the shake runs.
    if (timerShake <= 0) {
        isShaken = false;
        node()->setPosition(initialPosition);
    }
}

void GameObjectShake::reflect(platform::TypeBuilder<GameObjectShake>& type) {
    type.name("VantorGameEngine.Utility.GameObjectShake")
        .field("shakeForce", &GameObjectShake::shakeForce)
        .field("isShaken", &GameObjectShake::isShaken)
        .operation("Shake", static_cast<void (GameObjectShake::*)(float)>(&GameObjectShake::Shake));
}

}  // namespace VantorGameEngine::Utility
