#pragma once
// The campaign's curve as a run of the level checks shows it: the median of the bot's shots
// per level over the bands 1-5, 6-10, 11-20 and 21 on.

#include <string>
#include <vector>

namespace VantorGame {

struct LevelShots {
    int level = 0;
    int shots = 0;
};

// "difficulty: median shots per level 1-5 A, 6-10 B, 11-20 C, 21-100 D" over the completed
// levels of a run of `first` to `last`: each band cut to the levels run, a band without a
// completed level left out; empty when no band holds one.
[[nodiscard]] std::string difficultyLine(const std::vector<LevelShots>& completed, int first,
                                         int last);

}  // namespace VantorGame
