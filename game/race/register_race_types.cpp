/*
 * Registers the types that build and run a race: one enumeration and three components. Each entry
 * joins a text name to a value or member pointer, and the text is what lookups by name depend on.
 * The components name no base type, and the finish line and terrain chunk expose data only.
 */
#include "game/race/register_race_types.h"

#include "framework/level/game_object_base.h"
#include "game/camera/my_smooth_follow.h"
#include "game/race/finish_line.h"
#include "game/race/scene_manager.h"
#include "game/race/side.h"
#include "game/race/terrain_chunk.h"
#include "game/racer/control_player.h"
#include "platform/core/type_registry.h"

namespace VantorGame {

void registerRaceTypes() {
    auto& registry = platform::TypeRegistry::instance();
    // Names and numbers are written out by hand, so a change to Side has to be repeated here.
    registry.enumeration<Side>("VantorGame.Side", {{"Left", 0}, {"Right", 1}});
    // The leading underscores are part of the registered names, so tidying them away would change
    // the lookup.
    registry.component<TerrainChunk>("VantorGame.TerrainChunk")
        .field("_rightHook", &TerrainChunk::_rightHook)
        .field("_leftHook", &TerrainChunk::_leftHook);
    // confetti is registered as a whole list; FinishLine uses only its first two entries.
    registry.component<FinishLine>("VantorGame.FinishLine")
        .field("confetti", &FinishLine::confetti)
        .field("endSFX", &FinishLine::endSFX);
    // Mixes references to scene objects with plain tuning values such as nbChunks and
    // updateInterval. SelectNextPlayer and SelectPreviousPlayer have two routes in: by name
    // through this entry, and directly from MainMenu. A change to their signatures therefore
    // affects both. ContinueRace here is SceneManager's own method, separate from the GameManager
    // one that LooseMenu calls.
    registry.component<SceneManager>("VantorGame.SceneManager")
        .field("player", &SceneManager::player)
        .field("players", &SceneManager::players)
        .field("finishLine", &SceneManager::finishLine)
        .field("numberPosition", &SceneManager::numberPosition)
        .field("terrainChunkTemplates", &SceneManager::terrainChunkTemplates)
        .field("nbChunks", &SceneManager::nbChunks)
        .field("loadALevel", &SceneManager::loadALevel)
        .field("forceLevel", &SceneManager::forceLevel)
        .field("level", &SceneManager::level)
        .field("initDist", &SceneManager::initDist)
        .field("mediumSinceChunkNum", &SceneManager::mediumSinceChunkNum)
        .field("hardSinceChunkNum", &SceneManager::hardSinceChunkNum)
        .field("mediumSinceLevel", &SceneManager::mediumSinceLevel)
        .field("hardSinceLevel", &SceneManager::hardSinceLevel)
        .field("removeTutoAfterDistance", &SceneManager::removeTutoAfterDistance)
        .field("poursuitCamera", &SceneManager::poursuitCamera)
        .field("skyMaterial", &SceneManager::skyMaterial)
        .field("movePlayersLeftRight", &SceneManager::movePlayersLeftRight)
        .field("postProcessVolume", &SceneManager::postProcessVolume)
        .field("updateInterval", &SceneManager::updateInterval)
        .operation("SelectNextPlayer", &SceneManager::SelectNextPlayer)
        .operation("SelectPreviousPlayer", &SceneManager::SelectPreviousPlayer)
        .operation("PrepareToRace", &SceneManager::PrepareToRace)
        .operation("StartRace", &SceneManager::StartRace)
        .operation("ContinueRace", &SceneManager::ContinueRace);
}

}  // namespace VantorGame
