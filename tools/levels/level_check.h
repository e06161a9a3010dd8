#pragma once
// One level played headless from the game's start, as `vantor check-levels` plays each: the
// player's progress set to the level, a fixed 1/60 s step, the bot tapping through the menus
// and racing (or the touches of an earlier run played again), and the race watched from its
// start to the finish line or the racer's death.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/levels/race_watch.h"

namespace VantorGame {

struct LevelCheckOptions {
    bool shooting = true;
    // Rivals race the bot, as they do a player with the game's settings.
    bool rivals = true;
    // The bot dies once on purpose and goes on through the lose popup's video.
    bool dieAndContinue = false;
    // Where to draw the level's map, if anywhere.
    std::optional<std::filesystem::path> mapFile;
    // A touch log to play in place of the bot.
    std::optional<std::filesystem::path> replay;
};

struct LevelCheck {
    LevelReport report;
    // Whether some row of targets on the track leaves no gap the racer fits through.
    bool needsShooting = false;
    // What the check was to write and could not (the map, the touch log), each naming the file
    // and the reason.
    std::vector<std::string> unwritten;
};

// The touch log a run of the bot leaves in its data folder, with what a replay needs beside it.
inline constexpr const char* kTouchLogFileName = "touches.jsonl";

// Plays `level` with `dataDir`, which must exist, as the game's data folder; its progress
// file is set to the level first.
[[nodiscard]] LevelCheck checkLevel(int level, const LevelCheckOptions& options,
                                    const std::filesystem::path& assetsDir,
                                    const std::filesystem::path& dataDir);

}  // namespace VantorGame
