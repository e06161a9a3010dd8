/*
 * Sorts the completed levels of a run into fixed bands of level numbers and joins the median shots
 * of each band that has some into one line of text.
 */
#include "tools/levels/difficulty.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace VantorGame {

namespace {

struct Band {
    int from;
    int to;
};

constexpr Band kBands[] = {{1, 5}, {6, 10}, {11, 20}, {21, INT_MAX}};

// Whole, or with the half of an even count's two middle values.
std::string median(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // Doubled to stay whole: middle values 3 and 4 give 7, printed as 3 and ".5". The sum is taken
    // in long long so that two large ints cannot overflow it.
    const long long twice = n % 2 == 1 ? 2LL * values[n / 2]
                                       : static_cast<long long>(values[n / 2 - 1]) + values[n / 2];
    return std::to_string(twice / 2) + (twice % 2 != 0 ? ".5" : "");
}

}  // namespace

std::string difficultyLine(const std::vector<LevelShots>& completed, int first, int last) {
    std::string bands;
    for (const Band& band : kBands) {
        const int from = std::max(band.from, first);
        const int to = std::min(band.to, last);
        std::vector<int> shots;
        for (const LevelShots& level : completed) {
            if (level.level >= from && level.level <= to) shots.push_back(level.shots);
        }
        // The median of no values would index before the start of the vector.
        if (shots.empty()) continue;
        bands += (bands.empty() ? "" : ", ") + std::to_string(from) + "-" + std::to_string(to) +
                 " " + median(shots);
    }
    return bands.empty() ? "" : "difficulty: median shots per level " + bands;
}

}  // namespace VantorGame
