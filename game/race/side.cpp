/*
 * Registers the names and numbers of Side, which must match the enum.
 */
#include "game/race/side.h"

#include "platform/core/type_registry.h"

namespace VantorGame {

void reflect(platform::TypeBuilder<Side>& type) {
    type.name("VantorGame.Side").values({{"Left", 0}, {"Right", 1}});
}

}  // namespace VantorGame
