#include "game/race/register_race_types.h"

#include "game/race/side.h"
#include "game/race/terrain_chunk.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerRaceTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.enumeration<Side>("VantorGame.Side", {{"Left", 0}, {"Right", 1}});
    registry.component<TerrainChunk>("VantorGame.TerrainChunk")
        .field("_rightHook", &TerrainChunk::_rightHook)
        .field("_leftHook", &TerrainChunk::_leftHook);
}

}  // namespace VantorGame
