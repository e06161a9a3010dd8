/*
 * Formats the outcome of a level from the game manager's counters and prints it through the result
 * log, changing no game state.
 */
#include "game/race/level_end_report.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/flow/game_manager.h"
#include "platform/core/log.h"

namespace VantorGame {

// A score below 1 is printed as x1.
void reportLevelComplete() {
    const GameManager& game = *GameManager::Instance();
    // Read, not GetScore(): the board may still be hit by a bullet in flight.
    platform::Log::result("level " + std::to_string(game.saveDatas().level) + " complete: coins " +
                          std::to_string(game.nbGolds) + ", multiplier x" +
                          std::to_string(std::max(1, game.score)));
}

void reportLevelLost(float progress) {
    // Clamped, then rounded down: 0.999 gives 99 and -0.2 gives 0, so 100 needs the whole track.
    const int percent = static_cast<int>(std::floor(std::clamp(progress, 0.0f, 1.0f) * 100));
    platform::Log::result("level " + std::to_string(GameManager::Instance()->saveDatas().level) +
                          " lost at " + std::to_string(percent) + "%");
}

}  // namespace VantorGame
