#include "game/racer/run_speed.h"

#include "game/racer/base_player_entity.h"
#include "platform/core/node.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void RunSpeed::awake() {
    // Before any racer's first start, which takes its speed limit from the run speed.
    for (BasePlayerEntity* racer : node()->getComponentsInChildren<BasePlayerEntity>(true))
        racer->maxPhysicSpeed = maxPhysicSpeed;
}

void RunSpeed::reflect(platform::TypeBuilder<RunSpeed>& type) {
    type.name("VantorGame.RunSpeed").field("maxPhysicSpeed", &RunSpeed::maxPhysicSpeed, 40.0f);
}

}  // namespace VantorGame
