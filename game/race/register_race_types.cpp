/*
 * Adds the race's types to the shared type registry in one call. The headers of the camera, the
 * racer and the level object accompany scene_manager.h, which only forward declares those types
 * although SceneManager's fields refer to them.
 */
#include "game/race/register_race_types.h"

#include "framework/level/game_object_base.h"
#include "game/camera/my_smooth_follow.h"
#include "game/race/finish_line.h"
#include "game/race/level_title.h"
#include "game/race/scene_manager.h"
#include "game/race/side.h"
#include "game/race/terrain_chunk.h"
#include "game/race/track_tint.h"
#include "game/racer/control_player.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerRaceTypes() {
    auto& registry = platform::TypeRegistry::instance();
    registry.add<Side>();
    registry.add<TerrainChunk>();
    registry.add<FinishLine>();
    registry.add<SceneManager>();
    registry.add<LevelTitle>();
    registry.add<MaterialTint>();
    registry.add<TrackTint>();
}

}  // namespace VantorGame
