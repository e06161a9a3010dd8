/*
 * Looks the particle system up once at awake, then polls it every frame until it dies.
 */
#include "framework/menu/particle_auto_disable.h"

#include "platform/core/node.h"

namespace VantorGameEngine {

void ParticleAutoDisable::awake() { ps = getComponent<platform::ParticleSystem>(); }

void ParticleAutoDisable::update() {
    if (ps && !ps->isAlive(true)) node()->setActive(false);
}

}  // namespace VantorGameEngine
