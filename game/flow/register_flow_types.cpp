/*
 * Adds GameManager to the type registry, which makes its reflected description available.
 */
#include "game/flow/register_flow_types.h"

#include "game/flow/game_manager.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerFlowTypes() { platform::TypeRegistry::instance().add<GameManager>(); }

}  // namespace VantorGame
