/*
 * Finds the particle system once on waking, then asks it every update whether it still lives; a
 * node without one is left as it is.
 */
#include "framework/menu/particle_auto_disable.h"

#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGameEngine {

void ParticleAutoDisable::awake() { ps = getComponent<platform::ParticleSystem>(); }

void ParticleAutoDisable::update() {
    if (ps && !ps->isAlive(true)) node()->setActive(false);
}

void ParticleAutoDisable::reflect(platform::TypeBuilder<ParticleAutoDisable>& type) {
    type.name("VantorGameEngine.ParticleAutoDisable");
}

}  // namespace VantorGameEngine
