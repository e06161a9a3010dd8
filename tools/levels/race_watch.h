#pragma once
// Watches one race from its start to the finish line or the racer's death, for the level
// checks: how far the racer got, what killed it, the coins, the shots (the racer's own, not
// its rivals'), the multiplier, and the racer's way and where it fired, for the level maps. A racer
// that stands still for more than three seconds of a running race (the countdown over, play not
// frozen) fails too: a race that cannot go on is no race.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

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
    // Deaths the race went on after, through the lose popup's video.
    int continues = 0;
    // The level scene raced (empty when unknown), the distance from the racer's start to the
    // finish line and the run speed.
    std::string scene;
    float length = 0;
    float speed = 0;
    // The player's place from 1 among `racers`, in a race with rivals; 0 in one without.
    int place = 0;
    int racers = 0;
};

// "level N: complete in T s, coins C/A, multiplier xM, shots S" (then ", continues K" after a
// continue and ", place P/R" in a race with rivals) or "level N: FAILED at P% (cause)", then
// "; SCENE, length L, speed V" when the scene is known.
[[nodiscard]] std::string reportLine(const LevelReport& report);

class RaceWatch {
public:
    // Longer than this standing still in a running race fails it.
    static constexpr float kMostSecondsStill = 3;

    // Starts watching `racer`, which runs from where it stands to `finishX`; the race goes on
    // after up to `continues` deaths.
    RaceWatch(ControlPlayer& racer, float finishX, int level, int continues = 0);

    // Once per frame, after the frame's steps.
    void step(float dt);
    [[nodiscard]] bool over() const { return over_; }
    // Gives up on a race that neither ends nor dies.
    void stop(const std::string& cause);
    [[nodiscard]] LevelReport report() const;

    [[nodiscard]] const std::vector<platform::Vec3>& path() const { return path_; }
    [[nodiscard]] const std::vector<platform::Vec3>& shots() const { return shots_; }

private:
    void countBullets();
    // Game time passes and the countdown is over: the racer should be running.
    [[nodiscard]] static bool raceRunning();
    void end();

    // A continue that gives up on the level reloads its scene, and the racer with it.
    platform::Ref<ControlPlayer> racer_;
    float startX_;
    float finishX_;
    int continues_;
    LevelReport report_;
    bool over_ = false;
    bool dead_ = false;
    float stillSeconds_ = 0;
    float lastX_;
    std::set<std::uint64_t> flying_;
    std::vector<platform::Vec3> path_;
    std::vector<platform::Vec3> shots_;
};

}  // namespace VantorGame
