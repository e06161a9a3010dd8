#pragma once
// Watches one race from its start to the finish line or the racer's death, for the level
// checks: how far the racer got, what killed it, the coins, the shots, the multiplier, and
// the racer's way and where it fired, for the level maps.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace VantorGame {

class ControlPlayer;

struct LevelReport {
    int level = 0;
    bool completed = false;
    // Share of the track covered, 0 to 1.
    float progress = 0;
    std::string cause;
    float seconds = 0;
    int coins = 0;
    int coinsAvailable = 0;
    int multiplier = 1;
    int shots = 0;
};

// "level N: complete in T s, coins C/A, multiplier xM, shots S" or "level N: FAILED at P% (cause)".
[[nodiscard]] std::string reportLine(const LevelReport& report);

class RaceWatch {
public:
    // Starts watching `racer`, which runs from where it stands to `finishX`.
    RaceWatch(ControlPlayer& racer, float finishX, int level);

    // Once per frame, after the frame's steps.
    void step(float dt);
    [[nodiscard]] bool over() const { return over_; }
    // Gives up on a race that neither ends nor dies.
    void stop(const std::string& cause);
    [[nodiscard]] LevelReport report() const;

    [[nodiscard]] const std::vector<platform::Vec3>& path() const { return path_; }
    [[nodiscard]] const std::vector<platform::Vec3>& shots() const { return shots_; }

private:
    [[nodiscard]] std::string deathCause() const;
    void countBullets();

    ControlPlayer& racer_;
    float startX_;
    float finishX_;
    LevelReport report_;
    bool over_ = false;
    std::set<std::uint64_t> flying_;
    std::vector<platform::Vec3> path_;
    std::vector<platform::Vec3> shots_;
};

}  // namespace VantorGame
