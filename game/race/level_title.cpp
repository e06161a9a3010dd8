/*
 * Searches for the title component on each call and returns a copy of its text, so no pointer is
 * kept across scene loads.
 */
#include "game/race/level_title.h"

#include "platform/core/find_objects.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

std::string LevelTitle::Current() {
    const auto* level = platform::findFirstObjectOfType<LevelTitle>();
    return level != nullptr ? level->title : std::string();
}

void LevelTitle::reflect(platform::TypeBuilder<LevelTitle>& type) {
    type.name("VantorGame.LevelTitle").field("title", &LevelTitle::title);
}

}  // namespace VantorGame
