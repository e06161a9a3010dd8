#pragma once
// The one line printed when a level ends, which replays and scripts compare: a result line
// (platform::Log::result), on stdout.

namespace VantorGame {

// "level N complete: coins C, multiplier xM", from the game manager's counters.
void reportLevelComplete();
// "level N lost at P%", P the share of the track covered.
void reportLevelLost(float progress);

}  // namespace VantorGame
