/*
 * Adds the rivals' components to the shared type registry, one line for each type, so a new one
 * has to be listed here too.
 */
#include "game/rivals/register_rivals_types.h"

#include "game/rivals/rival_brain.h"
#include "game/rivals/rival_marks.h"
#include "game/rivals/rival_skill.h"
#include "game/rivals/rivals.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerRivalsTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<RivalSkill>();
    registry.add<RivalMarks>();
    registry.add<RivalBrain>();
    registry.add<Rivals>();
}

}  // namespace VantorGame
