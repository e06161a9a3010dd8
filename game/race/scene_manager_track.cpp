// Track generation: the tier's templates go to the pool, then the level's seeded draw
// strings copies of them between the start piece and the finish chunk.

#include <cmath>
#include <string>

#include "framework/core/pool_object_manager.h"
#include "game/flow/game_manager.h"
#include "game/race/scene_manager.h"
#include "game/racer/control_player.h"
#include "platform/core/float_text.h"
#include "platform/core/log.h"
#include "platform/core/random.h"

namespace VantorGame {

using platform::Log;

namespace {

void logDistance(float distance) { Log::info("dist " + platform::floatToString(distance)); }

}  // namespace

// Three bands set maxChunk, which counts the templates in play from index 0: up to
// mediumSinceLevel it is mediumSinceChunkNum, above that and up to hardSinceLevel it is
// hardSinceChunkNum, and beyond that it is the whole list. Must run before LoadLevel, which draws
// indexes below maxChunk and asks the pool for copies of what is registered here.
void SceneManager::SelectTier() {
    const int levelReached = GameManager::Instance()->saveDatas().level;
    const int templates = static_cast<int>(terrainChunkTemplates.size());
    if (levelReached > hardSinceLevel) {
        maxChunk = templates;
    } else {
        maxChunk = levelReached <= mediumSinceLevel ? mediumSinceChunkNum : hardSinceChunkNum;
    }
    Log::info("Max Chunk " + std::to_string(maxChunk));
    if (maxChunk > templates) {
        // Drawing a template that does not exist would build a track with a hole in it.
        Log::error("Max Chunk " + std::to_string(maxChunk) + " is more than the " +
                   std::to_string(templates) + " chunk templates of the scene; using " +
                   std::to_string(templates));
        maxChunk = templates;
    }
    VantorGameEngine::PoolObjectManager* pool = VantorGameEngine::PoolObjectManager::Instance.get();
    if (pool == nullptr) {
        Log::error("No object pool in the level scene: the track cannot be built");
        return;
    }
    for (int i = 0; i < maxChunk; ++i) {
        if (terrainChunkTemplates[i]) pool->AddObjectToPool(terrainChunkTemplates[i]->node());
    }
}

// Maps r from 0..1 onto minInclu..maxExclu - 1. The scale is one less than the span, so even r = 1
// stays below maxExclu: for 2 and 6, r = 0.5 gives 3.5 and so 3, while r = 1 gives 5. The span
// must be at least 1; with 2 and 3 the result is 2 for any r.
int SceneManager::RangeFromRandom(float r, int minInclu, int maxExclu) {
    return static_cast<int>(
        std::floor(r * static_cast<float>(maxExclu - minInclu - 1) + static_cast<float>(minInclu)));
}

// Takes the prepared values in order, then falls back to the global generator, so a draw never
// runs out of numbers.
float SceneManager::GetNewRandom() {
    if (indexOfRnd < static_cast<int>(listOfRnd.size())) return listOfRnd[indexOfRnd++];
    return platform::Random::global().value();
}

int SceneManager::GetNewRandomRange(int minInclu, int maxExclu) {
    return RangeFromRandom(GetNewRandom(), minInclu, maxExclu);
}

void SceneManager::LoadLevel() {
    VantorGameEngine::PoolObjectManager* pool = VantorGameEngine::PoolObjectManager::Instance.get();
    if (pool == nullptr || maxChunk < 2 || !terrainChunkTemplates[0] || !terrainChunkTemplates[1]) {
        Log::error(
            "Track not built: the level scene needs an object pool and chunk templates 0 (start) "
            "and 1 (finish)");
        return;
    }
    const int seed = forceLevel ? level : GameManager::Instance()->saveDatas().level;
    // The same seed gives the same numbers, so a level gets the same track each time it is built
    // with the same templates and settings. This reseeds the generator that other users of
    // Random::global() share.
    platform::Random::global().initState(seed);
    listOfRnd.assign(kRandomCount, 0);
    for (float& r : listOfRnd) r = platform::Random::global().value();

    // Without playable templates only the finish follows the start piece.
    const int draws = maxChunk > 2 ? nbChunks : 0;
    std::vector<int> drawn;
    drawn.reserve(static_cast<std::size_t>(draws > 0 ? draws : 0));
    // Starting at 2 keeps the start piece (0) and the finish (1) out of the draw. The finish is
    // appended once, after the last drawn chunk.
    for (int i = 0; i < draws; ++i) drawn.push_back(GetNewRandomRange(2, maxChunk));
    drawn.push_back(1);

    // The first link is template 0 itself, not a pooled copy, so it must already stand where the
    // track begins.
    TerrainChunk* previous = terrainChunkTemplates[0].get();
    for (int index : drawn) {
        const TerrainChunk& chunkTemplate = *terrainChunkTemplates[index];
        // The pool finds copies by node name, so each template needs a name of its own.
        platform::Node* copy = pool->GetObjectForType(chunkTemplate.node()->name(), false);
        TerrainChunk* chunk = copy != nullptr ? copy->getComponent<TerrainChunk>() : nullptr;
        if (chunk == nullptr) {
            Log::error("Track cut short: no chunk copy for template " +
                       chunkTemplate.node()->name());
            return;
        }
        chunk->ConnectTo(previous->RightHook(), Side::Right);
        previous = chunk;
    }
    // After the loop, previous is the finish copy, since index 1 was pushed last.
    finishLine = previous->node()->getComponentInChildren<FinishLine>();
    if (!finishLine) {
        Log::error("The finish chunk " + previous->node()->name() + " holds no FinishLine");
        return;
    }
    // The run's length is measured along X alone, from where the player stands now. Without a
    // player, initDist keeps its earlier value.
    if (player) initDist = finishLine->node()->position().x - player->node()->position().x;
    logDistance(initDist);
}

platform::Task SceneManager::FirstStart() {
    SelectTier();
    RestoreSelectedPlayer();
    co_await platform::wait::nextFrame();
    // Copies made while registering become idle a frame after they are returned.
    co_await platform::wait::nextFrame();
    co_await platform::wait::nextFrame();
    // A scene that does not load a level keeps the track already laid in it and only measures the
    // distance.
    if (loadALevel) {
        LoadLevel();
    } else if (finishLine && player) {
        initDist = finishLine->node()->position().x - player->node()->position().x;
        logDistance(initDist);
    }
    WaitToStart();
    if (skyMaterial) {
        // Only the fraction is kept, so the sky repeats every 20 levels: level 7 and level 27 both
        // give 0.35.
        const float shift = static_cast<float>(GameManager::Instance()->saveDatas().level) / 20.0f;
        skyMaterial->mainTextureOffset = {shift - std::floor(shift), 0};
    }
}

}  // namespace VantorGame
